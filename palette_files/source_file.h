#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/pal_entry.h"
#include "core/palette_bank.h"
#include "palette_files/word_list.h"

// dc.w lines pasted from the clipboard, as a paste reads them: the words
// are the first run of them, consecutive lines with a dc.w directive, where
// blank lines and comment lines may stand between them. Any other line ends
// the run; lines before it are skipped, and lines after it are not read.
// (A file of source is read as a bank of palettes: source_bank.h.)
//
//   palette: dc.w $0000,$0AAA   ; a label, blanks, the directive, values
//            DC.W 0x7fff, 3075  ; any case, .dc.w too
//   * a comment line            '*' in column 1, or ';' after blanks
//            dc.w %0010110000100011
//
// The directive stands in column 1, or after a label (with or without its
// ':') or blanks. The values are separated by commas, with blanks allowed
// around them, and a ';' comment may follow them. Each value is $hhhh,
// 0xhhhh, '%' and binary digits, or decimal, 0-65535; anything else among
// them (a label, a negative number) breaks the format. An optional UTF-8
// BOM; lines end in CR LF, LF or CR.

enum class WordNotation { Dollar, ZeroX, Percent, Decimal };

// The case of a hexadecimal value's letter digits.
enum class DigitCase { NoLetters, Upper, Lower, Mixed };

// One value of the run as the file writes it, so that it can be rewritten
// in place: text.substr(Offset, Length) is the value, prefix included.
struct SourceWord {
    std::size_t Offset = 0;
    std::size_t Length = 0;
    std::uint16_t Value = 0;
    WordNotation Notation = WordNotation::Dollar;
    DigitCase Case = DigitCase::NoLetters;  // NoLetters for % and decimal
    std::size_t DigitCount = 0;             // the digits after the prefix
    int Line = 0;                           // from 1

    friend bool operator==(const SourceWord&, const SourceWord&) = default;
};

struct SourceRead {
    std::vector<SourceWord> Words;
    // The run's extent: from the first character of its first dc.w line to
    // just past the last character of its last dc.w line, line end excluded.
    // Both 0 when the text has no dc.w line.
    std::size_t RunBegin = 0, RunEnd = 0;
    // Empty for a well-formed run; otherwise what is wrong and where, as
    // "line 7: ...", and Words is empty.
    std::string Problem;
};

// The run of dc.w words in text, which is a whole file or any text holding
// dc.w lines (a listing pasted from the clipboard). Offsets count from the
// start of text, BOM included.
SourceRead LoadSourceWords(std::string_view text);

// The words of LoadSourceWords alone.
WordListRead LoadSourceWordList(std::string_view text);

// The window's listing of each palette of bank, with every line, the last
// one too, ended in LF, or in CR LF as the listing's own lines are
// separated; indented, each line begins with a tab, so that an assembler
// reads dc.w as a directive and not as a label. Of more than one palette,
// each listing follows a comment line that names its palette,
// "; palette 10 ($0A)": one run of dc.w lines, which reads back as the bank.
std::string SaveSource(const PaletteBank& bank, bool crLf, bool indent);
