/*
 * Lets the user pick one format from a list and hands the pick back as an optional. Ask runs the
 * dialog modally; the constructor fills the list from Choices, and Ask turns the chosen row back
 * into an entry of that same vector. The two agree only while rows are added in the order of the
 * vector and are not sorted.
 */
#include "ui/format_choice_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <vector>

namespace {

// Built on the first call and kept, so the rows shown and the row looked up later come from one
// list.
const std::vector<FormatChoice>& Choices()
{
    static const std::vector<FormatChoice> choices = FormatsToOpenAs();
    return choices;
}

}  // namespace

FormatChoiceDialog::FormatChoiceDialog(QWidget* parent)
    : QDialog(parent), Formats(new QListWidget(this))
{
    setObjectName(QStringLiteral("OpenAsDialog"));
    setWindowTitle(QStringLiteral("Open As"));
    auto* caption = new QLabel(QStringLiteral("&Read the file as:"), this);
    caption->setBuddy(Formats);
    Formats->setObjectName(QStringLiteral("FormatList"));
    Formats->setAccessibleName(QStringLiteral("Formats"));
    for (const FormatChoice& choice : Choices())
        Formats->addItem(QString::fromStdString(choice.Text));
    // With a first row current, Return or OK works at once without a selection.
    Formats->setCurrentRow(0);
    // Every format shows, with no scroll bar and no room to spare.
    Formats->setFixedHeight(Formats->sizeHintForRow(0) * Formats->count() + 2 * Formats->frameWidth());
    connect(Formats, &QListWidget::itemActivated, this, &QDialog::accept);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("&Open\u2026"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(caption);
    layout->addWidget(Formats);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    Formats->setFocus();
}

std::optional<FormatChoice> FormatChoiceDialog::Ask(QWidget* parent)
{
    FormatChoiceDialog dialog(parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // currentRow is -1 when no row is current, so the range is checked before the cast to an
    // unsigned index.
    const int row = dialog.Formats->currentRow();
    if (row < 0 || row >= static_cast<int>(Choices().size()))
        return std::nullopt;
    return Choices()[static_cast<std::size_t>(row)];
}

#include "moc_format_choice_dialog.cpp"
