#include "palette_files/import_palette.h"

#include "palette_files/import_messages.h"
#include "palette_files/palette_file.h"

namespace {

ImportFailure TryImport(PaletteEditor& editor)
{
    EditorControls& controls = editor.GetControls();
    const auto path = controls.AskFileToOpen("Open palette file", {"PAL files", "*.pal"});
    if (!path)
        return ImportFailure::DialogCancelled;

    const PaletteFileRead read = ReadPaletteFile(*path);
    switch (read.Outcome) {
    case PaletteFileOutcome::Palette:
        editor.ReplacePals(read.Pals);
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

void ImportPalette(PaletteEditor& editor)
{
    const ImportFailure failure = TryImport(editor);
    if (failure != ImportFailure::None && !IsSilent(failure))
        editor.GetControls().ShowMessage(FailureMessage(failure), MessageIcon::None);
}
