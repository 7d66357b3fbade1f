#include "palette_files/import_palette.h"

#include "palette_files/file_names.h"
#include "palette_files/import_messages.h"
#include "palette_files/palette_file.h"

namespace {

struct Refusal {
    ImportFailure Failure = ImportFailure::None;
    std::string Detail;
};

Refusal TryImport(PaletteEditor& editor)
{
    EditorControls& controls = editor.GetControls();
    const auto path = controls.AskFileToOpen("Open palette file", OpenPaletteFilters());
    if (!path)
        return {ImportFailure::DialogCancelled, {}};

    const PaletteFileRead read = ReadPaletteFile(*path);
    switch (read.Outcome) {
    case PaletteFileOutcome::Palette:
        editor.ReplacePals(read.Pals);
        break;
    case PaletteFileOutcome::TooManyColours:
        controls.ShowMessage(TooManyColoursMessage(read.ColourCount), MessageIcon::Warning);
        break;
    case PaletteFileOutcome::Failed:
        return {read.Failure, read.Problem.empty() ? std::string()
                                                   : ProblemMessage(BaseNameOf(*path),
                                                                    read.Problem)};
    }
    return {};
}

}  // namespace

std::vector<FileFilter> OpenPaletteFilters()
{
    return {
        {"PAL files", "*.pal"},
        {"All palette files", "*.pal *.gpl *.hex *.txt *.act *.png *.ase *.s *.asm *.inc *.i *.bin"},
        {"All files", "*"},
    };
}

void ImportPalette(PaletteEditor& editor)
{
    const Refusal refusal = TryImport(editor);
    if (refusal.Failure == ImportFailure::None || IsSilent(refusal.Failure))
        return;
    if (refusal.Detail.empty())
        editor.GetControls().ShowMessage(FailureMessage(refusal.Failure), MessageIcon::None);
    else
        editor.GetControls().ShowDetailedMessage(FailureMessage(refusal.Failure), refusal.Detail, MessageIcon::None);
}
