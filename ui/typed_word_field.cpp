#include "ui/typed_word_field.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QLineEdit>

TypedWordField::TypedWordField(QLineEdit* field, Reader read, QString hint,
                               std::function<void(std::uint16_t)> apply)
    : QObject(field), Field(field), Read(std::move(read)), Hint(std::move(hint)), ApplyWord(std::move(apply)),
      Shown(field->text())
{
    field->installEventFilter(this);
    // The program's own setText leaves the field unmodified; typing does not.
    connect(field, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!Field->isModified()) {
            Shown = text;
            MarkWrong(false);
        }
    });
    connect(field, &QLineEdit::textEdited, this, [this] { MarkWrong(false); });
}

bool TypedWordField::HoldsTyping() const
{
    return Field->isModified();
}

bool TypedWordField::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != Field || event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier))
        return false;
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Only typing is applied: the word the field shows may not be the
        // selected entry's, after an import.
        if (!HoldsTyping())
            return false;
        Apply();
        return true;
    case Qt::Key_Escape:
        if (!HoldsTyping() && !Wrong)
            return false;
        PutBack();
        return true;
    default:
        return false;
    }
}

void TypedWordField::Apply()
{
    const std::optional<std::uint16_t> word = Read(Field->text().toStdString());
    if (!word) {
        MarkWrong(true);
        return;
    }
    ApplyWord(*word);
    // The controls may already have shown the word, so that the field got
    // nothing new; it shows the word all the same.
    if (Field->isModified())
        PutBack();
}

void TypedWordField::PutBack()
{
    Field->setText(Shown);
    MarkWrong(false);
}

void TypedWordField::MarkWrong(bool wrong)
{
    if (wrong == Wrong)
        return;
    Wrong = wrong;
    if (wrong) {
        NormalColours = Field->palette();
        NormalDescription = Field->accessibleDescription();
        QPalette marked = NormalColours;
        marked.setColor(QPalette::Base, QColor(0xFF, 0xD8, 0xD8));
        marked.setColor(QPalette::Text, QColor(0x80, 0x00, 0x00));
        Field->setPalette(marked);
        const QString message = QStringLiteral("Not a colour word: ") + Hint;
        Field->setToolTip(message);
        // Setting the description tells assistive technology of it.
        Field->setAccessibleDescription(message);
        QAccessibleEvent alert(Field, QAccessible::Alert);
        QAccessible::updateAccessibility(&alert);
    } else {
        Field->setPalette(NormalColours);
        Field->setToolTip(QString());
        Field->setAccessibleDescription(NormalDescription);
    }
}

#include "moc_typed_word_field.cpp"
