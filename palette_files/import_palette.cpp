/*
 * Brings palette files into the editor and tells the user why one is refused. The reads for a
 * palette and for a document share one helper, which calls the file reader and either passes its
 * result on or shows the message itself, so callers need only test for an empty result. The import
 * command asks for a path, reads through the same helper and changes the editor only after a
 * successful read.
 */
#include "palette_files/import_palette.h"

#include <utility>

#include "palette_files/file_names.h"
#include "palette_files/format_filters.h"
#include "palette_files/format_table.h"
#include "palette_files/import_messages.h"
#include "palette_files/input_file.h"
#include "palette_files/palette_file.h"

bool IsMissingFile(const std::string& path)
{
    // Opens the file for the answer, so a path that exists but is refused for another reason does
    // not count as missing; the temporary closes it again at once.
    return InputFile(path).OpenFailure() == ImportFailure::FileNotFound;
}

std::vector<FileFilter> OpenPaletteFilters()
{
    return {
        {"PAL files", "*.pal"},
        {"All palette files", ReadPatterns()},
        {"All files", "*"},
    };
}

std::vector<FormatChoice> FormatsToOpenAs()
{
    // In the table's order, the detection's.
    std::vector<FormatChoice> choices;
    for (const FormatRow& row : FormatTable()) {
        std::string text(row.Description);
        if (!text.empty() && text[0] >= 'a' && text[0] <= 'z')
            text[0] = static_cast<char>(text[0] - 'a' + 'A');
        choices.push_back({row.Format, text + " (" + std::string(row.Name) + ")"});
    }
    return choices;
}

namespace {

// The file's read, or nothing once it is refused with its message.
std::optional<PaletteFileRead> ReadForWindow(EditorControls& controls, const std::string& path, const WindowRead& how,
                                             bool wholeBank)
{
    ReadOptions options;
    options.Format = how.Format;
    options.WholeBank = wholeBank;
    PaletteFileRead read = ReadPaletteFile(path, options);
    const std::string name = BaseNameOf(path);
    // A palette or an excess of colours returns from inside the switch; only Failed goes on to the
    // code below it.
    switch (read.Outcome) {
    case PaletteFileOutcome::Palette:
        return read;
    case PaletteFileOutcome::TooManyColours:
        // Read at the RIFF positions since nothing told another format: the
        // count is then whatever the file holds there.
        if (!how.Format && read.Format == PaletteFormat::Riff && read.Loose)
            controls.ShowDetailedMessage(TooManyColoursMessage(read.ColourCountText),
                                         NotRiffMessage(name) + "\n" + OpenAsHint(), MessageIcon::Warning);
        else
            controls.ShowMessage(TooManyColoursMessage(read.ColourCountText), MessageIcon::Warning);
        return std::nullopt;
    case PaletteFileOutcome::Failed:
        break;
    }
    // A problem text says what is wrong inside the file; without one the reason comes from the
    // failure's number.
    std::string detail = read.Problem.empty() ? name + ": " + FailureReason(read.Failure)
                                              : ProblemMessage(name, read.Problem);
    // Must come before the IsSilent test, which also holds for FileNotFound and would swallow the
    // message that a typed path is owed.
    if (read.Failure == ImportFailure::FileNotFound && how.Missing == MissingFile::Reported)
        detail = MissingFileMessage(path);
    else if (IsSilent(read.Failure))
        return std::nullopt;
    controls.ShowDetailedMessage(FailureMessage(read.Failure), detail, MessageIcon::None);
    return std::nullopt;
}

}  // namespace

std::optional<Palette> ReadPaletteForWindow(EditorControls& controls, const std::string& path, const WindowRead& how)
{
    const std::optional<PaletteFileRead> read = ReadForWindow(controls, path, how, false);
    if (!read)
        return std::nullopt;
    return read->Pals;
}

std::optional<DocumentRead> ReadDocumentForWindow(EditorControls& controls, const std::string& path,
                                                  const WindowRead& how)
{
    std::optional<PaletteFileRead> read = ReadForWindow(controls, path, how, true);
    if (!read)
        return std::nullopt;
    DocumentRead document{std::move(read->Bank), std::move(read->Labels)};
    // A read that fills no bank still gives a document of one palette, so the bank is never empty.
    if (document.Bank.empty())
        document.Bank = {read->Pals};
    // One label a palette, whatever the read gave.
    document.Labels.resize(document.Bank.size());
    return document;
}

std::optional<std::string> ImportPalette(PaletteEditor& editor)
{
    const auto path = editor.GetControls().AskFileToOpen("Open palette file", OpenPaletteFilters());
    if (!path || !ImportPaletteFile(editor, *path))
        return std::nullopt;
    return path;
}

bool ImportPaletteFile(PaletteEditor& editor, const std::string& path, MissingFile missing)
{
    // The empty format leaves it to be told from the file, as no one has chosen one here.
    const std::optional<Palette> pals = ReadPaletteForWindow(editor.GetControls(), path, {missing, std::nullopt});
    if (pals)
        editor.LoadPalette(*pals, editor.GetCurPal());
    return pals.has_value();
}
