#include "palette_files/import_palette.h"

#include "palette_files/file_names.h"
#include "palette_files/format_filters.h"
#include "palette_files/import_messages.h"
#include "palette_files/pal_file_reader.h"
#include "palette_files/palette_file.h"

namespace {

struct Refusal {
    ImportFailure Failure = ImportFailure::None;
    std::string Detail;
};

Refusal TryImport(PaletteEditor& editor, const std::string& path, bool& replaced)
{
    EditorControls& controls = editor.GetControls();
    const PaletteFileRead read = ReadPaletteFile(path);
    switch (read.Outcome) {
    case PaletteFileOutcome::Palette:
        editor.LoadPalette(read.Pals, editor.GetCurPal());
        replaced = true;
        break;
    case PaletteFileOutcome::TooManyColours:
        controls.ShowMessage(TooManyColoursMessage(read.ColourCount), MessageIcon::Warning);
        break;
    case PaletteFileOutcome::Failed:
        return {read.Failure, read.Problem.empty() ? BaseNameOf(path) + ": " + FailureReason(read.Failure)
                                                   : ProblemMessage(BaseNameOf(path), read.Problem)};
    }
    return {};
}

}  // namespace

bool IsMissingFile(const std::string& path)
{
    return PalFileReader(path).OpenFailure() == ImportFailure::FileNotFound;
}

std::vector<FileFilter> OpenPaletteFilters()
{
    return {
        {"PAL files", "*.pal"},
        {"All palette files", ReadPatterns()},
        {"All files", "*"},
    };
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
    bool replaced = false;
    Refusal refusal = TryImport(editor, path, replaced);
    if (refusal.Failure == ImportFailure::FileNotFound && missing == MissingFile::Reported)
        refusal.Detail = MissingFileMessage(path);
    else if (refusal.Failure == ImportFailure::None || IsSilent(refusal.Failure))
        return replaced;
    editor.GetControls().ShowDetailedMessage(FailureMessage(refusal.Failure), refusal.Detail, MessageIcon::None);
    return false;
}
