// Feeds arbitrary bytes, as the content of a chosen file, to the whole
// import: every input must end either in the warning with the palette
// untouched, or in 16 well-formed entries.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

#include "bench/null_controls.h"
#include "core/palette_editor.h"
#include "import/import_palette.h"

namespace {

class RecordingControls : public NullControls {
public:
    std::vector<std::string> Messages;
    void ShowMessage(const std::string& text, MessageIcon) override { Messages.push_back(text); }
};

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

// One file in memory, rewritten for every input and opened again by name.
struct MemoryFile {
    int Descriptor;
    std::string Path;
};

const MemoryFile& TheFile()
{
    static const MemoryFile file = [] {
        const int descriptor = ::memfd_create("varnel-fuzz.pal", 0);
        Require(descriptor >= 0);
        return MemoryFile{descriptor, "/proc/self/fd/" + std::to_string(descriptor)};
    }();
    return file;
}

void WriteFile(const std::uint8_t* data, std::size_t size)
{
    Require(::ftruncate(TheFile().Descriptor, 0) == 0);
    Require(::pwrite(TheFile().Descriptor, data, size, 0) == static_cast<ssize_t>(size));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    WriteFile(data, size);

    RecordingControls controls;
    controls.ChosenFile = TheFile().Path;
    PaletteEditor editor(controls);
    editor.Load();
    // No import produces these entries, so a refusal is told from a replacement.
    Palette untouched;
    for (PalEntry& entry : untouched)
        entry = {0xFFFFFFFF, "untouched", -1, -1, -1, -1};
    editor.ReplacePals(untouched);

    ImportPalette(editor);

    const auto byteAt = [&](std::size_t i) -> unsigned { return i < size ? data[i] : 0; };
    const unsigned count = byteAt(22) | byteAt(23) << 8;
    if (count > 16) {
        Require(controls.Messages.size() == 1);
        Require(controls.Messages[0] == "More than 16 colors in palette: " + std::to_string(count));
        Require(editor.GetPals() == untouched);
        return 0;
    }
    Require(controls.Messages.empty());
    for (const PalEntry& entry : editor.GetPals()) {
        Require(entry.WordText.size() == 5 && entry.WordText[0] == '$');
        Require((entry.Color & 0xFF030303u) == 0);
        Require(entry.Red >= 0 && entry.Red <= 32 && entry.Green >= 0 && entry.Green <= 32
                && entry.Blue >= 0 && entry.Blue <= 32 && entry.Dark == 0);
    }
    return 0;
}
