/*
 * Turns pasted text into colour words and puts them into the palette editor. ReadPasted picks one
 * of two readers and returns either words or a problem. PasteText shows a message and returns
 * false for a problem, for no words and for too many, all before it changes an entry.
 */
#include "palette_files/paste_text.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <vector>

#include "core/palette_edits.h"
#include "core/word_entry.h"
#include "palette_files/import_messages.h"
#include "palette_files/source_file.h"

namespace {

bool HoldsDcW(const std::string& text)
{
    std::string lower(text);
    // The parameter is unsigned char because std::tolower is undefined for negative values other
    // than EOF, which a plain char can hold in non-ASCII text.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower.find("dc.w") != std::string::npos;
}

struct PastedWords {
    std::vector<std::uint16_t> Words;
    std::string Problem;  // why nothing is pasted
};

PastedWords ReadPasted(const std::string& text)
{
    if (HoldsDcW(text)) {
        const WordListRead source = LoadSourceWordList(text);
        if (!source.Problem.empty())
            return {{}, "the dc.w lines break the source format: " + source.Problem + "."};
        return {source.Words, {}};
    }
    const TypedWordList list = ReadWordList(text);
    if (!list.Unreadable.empty())
        return {{}, "\"" + list.Unreadable.substr(0, 40) + "\" is not a colour word ($hhhh, 0xhhhh, %binary) or a colour (#rrggbb)."};
    return {list.Words, {}};
}

}  // namespace

bool PasteText(PaletteEditor& editor, const std::string& text)
{
    EditorControls& controls = editor.GetControls();
    const PastedWords pasted = ReadPasted(text);
    // Tested before emptiness, since a failed read has no words either and would otherwise be
    // reported as a clipboard without colour words.
    if (!pasted.Problem.empty()) {
        controls.ShowMessage("Nothing pasted: " + pasted.Problem, MessageIcon::None);
        return false;
    }
    if (pasted.Words.empty()) {
        controls.ShowMessage("Nothing pasted: the clipboard holds no colour words.", MessageIcon::None);
        return false;
    }
    // 16 words pass and 17 are refused whole; the list is not cut to fit.
    if (pasted.Words.size() > PalCount) {
        controls.ShowMessage(TooManyColoursMessage(std::to_string(pasted.Words.size())), MessageIcon::Warning);
        return false;
    }
    if (pasted.Words.size() == 1)
        EnterWord(editor, pasted.Words.front());
    else
        FillEntries(editor, pasted.Words);
    return true;
}
