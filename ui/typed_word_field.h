#pragma once

#include <QObject>
#include <QPalette>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class QLineEdit;

// Lets the user enter a word in one of the word's fields: Return applies
// the typed text when it reads as a word, and otherwise marks the field as
// wrong, in its colours and in what assistive technology reads out; Escape
// puts back the word the field showed.
class TypedWordField : public QObject {
    Q_OBJECT

public:
    using Reader = std::function<std::optional<std::uint16_t>(const std::string&)>;

    // hint tells what the field takes, for the wrong-text message.
    TypedWordField(QLineEdit* field, Reader read, QString hint, std::function<void(std::uint16_t)> apply);

    // The field holds typing that is not applied, or its text is marked wrong.
    bool HoldsTyping() const;
    bool IsMarkedWrong() const { return Wrong; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Apply();
    void PutBack();
    void MarkWrong(bool wrong);

    QLineEdit* Field;
    Reader Read;
    QString Hint;
    std::function<void(std::uint16_t)> ApplyWord;
    QString Shown;  // what the program last put into the field
    bool Wrong = false;
    QPalette NormalColours;
    QString NormalDescription;
};
