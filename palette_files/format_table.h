#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/pal_entry.h"
#include "core/palette_bank.h"
#include "palette_files/colour_list.h"
#include "palette_files/palette_file.h"
#include "palette_files/palette_save.h"
#include "palette_files/word_list.h"

// What a format's load is given: the bytes read from the start of a file
// that is FileSize bytes long, all of them or as far as the format's front
// reaches.
struct LoadInput {
    std::span<const std::uint8_t> Bytes;
    std::uint64_t FileSize;
    const ReadOptions& Options;
    ImportFailure Malformed;  // the format's failure

    std::string_view Text() const;
    bool WholeFile() const { return Bytes.size() >= FileSize; }

    // How many of the file's colours a read converts into entries: every
    // one when every colour is asked for; otherwise one past the palette's
    // 16, or past a document's MaxBankColours for a whole bank. That is
    // enough to refuse the file, without an entry for each word of a 16 MiB
    // file.
    std::size_t EntriesWanted() const;

    // The read of a format's list of colours, taken by the nearest word, or of
    // its words, as far as EntriesWanted.
    PaletteFileRead FromColours(const ColourListRead& list) const;
    PaletteFileRead FromWords(const WordListRead& list) const;
};

// What a format's save is given: the bank's palettes, and their entries as
// each format writes them, 16 a palette in the bank's order.
struct SaveInput {
    const PaletteBank& Bank;
    std::vector<Rgb> Colours;            // the words' preview colours
    std::vector<std::uint16_t> Words;
    std::vector<std::string> Names;      // "$7FFF": each word as the window shows it
    const SaveOptions& Options;
};

// How far the formats that are read from the front are read when every
// colour is asked for.
constexpr std::size_t EveryColourReadLimit = std::size_t{1} << 20;

// A format that holds as many colours as memory does.
constexpr std::size_t AnyNumberOfColours = std::numeric_limits<std::size_t>::max();

// Everything that the program knows of one format. Each list of formats (the
// names, the endings, the dialogs' filters, the detection) is read from the
// table of these rows, so that a new format is one row and its file pair.
struct FormatRow {
    PaletteFormat Format;
    std::string_view Name;         // on varnel-pal's command line: "gpl"
    std::string_view Description;  // in a message: "a GIMP palette may take ..."
    std::string_view FilterName;   // in the dialogs, before the patterns
    // In any case; an export adds the first to a name without it.
    std::span<const std::string_view> Endings;
    // A text format that is read whole is read up to TextSizeLimit, a
    // binary one up to BinarySizeLimit.
    bool Text;
    ImportFailure Malformed;  // for a file that breaks the format; None for RIFF
    // Whether a file that begins with start is of the format, where start
    // holds at least the file's first 88 bytes, or all of it when it is
    // shorter; a signature line that runs past start is judged as far as it
    // goes. Empty for a format that is told by its endings alone.
    bool (*Signature)(std::span<const std::uint8_t> start);
    // 0 for a format that is read whole. Otherwise only the file's first
    // bytes are read, up to this many or, with every colour asked for, up to
    // EveryColourReadLimit; the file's size never refuses it.
    std::size_t FrontLimit;
    // The most colours that a file written in the format holds, so the
    // most palettes of 16 that it takes from a bank; 0 for a format that is
    // only read.
    std::size_t MostColours;
    PaletteFileRead (*Load)(const LoadInput& input);
    std::string (*Save)(const SaveInput& input);  // empty for a format only read
    // The lists' orders: each list of formats is sorted by one of these places.
    int OpenPlace;    // the open dialog's patterns
    int ExportPlace;  // the export dialog's filters, of the formats that are saved
    int NamePlace;    // varnel-pal's messages: its own listing and binary first
};

// Every format, in the order that the detection asks the signatures in.
std::span<const FormatRow> FormatTable();

const FormatRow& RowOf(PaletteFormat format);

// Every row, sorted by one of its places: RowsInOrder(&FormatRow::OpenPlace).
// Rows of one place keep the table's order.
std::vector<const FormatRow*> RowsInOrder(int FormatRow::*place);

// The format of a file that no row claims by its signature or its ending:
// RIFF, whose fixed positions any bytes can be read at.
constexpr PaletteFormat UnclaimedFileFormat = PaletteFormat::Riff;
