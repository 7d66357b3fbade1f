#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "palette_files/source_write_back.h"

// Sources that hold banks of palettes, laid out as games' sources lay them
// out, each with the runs and palettes that it holds. Every one assembles
// with GNU as for m68k in MRI mode.

// Word k of palette p: every bit set somewhere in the bank.
inline std::uint16_t BankWord(std::size_t p, std::size_t k)
{
    return static_cast<std::uint16_t>((p * 0x0531 + k * 0x1111) ^ (k % 2 != 0 ? 0x8000 : 0));
}

inline PaletteWords BankPalette(std::size_t p)
{
    PaletteWords words{};
    for (std::size_t k = 0; k < words.size(); ++k)
        words[k] = BankWord(p, k);
    return words;
}

inline std::string DollarWord(std::uint16_t word)
{
    char text[6];
    std::snprintf(text, sizeof text, "$%04X", word);
    return text;
}

// A source written line by line, each line ended alike.
class SourceText {
public:
    explicit SourceText(std::string lineEnd = "\n") : LineEnd(std::move(lineEnd)) {}

    // The line's number, from 1.
    int Add(std::string_view line)
    {
        Text.append(line).append(LineEnd);
        return ++Lines;
    }

    // The words as dc.w lines, perLine to a line, each line ended by comment
    // when there is one; the number of the first line.
    int AddWords(const std::vector<std::uint16_t>& words, std::size_t perLine, std::string_view comment = {})
    {
        const int first = Lines + 1;
        for (std::size_t at = 0; at < words.size(); at += perLine) {
            std::string line = "\tdc.w\t";
            for (std::size_t i = at; i < words.size() && i < at + perLine; ++i)
                line += (i == at ? "" : ",") + DollarWord(words[i]);
            if (!comment.empty())
                line.append("\t\t; ").append(comment);
            Add(line);
        }
        return first;
    }

    int AddPalette(std::size_t p, std::size_t perLine, std::string_view comment = {})
    {
        const PaletteWords words = BankPalette(p);
        return AddWords({words.begin(), words.end()}, perLine, comment);
    }

    std::string Text;

private:
    std::string LineEnd;
    int Lines = 0;
};

struct RunShape {
    int Line;
    std::string Label;
    std::size_t WordCount;
    std::size_t Palettes;
    friend bool operator==(const RunShape&, const RunShape&) = default;
};

inline void PrintTo(const RunShape& run, std::ostream* out)
{
    *out << "{line " << run.Line << ", \"" << run.Label << "\", " << run.WordCount << " words, " << run.Palettes
         << " palettes}";
}

struct BankFixture {
    std::string Name;
    std::string Text;
    std::vector<RunShape> Runs;
    std::vector<std::size_t> Palettes;  // as BankPalette's numbers
};

inline BankFixture OnePalettePerLine()
{
    SourceText source;
    source.Add("; the logo's fade, darkest last");
    const int first = source.Add("fade:");
    for (std::size_t p = 0; p < 16; ++p)
        source.AddPalette(p, 16);
    return {"one palette a line", source.Text, {{first + 1, "fade", 256, 16}},
            {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}};
}

// One word a line with a comment, CR LF: palettes 0 and 1 have only
// comment lines between them, and a blank line stands before palette 2.
inline BankFixture OneWordPerLine()
{
    SourceText source("\r\n");
    source.Add("; [Palette Data]");
    source.Add("");
    source.Add("NUM_PALETTES\tequ 3\t\t; used in the loading loop");
    source.Add("");
    source.Add("paletteData:");
    source.Add("\t; Palette $00 - main text");
    const int first = source.AddPalette(0, 1, "reference colour");
    source.Add("\t;--------------------------------------------------------------;");
    source.Add("\t; Palette $01 - headers");
    source.AddPalette(1, 1, "(10/1f/18)\t0 010 1000 1111 1100");
    source.Add("");
    source.Add("\t; Palette $02");
    const int third = source.AddPalette(2, 1, "grey, 50%");
    return {"one word a line, CR LF", source.Text, {{first, "paletteData", 32, 2}, {third, "", 16, 1}}, {0, 1, 2}};
}

inline BankFixture EightWordsPerLine()
{
    SourceText source;
    source.Add("credits_palettes:");
    const int first = source.AddPalette(3, 8);
    source.AddPalette(4, 8);
    return {"eight words a line", source.Text, {{first, "credits_palettes", 32, 2}}, {3, 4}};
}

