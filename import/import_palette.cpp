/*
 * Asks for a palette file, reads its head and replaces the editor's palette only after the checks
 * have passed, so a cancel, failure or refusal leaves the colours as they were. TryImport hands
 * back a failure code, and ImportPalette turns it into a numbered message unless the code counts
 * as silent.
 */
#include "import/import_palette.h"

#include <string>

#include "import/colour_conversion.h"
#include "import/pal_file_reader.h"

namespace {

ImportFailure TryImport(PaletteEditor& editor)
{
    EditorControls& controls = editor.GetControls();
    const auto path = controls.AskFileToOpen("Open palette file", {"PAL files", "*.pal"});
    if (!path)
        return ImportFailure::DialogCancelled;

    const PalHeadRead read = ReadPalHead(*path);
    if (read.Failure != ImportFailure::None)
        return read.Failure;

    // Too many colours is a refusal, not a failure.
    const std::uint16_t count = EntryCountOf(read.Head);
    if (count > PalCount) {
        controls.ShowMessage("More than 16 colors in palette: " + std::to_string(count),
                             MessageIcon::Warning);
        // The warning above has already told the user; a failure code here could bring up a second
        // message.
        return ImportFailure::None;
    }
    editor.ReplacePals(ConvertPalette(read.Head));
    return ImportFailure::None;
}

}  // namespace

void ImportPalette(PaletteEditor& editor)
{
    const ImportFailure failure = TryImport(editor);
    if (failure != ImportFailure::None && !IsSilent(failure))
        editor.GetControls().ShowMessage("Error " + std::to_string(static_cast<int>(failure)),
                                         MessageIcon::None);
}
