/*
 * Asks for the target and length of a fade in a modal dialog. Ask builds the dialog, runs it and,
 * once it is accepted, has Chosen turn the controls into colours and a step count. Each item of
 * the target list carries a number as its data, negative for black and white and the palette's own
 * otherwise, and Chosen reads that number, not the item's place in the list.
 */
#include "ui/fade_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/colour_word.h"
#include "ui/palette_number.h"

namespace {

// The targets' items hold the palette's number, or one of these.
constexpr int ToBlack = -1;
constexpr int ToWhite = -2;

// A fade of a few frames a step, long enough to see.
constexpr int DefaultSteps = 8;

}  // namespace

// Keeps a reference to bank, not a copy, so the bank must outlive the dialog; label is called only
// while the list is filled.
FadeDialog::FadeDialog(QWidget* parent, const PaletteBank& bank, int current,
                       const std::function<QString(int)>& label, bool exported)
    : QDialog(parent), Bank(bank), Targets(new QComboBox(this)), Steps(new QSpinBox(this))
{
    setObjectName(QStringLiteral("FadeDialog"));
    setWindowTitle(QStringLiteral("Fade"));
    Targets->setObjectName(QStringLiteral("FadeTarget"));
    Targets->addItem(QStringLiteral("Black"), ToBlack);
    Targets->addItem(QStringLiteral("White"), ToWhite);
    for (int palette = 0; palette < static_cast<int>(bank.size()); ++palette) {
        // Leaves a gap in the numbers: with three palettes and current 1, the items are Black,
        // White, 0 and 2, so the fourth item carries 2.
        if (palette == current)
            continue;
        const QString name = label(palette);
        Targets->addItem(name.isEmpty() ? PaletteName(palette) : PaletteName(palette) + QStringLiteral(", ") + name,
                         palette);
    }
    Steps->setObjectName(QStringLiteral("FadeSteps"));
    Steps->setRange(MinSteps, MaxSteps);
    Steps->setValue(DefaultSteps);

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Fade &to:"), Targets);
    fields->addRow(QStringLiteral("&Steps:"), Steps);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(exported ? QStringLiteral("&Export\u2026") : QStringLiteral("&Fade"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    auto* explanation =
        new QLabel(exported ? QStringLiteral("In a source the palettes stand where the file has them: the current "
                                             "palette and the steps after it go to a file of their own.")
                            : QStringLiteral("The steps are added after the current palette."),
                   this);
    explanation->setWordWrap(true);
    layout->addWidget(explanation);
    layout->addLayout(fields);
    layout->addWidget(buttons);
    // The keyboard starts at the target, not at a button.
    Targets->setFocus();
}

FadeChoice FadeDialog::Chosen() const
{
    const int target = Targets->currentData().toInt();
    // The two negative values are dealt with first, as the last branch uses target as an index
    // into Bank.
    const EntryColours colours = target == ToBlack   ? SolidColours(PackColour(0, 0, 0))
                                 : target == ToWhite ? SolidColours(PackColour(255, 255, 255))
                                                     : PreviewColoursOf(Bank[static_cast<std::size_t>(target)]);
    return {colours, Steps->value()};
}

std::optional<FadeChoice> FadeDialog::Ask(QWidget* parent, const PaletteBank& bank, int current,
                                          const std::function<QString(int)>& label, bool exported)
{
    FadeDialog dialog(parent, bank, current, label, exported);
    // Cancel, Escape and closing the window all end here with nothing.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Chosen();
}

#include "moc_fade_dialog.cpp"
