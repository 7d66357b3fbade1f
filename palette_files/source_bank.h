#pragma once

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "palette_files/source_file.h"
#include "palette_files/source_write_back.h"

// Assembler source read as a bank of palettes, as GNU as for m68k reads it
// in MRI mode. The dc.w lines stand in runs: dc.w lines with only comment
// lines between them ('*' in column 1, or ';' after blanks). A blank line,
// a label or any other line ends a run.
//
//   NPAL    equ 2          any other line: ends a run and drops a label
//   palettes:              a label names the next run, across blank and
//   * level 1              comment lines; of two labels, the last one
//           dc.w $0000,$0AAA,...        16 words: one palette
//   level2: dc.w $0000,$0FFF  ; black   a label before a dc.w starts a run
//
// The directive is dc.w in any case, or .dc.w, in column 1 or after blanks
// or a label. A label is the word in column 1, up to its ':' or a blank, or
// after blanks a word with its ':'. The values are $hhhh, 0xhhhh, '%' and
// binary digits, or decimal, 0-65535, separated by commas. They end at the
// first blank or ';', as the assembler ends them: the rest of the line is a
// comment. A blank next to a comma therefore builds other words than the
// line shows, and makes the source a problem wherever it stands.
//
// A run of 16 x N words, each a value, is N palettes. Any other run (one
// header word, a table of three, a symbol or an expression) is no palette,
// and says why. An optional UTF-8 BOM; lines end in CR LF, LF or CR.
//
// Files are read this way; a paste keeps the reading of LoadSourceWords.

struct SourceRun {
    int Line = 0;               // its first dc.w line, from 1
    std::string Label;          // empty when no label names it
    std::size_t WordCount = 0;  // the words that the assembler builds from it
    // Each of them, where it is written, when every one is a value, as far
    // as the palettes kept reach; empty when the run holds a symbol or an
    // expression.
    std::vector<SourceWord> Words;
    std::size_t Palettes = 0;      // WordCount / 16 when it is palettes, else 0
    // The bank's number of its first palette; for a run that is none, of
    // the next palette after it.
    std::size_t FirstPalette = 0;
    // Why it is no palette, "not a multiple of 16"; empty when it is.
    std::string NoPalette;
};

struct SourceBank {
    std::vector<SourceRun> Runs;  // in the text's order
    // Empty for a text the assembler reads as it looks; otherwise what is
    // wrong and where, as "line 7: ...", and Runs is empty.
    std::string Problem;

    std::size_t PaletteCount() const;
    bool HoldsPalettes() const { return PaletteCount() != 0; }
};

constexpr std::size_t EveryPalette = std::numeric_limits<std::size_t>::max();

// Every run of dc.w lines in text, which is a whole file. Offsets count
// from the start of text, BOM included. The words of the bank's first
// palettesKept palettes are kept where they are written; those of later
// palettes are only counted, so that a file of millions of data words is
// read in little memory.
SourceBank ReadSourceBank(std::string_view text, std::size_t palettesKept = EveryPalette);

// The bank's palettes in order, the palettes of each run run after run, as
// far as their words were kept.
std::vector<PaletteWords> BankPalettes(const SourceBank& bank);

// Why a run that is no palette is none, with where it stands and its
// number of words: "line 3, header: 1 word, not a multiple of 16".
std::string NoPaletteReason(const SourceRun& run);

// For a source read without a problem that holds no palette: up to three
// of its runs with why each is none, and how many more there are; or that
// it has no dc.w line.
std::string NoPaletteSummary(const SourceBank& bank);
