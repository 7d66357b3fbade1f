#pragma once

#include <QObject>
#include <QString>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/palette_bank.h"
#include "palette_files/import_palette.h"
#include "palette_files/own_file.h"

class Form1;
class PaletteEditor;

// The palette's file: opening a file as the document, importing one into
// the palette, saving into the palette's own file or under a new name,
// exporting, the window's caption and the question before unsaved changes
// are lost.
class PaletteFileCommands : public QObject {
    Q_OBJECT

public:
    PaletteFileCommands(Form1& window, PaletteEditor& editor, QObject* parent);

    // Opening a file as the document, once unsaved changes are saved or let
    // go: its palettes replace the bank with palette 0 and entry 0 selected, nothing
    // undoes past it, and it counts as saved. A source or .bin that can be
    // saved into becomes the palette's file; any other leaves it without one.
    // Through the dialog:
    void Open();
    // The file read as a format chosen from a list first, whatever its name:
    void OpenAs();
    // A file already chosen: dropped, or named on the command line, where
    // one that is not there is reported, since the user typed its name.
    void OpenFile(const QString& path, MissingFile missing = MissingFile::Silent);

    // "Open .PAL": a file's colours into the palette, one step of the
    // history; the palette's file stays what it was.
    void Import();

    // False when the palette stays unsaved: a cancelled or failed save.
    bool Save();
    bool SaveAs();
    void Export();
    // Export's dialog and writing, for palettes other than the document's:
    // those of a fade.
    void ExportBank(const PaletteBank& bank, const QString& title);
    // Whether the window may close: asks first when changes are unsaved.
    bool ConfirmClose();

    // The caption names the palette's file once it has one; Qt's mark shows
    // while changes are unsaved.
    void UpdateCaption();
    const std::optional<OwnFile>& File() const { return Own; }
    // Whether target, a full path as LinkTargetOf gives it, is the palette's
    // own file or the one it was last read from, which a file of another
    // kind written there would lose.
    bool IsPalettesFile(const std::string& target) const;

private:
    // Whether the palette may be replaced or go: true once unsaved changes
    // are saved or let go. The question asks to save them before what is
    // about to happen: "closing".
    bool ConfirmUnsaved(const QString& before, const char* name);
    void OpenPath(const std::string& path, const WindowRead& how);
    bool Report(const SaveOutcome& outcome, const QString& path);
    // Whether an existing file at path, which the dialog did not ask about, may go.
    bool AskToReplace(const QString& path);
    // The name chosen in a save dialog with a filter for each format: the
    // export dialog when chosenFormat is given, which then gets the index of
    // the format chosen.
    std::optional<QString> AskSaveName(const QString& title, const std::vector<PaletteFormat>& formats,
                                       std::size_t* chosenFormat);

    Form1& Window;
    PaletteEditor& Editor;
    std::optional<OwnFile> Own;
    // The file the palette was last read from or refused to save into: a
    // save without a file of its own starts its dialog in that folder.
    QString ReadFrom;
};
