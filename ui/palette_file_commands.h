#pragma once

#include <QObject>
#include <QString>

#include <optional>

#include "palette_files/own_file.h"

class Form1;
class PaletteEditor;

// The palette's file: opening a palette file, saving into the palette's own
// file or under a new name, exporting, the window's caption and the
// question before unsaved changes are lost.
class PaletteFileCommands : public QObject {
    Q_OBJECT

public:
    PaletteFileCommands(Form1& window, PaletteEditor& editor, QObject* parent);

    // The import of "Open .PAL", through its dialog.
    void Open();
    // The same import of a file already chosen: on the command line, dropped.
    void Import(const QString& path);
    // The import of a file named on the command line: one that is not there
    // is reported, since the user typed its name.
    void ImportNamed(const QString& path);
    // False when the palette stays unsaved: a cancelled or failed save.
    bool Save();
    bool SaveAs();
    void Export();
    // Whether the window may close: asks first when changes are unsaved.
    bool ConfirmClose();

    // Once the palette has a file, the caption names it, with Qt's mark
    // while changes are unsaved.
    void UpdateCaption();
    const std::optional<OwnFile>& File() const { return Own; }

private:
    // After an import of path: it becomes the palette's file when it can
    // be saved into, and its palette is then the saved one.
    void Adopt(const std::string& path);
    bool Report(const SaveOutcome& outcome, const QString& path);
    // Whether an existing file at path, which the dialog did not ask about, may go.
    bool AskToReplace(const QString& path);
    std::optional<QString> AskSaveName(const QString& title, const QStringList& filters, QString* chosenFilter);

    Form1& Window;
    PaletteEditor& Editor;
    std::optional<OwnFile> Own;
};
