#pragma once

#include <QByteArray>
#include <QLineEdit>
#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

#include "tests/ui/find_control.h"
#include "tests/ui/modal_answers.h"
#include "ui/form1.h"
#include "ui/palette_strip.h"

// What the tests of the window's commands share: a window shown for each
// test, a folder of its own for the files it writes, and the user's ways of
// driving it. A test class derives from it, and its init and cleanup slots
// call OpenWindow and CloseWindow.

// Each entry's word at the start.
inline const QString Start = QStringLiteral("$0000");

// A game's source with its palette among other code, CR LF line ends.
inline const QByteArray GameSource = "; game.s\r\n"
                                     "start:  move.w  #$2700,sr\r\n"
                                     "palette: dc.w $0000,$0aaa,0x7FFF,%0000111100001111 ; first row\r\n"
                                     "\tdc.w 3075,$0F0F,$0F00,$8000\r\n"
                                     "\tdc.w $0111,$0222,$0333,$0444\r\n"
                                     "\tdc.w $0555,$0666,$0777,$0888\r\n"
                                     "sprites: dc.b 1,2,3\r\n";

QByteArray ReadAll(const QString& path);
void WriteAll(const QString& path, const QByteArray& bytes);
// The words of a palette file as the import reads them.
QStringList WordsInFile(const QString& path);

class CommandsFixture : public QObject {
protected:
    void OpenWindow();
    // Fails the test that left a dialog unanswered.
    void CloseWindow();

    template <class T>
    T* Control(const char* name) const { return FindControl<T>(*Form, name); }
    QLineEdit* Field(const char* name) const { return Control<QLineEdit>(name); }
    PaletteStrip* Strip() const { return Control<PaletteStrip>("Picture2"); }
    QStringList Words() const;
    QString Word(int index) const { return Words().value(index); }
    [[nodiscard]] bool Activate() const;
    void RedStep();
    void ClickStrip(int entry, Qt::MouseButton button = Qt::LeftButton);
    void Key(const char* control, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void Type(const char* field, const QString& text);
    void AnswerFileDialog(const QString& path, const QString& filter = {});
    void AnswerMessage(QMessageBox::StandardButton button, QString* text = nullptr);
    void OpenThroughDialog(const QString& path);
    void ImportThroughTheButton(const QString& path);
    void Drop(const QString& path);

    std::unique_ptr<Form1> Form;
    ModalWatchdog* Watchdog = nullptr;
    std::unique_ptr<QTemporaryDir> Folder;
};