// A label alone, across a blank and a comment line; a label before its
// dc.w, which ends the run before it; and two labels in a row.
inline BankFixture LabelledPalettes()
{
    SourceText source;
    source.Add("sky:");
    source.Add("");
    source.Add("* the sky, from dawn");
    const int sky = source.AddPalette(5, 4);
    const PaletteWords sea = BankPalette(6);
    const int seaLine = source.Add("sea:\tdc.w\t" + DollarWord(sea[0]));
    source.AddWords({sea.begin() + 1, sea.end()}, 15);
    source.Add("lava:");
    source.Add("lava_level2:\t; the same colours");
    const int lava = source.AddPalette(7, 16);
    return {"labelled palettes", source.Text,
            {{sky, "sky", 16, 1}, {seaLine, "sea", 16, 1}, {lava, "lava_level2", 16, 1}}, {5, 6, 7}};
}

// The cartridge header's first dc.w line, hundreds of lines before the
// palette.
inline BankFixture HeaderWordBeforeThePalette()
{
    SourceText source;
    source.Add("; header and start-up");
    source.Add("Vectors:");
    source.Add("\tdc.l\t$00FFFE00,Start");
    source.Add("\tdc.b\t'VARNEL TEST GAME'");
    const int header = source.Add("\tdc.w\t$0000\t\t; checksum, set by the build");
    source.Add("\tdc.b\t'JU'");
    source.Add("Start:");
    source.Add("\tmove.w\t#$2700,sr");
    source.Add("\tlea\tPalette(pc),a0");
    for (int i = 0; i < 150; ++i) {
        source.Add("\tmove.w\t(a0)+,d0");
        source.Add("\tadd.w\td0,d1\t; sum");
        source.Add("\tnop");
    }
    source.Add("\trts");
    source.Add("");
    source.Add("Palette:");
    const int palette = source.AddPalette(8, 4);
    return {"a header word before the palette", source.Text, {{header, "", 1, 0}, {palette, "Palette", 16, 1}},
            {8}};
}

// equ lines, with a label or not, end runs and drop a label.
inline BankFixture EquLines()
{
    SourceText source;
    source.Add("bank:");
    source.Add("NPAL\tequ\t2");
    const int first = source.AddPalette(9, 8);
    source.Add("COLOURS:\tequ\t16");
    const int second = source.AddPalette(10, 8);
    return {"equ lines", source.Text, {{first, "", 16, 1}, {second, "", 16, 1}}, {9, 10}};
}

inline BankFixture BlankLineBetweenPalettes()
{
    SourceText source;
    source.Add("levels:");
    const int first = source.AddPalette(11, 8);
    source.Add("");
    const int second = source.AddPalette(12, 8);
    return {"a blank line between palettes", source.Text, {{first, "levels", 16, 1}, {second, "", 16, 1}}, {11, 12}};
}

inline BankFixture EightBlankEight()
{
    SourceText source;
    const PaletteWords words = BankPalette(13);
    const int first = source.AddWords({words.begin(), words.begin() + 8}, 8);
    source.Add("");
    const int second = source.AddWords({words.begin() + 8, words.end()}, 8);
    return {"eight words, a blank line, eight words", source.Text, {{first, "", 8, 0}, {second, "", 8, 0}}, {}};
}

// Runs that are no palette among palettes: a table of three, an
// expression, and a palette's worth of words with a symbol among them.
inline BankFixture TablesAndSymbols()
{
    SourceText source;
    const int table = source.Add("speeds:\tdc.w\t1,2,%11");
    source.Add("Base:");
    const int offset = source.Add("\tdc.w\tVBlank-Base");
    source.Add("");
    const int palette = source.AddPalette(14, 16);
    source.Add("");
    const int symbols = source.Add("\tdc.w\t$0000,$0111,$0222,$0333,$0444,$0555,$0666,$0777");
    source.Add("\tdc.w\t$0888,$0999,$0AAA,$0BBB,$0CCC,$0DDD,$0EEE,NPAL");
    source.Add("NPAL\tequ\t1");
    source.Add("VBlank:\trte");
    return {"tables and symbols", source.Text,
            {{table, "speeds", 3, 0}, {offset, "Base", 1, 0}, {palette, "", 16, 1}, {symbols, "", 16, 0}}, {14}};
}

inline std::vector<BankFixture> BankFixtures()
{
    return {OnePalettePerLine(), OneWordPerLine(),   EightWordsPerLine(),       LabelledPalettes(),
            HeaderWordBeforeThePalette(), EquLines(), BlankLineBetweenPalettes(), EightBlankEight(),
            TablesAndSymbols()};
}
