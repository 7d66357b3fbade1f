/*
 * Checks both directions between PNG bytes and colour lists. LoadPngColours gets the bytes of
 * fixture images, whole, cut short or changed, and must return either colours or a problem.
 * SavePng writes sixteen colours, and two of its tests feed the bytes straight back into
 * LoadPngColours, so they rest on the reading being right; the header bytes alone are compared
 * directly.
 */
#include "palette_files/png_file.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/word_value.h"
#include "tests/palette_files/fixture_bytes.h"

namespace {

struct ColoursCase {
    const char* File;
    std::vector<Rgb> Expected;
};

std::vector<Rgb> GreysOf(std::initializer_list<std::uint8_t> values)
{
    std::vector<Rgb> colours;
    for (const std::uint8_t v : values)
        colours.push_back({v, v, v});
    return colours;
}

// Every sweetie16 image expects the same sixteen colours in the same order. Grey samples are
// spread over 0 to 255: a 2-bit sample of 2 becomes 2 * 255 / 3 = 170. The image 4096 wide stands
// just inside the limit that 4097 breaks below.
const ColoursCase ReadableImages[] = {
    {"sweetie16_indexed_1x.png", Sweetie16},
    {"sweetie16_indexed_8x.png", Sweetie16},
    {"sweetie16_indexed_32x.png", Sweetie16},
    {"sweetie16_indexed_plte256.png", Sweetie16},
    {"sweetie16_indexed_transparent_frame.png", Sweetie16},
    {"sweetie16_indexed_transparent_first.png", Sweetie16},
    {"sweetie16_rgb_1x.png", Sweetie16},
    {"sweetie16_rgb_8x.png", Sweetie16},
    {"sweetie16_rgb_32x.png", Sweetie16},
    {"sweetie16_rgb_8x_interlaced.png", Sweetie16},
    {"sweetie16_indexed_8x_interlaced.png", Sweetie16},
    {"sweetie16_rgb_two_rows.png", Sweetie16},
    {"indexed_1bit_padding.png", {Sweetie16[0]}},
    {"indexed_2bit_padding.png", {Sweetie16[0]}},
    {"indexed_4bit_padding.png", {Sweetie16[0]}},
    {"sweetie16_rgba_transparent.png", Sweetie16},
    {"sweetie16_rgb_colour_key.png", Sweetie16},
    {"sweetie16_rgb16.png", Sweetie16},
    {"grey16_alpha.png", GreysOf({1, 254, 255})},
    {"grey_2bit.png", GreysOf({0, 85, 170, 255})},
    {"width_4096.png", {{1, 2, 3}}},
};

TEST(LoadPngColours, ReadsEachKindOfImage)
{
    for (const ColoursCase& image : ReadableImages) {
        SCOPED_TRACE(image.File);
        const std::vector<std::uint8_t> bytes = FixtureBytes(image.File);
        ASSERT_FALSE(bytes.empty());
        const ColourListRead read = LoadPngColours(bytes);
        EXPECT_EQ(read.Problem, "");
        EXPECT_EQ(read.Colours, image.Expected);
    }
}

struct ProblemCase {
    const char* File;
    std::string Expected;
};

// Each text is compared whole. With 4 entries in the PLTE chunk the valid indexes are 0 to 3, so
// index 6 is refused; a side of 4097 is one over the limit.
const ProblemCase BrokenImages[] = {
    {"broken_crc.png", "PNG: IDAT: CRC error"},
    {"truncated.png", "PNG: the file ends early, at byte 107"},
    {"index_past_plte.png", "PNG: a pixel has index 6, past the 4 entries of the PLTE chunk"},
    {"width_4097.png", "PNG: the image is 4097 \u00D7 1 pixels, more than 4096 \u00D7 4096"},
    {"height_4097.png", "PNG: the image is 1 \u00D7 4097 pixels, more than 4096 \u00D7 4096"},
    {"sweetie16_grouped.ase", "PNG: Not a PNG file"},
};

TEST(LoadPngColours, RefusesBrokenImagesSayingWhy)
{
    for (const ProblemCase& image : BrokenImages) {
        SCOPED_TRACE(image.File);
        const std::vector<std::uint8_t> bytes = FixtureBytes(image.File);
        ASSERT_FALSE(bytes.empty());
        const ColourListRead read = LoadPngColours(bytes);
        EXPECT_EQ(read.Problem, image.Expected);
        EXPECT_TRUE(read.Colours.empty());
    }
}

TEST(LoadPngColours, RefusesEveryTruncation)
{
    for (const char* file : {"sweetie16_indexed_8x.png", "sweetie16_rgb_8x_interlaced.png"}) {
        const std::vector<std::uint8_t> bytes = FixtureBytes(file);
        // Without bytes the loop below would never run, and the test would pass having checked
        // nothing.
        ASSERT_FALSE(bytes.empty());
        for (std::size_t size = 0; size < bytes.size(); ++size) {
            SCOPED_TRACE(std::string(file) + " cut to " + std::to_string(size));
            const ColourListRead read = LoadPngColours(std::span(bytes).first(size));
            EXPECT_NE(read.Problem, "");
            EXPECT_TRUE(read.Colours.empty());
        }
    }
}

// Each chunk's CRC covers its type and data, and the signature and lengths
// cannot change unseen, so no changed byte goes unnoticed.
TEST(LoadPngColours, RefusesEveryChangedByte)
{
    const std::vector<std::uint8_t> good = FixtureBytes("sweetie16_indexed_plte256.png");
    ASSERT_FALSE(good.empty());
    // The changes flip the lowest bit, the bit 0x20 and the top bit. In a chunk's type 0x20 is the
    // letter's case, so it turns the first letter of IDAT into 'i' and a critical chunk into an
    // ancillary one.
    for (std::size_t at = 0; at < good.size(); ++at)
        for (const std::uint8_t change : {0x01, 0x20, 0x80}) {
            std::vector<std::uint8_t> bytes = good;
            bytes[at] ^= change;
            SCOPED_TRACE("byte " + std::to_string(at) + " xor " + std::to_string(change));
            EXPECT_NE(LoadPngColours(bytes).Problem, "");
        }
}

// Fills sixteen entries by going round the pattern: with five colours, entries 0, 5, 10 and 15 are
// the first of them. The pattern must not be empty, as its size is the divisor.
std::array<Rgb, 16> Repeating(std::initializer_list<Rgb> pattern)
{
    std::array<Rgb, 16> colours{};
    for (std::size_t k = 0; k < colours.size(); ++k)
        colours[k] = pattern.begin()[k % pattern.size()];
    return colours;
}

TEST(SavePng, WritesASixteenBySingleRowIndexedImage)
{
    // The first 29 bytes are the 8 of the signature, 4 of length, 4 of type and the 13 of IHDR's
    // data. The chunk's CRC comes after them and is not compared.
    const std::vector<std::uint8_t> bytes = SavePng(Repeating({{1, 2, 3}}));
    // The signature, then IHDR: width, height, bit depth, colour type 3, no interlace.
    const std::vector<std::uint8_t> head(bytes.begin(), bytes.begin() + 29);
    const std::vector<std::uint8_t> expected = {
        0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
        0, 0, 0, 16, 0, 0, 0, 1, 8, 3, 0, 0, 0};
    EXPECT_EQ(head, expected);
}

TEST(SavePng, GivesBackTheSameSixteenColoursRepeatsIncluded)
{
    // A reading that merged equal colours would return one colour for the first palette and two
    // for the second, instead of sixteen.
    const std::array<Rgb, 16> palettes[] = {
        Repeating({{0, 0, 0}}),
        Repeating({{255, 255, 255}, {0, 0, 0}}),
        Repeating({{9, 8, 7}, {9, 8, 7}, {1, 2, 3}}),
        Repeating({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {255, 255, 254}}),
    };
    for (const std::array<Rgb, 16>& colours : palettes) {
        const ColourListRead read = LoadPngColours(SavePng(colours));
        EXPECT_EQ(read.Problem, "");
        EXPECT_EQ(read.Colours, std::vector<Rgb>(colours.begin(), colours.end()));
    }
}

TEST(LongSavePng, GivesBackThePreviewColourOfEveryWord)
{
    // All 65536 words go through, in 4096 images of sixteen words each.
    for (unsigned first = 0; first < 0x10000; first += 16) {
        std::array<Rgb, 16> colours{};
        for (unsigned k = 0; k < 16; ++k) {
            const ColourValue preview = PreviewColourOf(static_cast<std::uint16_t>(first + k));
            colours[k] = {static_cast<std::uint8_t>(RedOf(preview)), static_cast<std::uint8_t>(GreenOf(preview)),
                          static_cast<std::uint8_t>(BlueOf(preview))};
        }
        const ColourListRead read = LoadPngColours(SavePng(colours));
        // A plain if, rather than an expectation, ends the test at the first image that differs
        // and names its first word in decimal.
        if (read.Colours != std::vector<Rgb>(colours.begin(), colours.end()) || !read.Problem.empty())
            FAIL() << "words from " << first << ": " << read.Problem;
    }
}

}  // namespace
