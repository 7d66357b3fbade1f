#include "palette_files/import_palette.h"

#include "palette_files/import_messages.h"
#include "palette_files/palette_file.h"

namespace {

ImportFailure TryImport(PaletteEditor& editor, const std::string& path, bool& replaced)
{
    EditorControls& controls = editor.GetControls();
    const PaletteFileRead read = ReadPaletteFile(path);
    switch (read.Outcome) {
    case PaletteFileOutcome::Palette:
        editor.ReplacePals(read.Pals);
        replaced = true;
        break;
    case PaletteFileOutcome::TooManyColours:
        controls.ShowMessage(TooManyColoursMessage(read.ColourCount), MessageIcon::Warning);
        break;
    case PaletteFileOutcome::Failed:
        return read.Failure;
    }
    return ImportFailure::None;
}

}  // namespace

std::optional<std::string> ImportPalette(PaletteEditor& editor)
{
    const auto path = editor.GetControls().AskFileToOpen("Open palette file", {"PAL files", "*.pal"});
    if (!path || !ImportPaletteFile(editor, *path))
        return std::nullopt;
    return path;
}

bool ImportPaletteFile(PaletteEditor& editor, const std::string& path)
{
    bool replaced = false;
    const ImportFailure failure = TryImport(editor, path, replaced);
    if (failure != ImportFailure::None && !IsSilent(failure))
        editor.GetControls().ShowMessage(FailureMessage(failure), MessageIcon::None);
    return replaced;
}
