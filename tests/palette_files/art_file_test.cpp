/*
 * Checks LoadArt, SaveArt and ReadArtFile, which carry an indexed image between PNG bytes and an
 * ArtImage. PatternArt and DistinctColours build the input. LoadArt is first tested on files that
 * libpng's simple writer or the fixtures supply, so that reader and writer cannot agree on a
 * shared mistake; after that, SaveArt's output goes back through LoadArt, through libpng's simple
 * reader and through LoadPngColours. Refusals are checked by their exact Problem text, their
 * Failure and an empty Indices, so a change of wording in the reader has to be made here too.
 */
#include "palette_files/art_file.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <png.h>

#include "palette_files/byte_reads.h"
#include "palette_files/png_file.h"
#include "tests/palette_files/fixture_bytes.h"
#include "tests/palette_files/pal_files.h"

namespace {

// Art of the size whose index at x, y runs through the entries in a
// pattern that differs between neighbours, rows and columns alike.
ArtImage PatternArt(int width, int height, int depth, int entries)
{
    ArtImage art;
    art.Width = width;
    art.Height = height;
    art.BitDepth = depth;
    art.TableSize = entries;
    // Rows are the outer loop, so pixel x, y lands at y * width + x. With 16 entries, pixel 2, 3
    // gets 6 + 15 + 6 = 27, and 27 % 16 = 11. entries must be from 1 to 256: zero would divide by
    // zero, and more would not fit a byte.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            art.Indices.push_back(static_cast<std::uint8_t>((3 * x + 5 * y + x * y) % entries));
    return art;
}

// A colour of its own for each index; those listed transparent.
ArtColourTable DistinctColours(std::initializer_list<int> transparent = {})
{
    ArtColourTable colours{};
    // Red is the index itself, which alone makes the colours distinct: index 40 becomes 40, 215,
    // 24, the blue being 280 % 256. A colour that comes back wrong therefore names the entry it
    // was taken from.
    for (int k = 0; k < ArtIndexCount; ++k)
        colours[static_cast<std::size_t>(k)] = {PackColour(k, 255 - k, (7 * k) % 256), false};
    // Only the flag changes; a transparent entry keeps its own colour, which the table test below
    // still compares.
    for (const int k : transparent)
        colours[static_cast<std::size_t>(k)].Transparent = true;
    return colours;
}

// A PNG written by libpng's own simple writer, which chooses the depth of
// an indexed image from its colour map: 1 bit for 2 entries, 2 for 4, 4
// for 16, 8 above. pixels: a byte a pixel of format's channels.
std::vector<std::uint8_t> SimplePng(int width, int height, png_uint_32 format, const std::vector<std::uint8_t>& pixels,
                                    const std::vector<std::uint8_t>& colourMap = {})
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = format;
    // Three bytes an entry: the 51 bytes of GreyMap(17) give 17. The direct formats pass no map,
    // which gives 0 and a null pointer.
    image.colormap_entries = static_cast<png_uint_32>(colourMap.size() / 3);
    png_alloc_size_t size = 0;
    const void* map = colourMap.empty() ? nullptr : colourMap.data();
    // With no buffer, this call only works out the size that the second call needs. The first 0
    // asks for no conversion to 8 bits, the second for rows packed without padding.
    EXPECT_TRUE(png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, map));
    std::vector<std::uint8_t> bytes(size);
    EXPECT_TRUE(png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels.data(), 0, map));
    // The second call sets size to the bytes it really wrote, so whatever the buffer had beyond
    // them goes.
    bytes.resize(size);
    return bytes;
}

std::vector<std::uint8_t> GreyMap(int entries)
{
    std::vector<std::uint8_t> map;
    // Each entry is one grey level, three equal bytes, so entries may be 256 at most before levels
    // repeat.
    for (int k = 0; k < entries; ++k)
        map.insert(map.end(), 3, static_cast<std::uint8_t>(k));
    return map;
}

// The data length of the first chunk of the type; none when there is none.
std::optional<std::uint32_t> ChunkLength(const std::vector<std::uint8_t>& png, std::string_view type)
{
    // Starts after the 8-byte signature and goes on while a chunk's length and type still fit.
    for (std::size_t at = 8; at + 8 <= png.size();) {
        const std::uint32_t length = ReadU32BE(png, at);
        if (HoldsAt(png, at + 4, type))
            return length;
        // 12 is the length, the type and the CRC, 4 bytes each, around the data. IHDR at 8 has 13
        // bytes of data, so the next chunk is at 33. The sum is made in size_t, since the length
        // comes from the file and may be near the top of 32 bits.
        at += 12 + std::size_t{length};
    }
    return std::nullopt;
}

// 8 of signature, 4 of length, 4 of type, 4 of width and 4 of height come before it.
constexpr std::size_t BitDepthAt = 24;  // in IHDR, after the signature, the chunk's head and the size

// Entries is the size of the colour map handed to the writer, Depth the bits a pixel that it must
// choose for it: 5 entries no longer fit 2 bits and take 4, 17 no longer fit 4 and take 8.
struct DepthCase {
    int Width, Height, Entries, Depth;
};

// Odd widths leave part of the last byte of each row unused.
const DepthCase Depths[] = {
    {7, 3, 2, 1}, {9, 2, 2, 1}, {5, 4, 4, 2}, {3, 5, 16, 4}, {1, 1, 5, 4}, {17, 3, 256, 8}, {2, 2, 17, 8},
};

TEST(LoadArt, ReadsTheIndicesOfEachDepthAsAnotherWriterWroteThem)
{
    for (const DepthCase& c : Depths) {
        SCOPED_TRACE(std::to_string(c.Width) + " x " + std::to_string(c.Height) + ", " + std::to_string(c.Entries)
                     + " entries");
        const ArtImage expected = PatternArt(c.Width, c.Height, c.Depth, c.Entries);
        const std::vector<std::uint8_t> png =
            SimplePng(c.Width, c.Height, PNG_FORMAT_RGB_COLORMAP, expected.Indices, GreyMap(c.Entries));
        // Makes sure that the file really has the depth the case is about before the reader is
        // judged on it.
        ASSERT_EQ(png[BitDepthAt], c.Depth);
        const ArtRead read = LoadArt(png);
        EXPECT_EQ(read.Problem, "");
        EXPECT_EQ(read.Failure, ImportFailure::None);
        EXPECT_EQ(read.Art, expected);
    }
}

TEST(LoadArt, ReadsAnInterlacedImageAsThePlainOne)
{
    const ArtRead plain = LoadArt(FixtureBytes("sweetie16_indexed_8x.png"));
    const ArtRead interlaced = LoadArt(FixtureBytes("sweetie16_indexed_8x_interlaced.png"));
    // Stops here if the plain file fails to load; otherwise two failed reads could compare equal.
    ASSERT_EQ(plain.Problem, "");
    EXPECT_EQ(interlaced.Problem, "");
    EXPECT_EQ(interlaced.Art, plain.Art);
    EXPECT_EQ(plain.Art.Width, 128);
    // The image is 16 steps of 8 pixels wide, so x = 120 is the first pixel of the last step,
    // whose index is 15.
    EXPECT_EQ(plain.Art.IndexAt(8 * 15, 0), 15);
}

// Kind is the part of the Problem text that differs between formats, and Channels the bytes a
// pixel that the writer expects.
struct NotIndexedCase {
    png_uint_32 Format;
    int Channels;
    const char* Kind;
};

TEST(LoadArt, RefusesEveryKindOfImageThatIsNotIndexedSayingSo)
{
    const NotIndexedCase cases[] = {
        {PNG_FORMAT_GRAY, 1, "grey levels"},
        {PNG_FORMAT_GA, 2, "grey levels with alpha"},
        {PNG_FORMAT_RGB, 3, "RGB colours"},
        {PNG_FORMAT_RGBA, 4, "RGBA colours"},
    };
    for (const NotIndexedCase& c : cases) {
        SCOPED_TRACE(c.Kind);
        const std::vector<std::uint8_t> pixels(static_cast<std::size_t>(3 * 2 * c.Channels), 100);
        const ArtRead read = LoadArt(SimplePng(3, 2, c.Format, pixels));
        // NotIndexed is what sets these files apart from broken ones: both have the Failure
        // MalformedPngFile, and the broken files below must leave the flag false.
        EXPECT_TRUE(read.NotIndexed);
        EXPECT_EQ(read.Failure, ImportFailure::MalformedPngFile);
        EXPECT_EQ(read.Problem, std::string("not an indexed image: a PNG of ") + c.Kind
                                    + "; save it with a palette of at most 256 colours");
        EXPECT_TRUE(read.Art.Indices.empty());
    }
}

ArtImage Blank(int width, int height)
{
    // One entry makes every index 0, as anything % 1 is. The table size is then set to the 2
    // entries that a 1-bit image can have.
    ArtImage art = PatternArt(width, height, 1, 1);
    art.TableSize = 2;
    return art;
}

TEST(LoadArt, RefusesBrokenFilesSayingWhy)
{
    const std::vector<std::uint8_t> small = SaveArt(PatternArt(5, 3, 4, 9), DistinctColours());
    // The closing IEND chunk takes 12 bytes, so a cut of 20 removes it and 8 bytes of the chunk
    // before it.
    const std::vector<std::uint8_t> truncated(small.begin(), small.end() - 20);
    // The two oversized files come from SaveArt, which must therefore go on writing sides that
    // LoadArt refuses.
    const struct {
        const char* What;
        std::vector<std::uint8_t> Bytes;
        std::string Problem;
    } cases[] = {
        {"not a PNG", BytesOf("GIMP Palette\nName: x\n"), "PNG: Not a PNG file"},
        {"empty", {}, "PNG: the file ends early, at byte 0"},
        {"truncated", truncated, "PNG: the file ends early, at byte " + std::to_string(truncated.size())},
        {"too wide", SaveArt(Blank(PngMaxSide + 1, 1), {}), "PNG: the image is 4097 \u00D7 1 pixels, more than 4096 \u00D7 4096"},
        {"too tall", SaveArt(Blank(1, PngMaxSide + 1), {}), "PNG: the image is 1 \u00D7 4097 pixels, more than 4096 \u00D7 4096"},
        // An index that the PLTE lacks has no colour in the file: refused, as the
        // palette reader refuses it.
        {"index past the PLTE", FixtureBytes("index_past_plte.png"),
         "PNG: a pixel has index 6, past the 4 entries of the PLTE chunk"},
        {"bad CRC", FixtureBytes("broken_crc.png"), "PNG: IDAT: CRC error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        const ArtRead read = LoadArt(c.Bytes);
        EXPECT_EQ(read.Problem, c.Problem);
        EXPECT_EQ(read.Failure, ImportFailure::MalformedPngFile);
        EXPECT_FALSE(read.NotIndexed);
        EXPECT_TRUE(read.Art.Indices.empty());
    }
}

TEST(LoadArt, RefusesEveryTruncation)
{
    const std::vector<std::uint8_t> bytes = SaveArt(PatternArt(7, 5, 2, 4), DistinctColours({0}));
    // Stops one short of the whole file, so even a file that lacks just the last byte of its final
    // CRC must be refused. Index 0 is transparent, so the cuts pass through a tRNS chunk as well.
    for (std::size_t size = 0; size < bytes.size(); ++size) {
        SCOPED_TRACE("cut to " + std::to_string(size));
        const ArtRead read = LoadArt(std::span(bytes).first(size));
        EXPECT_NE(read.Problem, "");
        EXPECT_EQ(read.Failure, ImportFailure::MalformedPngFile);
    }
}

TEST(SaveArt, GivesTheArtBackAtEachDepthAndTheLargestSize)
{
    // SaveArt must keep the depth it is given and not pick the smallest that fits: the 1 x 1 art
    // has one entry and still takes 4 bits. PngMaxSide, once as width and once as height, is the
    // largest side that must load.
    const ArtImage arts[] = {
        PatternArt(7, 3, 1, 2),  PatternArt(6, 5, 2, 3),  PatternArt(3, 4, 4, 16),
        PatternArt(1, 1, 4, 1),  PatternArt(31, 9, 8, 256), PatternArt(PngMaxSide, 2, 8, 200),
        PatternArt(3, PngMaxSide, 1, 2),
    };
    for (const ArtImage& art : arts) {
        SCOPED_TRACE(std::to_string(art.Width) + " x " + std::to_string(art.Height) + " at "
                     + std::to_string(art.BitDepth));
        // Entry 16 lies past the table of the arts with few entries; its flag must not disturb
        // them.
        const std::vector<std::uint8_t> png = SaveArt(art, DistinctColours({0, 16}));
        EXPECT_EQ(png[BitDepthAt], art.BitDepth);
        const ArtRead read = LoadArt(png);
        EXPECT_EQ(read.Problem, "");
        EXPECT_EQ(read.Art, art);
    }
}

// Every pixel, as another reader draws the file, is the colour of its
// index, transparent where the index is.
TEST(SaveArt, EachPixelShowsItsIndexsColour)
{
    const ArtImage art = PatternArt(9, 7, 8, 40);
    const ArtColourTable colours = DistinctColours({0, 16, 32});
    const std::vector<std::uint8_t> png = SaveArt(art, colours);
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_memory(&image, png.data(), png.size()));
    // Set after the header is read, because that call fills in the file's own format. The buffer
    // size and the conversion below both follow from this value.
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr));
    for (int y = 0; y < art.Height; ++y)
        for (int x = 0; x < art.Width; ++x) {
            SCOPED_TRACE(std::to_string(x) + ", " + std::to_string(y));
            const ArtColour& colour = colours[art.IndexAt(x, y)];
            const std::uint8_t* pixel = pixels.data() + 4 * (y * art.Width + x);
            EXPECT_EQ(pixel[3], colour.Transparent ? 0 : 255);
            // The colour under a fully transparent pixel does not show, so only its alpha is
            // checked.
            if (!colour.Transparent) {
                EXPECT_EQ(PackColour(pixel[0], pixel[1], pixel[2]), colour.Colour);
            }
        }
}

TEST(SaveArt, ItsTableCoversTheFilesEntriesAndEveryIndexUsed)
{
    // The table holds the larger of TableSize and the highest index used plus one, but no more
    // than the depth can address: index 20 makes 16 entries 21, and 40 entries at 4 bits become
    // 16. tRNS has one byte an entry up to the last transparent one, so 0 and 16 need 17 bytes,
    // and no transparent entry means no chunk.
    const struct {
        const char* What;
        ArtImage Art;
        std::initializer_list<int> Transparent;
        std::uint32_t Entries;
        std::optional<std::uint32_t> AlphaEntries;  // none: no tRNS chunk
    } cases[] = {
        {"the file's 200 entries, 3 used", PatternArt(2, 2, 8, 200), {0}, 200, 1},
        {"16 entries, index 20 used", [] {
             ArtImage art = PatternArt(4, 4, 8, 16);
             art.Indices[5] = 20;
             return art;
         }(),
         {0, 16}, 21, 17},
        {"a 4-bit table capped at 16", [] {
             ArtImage art = PatternArt(4, 4, 4, 16);
             art.TableSize = 40;
             return art;
         }(),
         {0}, 16, 1},
        {"no table size", [] {
             ArtImage art = PatternArt(3, 3, 2, 3);
             // With no size given, the indices alone decide: the pattern reaches 2, so 3 entries
             // are written.
             art.TableSize = 0;
             return art;
         }(),
         {}, 3, std::nullopt},
        {"transparent past the used ones", PatternArt(3, 3, 8, 20), {0, 16, 19}, 20, 20},
        {"every entry opaque", PatternArt(5, 1, 1, 2), {}, 2, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        const ArtColourTable colours = DistinctColours(c.Transparent);
        const std::vector<std::uint8_t> png = SaveArt(c.Art, colours);
        EXPECT_EQ(ChunkLength(png, "PLTE"), 3 * c.Entries);
        EXPECT_EQ(ChunkLength(png, "tRNS"), c.AlphaEntries);

        // The palette reader reads the colours up to the highest index used
        // that is not transparent.
        const ColourListRead palette = LoadPngColours(png);
        EXPECT_EQ(palette.Problem, "");
        // An empty list would let the loop below pass without comparing anything.
        ASSERT_FALSE(palette.Colours.empty());
        for (std::size_t k = 0; k < palette.Colours.size(); ++k) {
            // Transparent entries below the last colour are compared too, so PLTE must hold their
            // real colours.
            const ColourValue colour = colours[k].Colour;
            EXPECT_EQ(palette.Colours[k], (Rgb{static_cast<std::uint8_t>(RedOf(colour)),
                                               static_cast<std::uint8_t>(GreenOf(colour)),
                                               static_cast<std::uint8_t>(BlueOf(colour))}));
        }
    }
}

TEST(ReadArtFile, ReadsAFileAndRefusesWhatEveryReadRefuses)
{
    const TempFolder folder;
    const ArtImage art = PatternArt(5, 2, 4, 11);
    const ArtRead read = ReadArtFile(folder.Write("sprite.png", SaveArt(art, DistinctColours())));
    EXPECT_EQ(read.Problem, "");
    EXPECT_EQ(read.Art, art);

    const std::string large = folder.Write("large.png", SaveArt(art, DistinctColours()));
    // One byte over the limit: 16 << 20 is 16777216. The file still begins as a valid PNG, so its
    // size alone is the reason for the refusal.
    std::filesystem::resize_file(large, (std::uint64_t{16} << 20) + 1);
    const std::string cut = folder.Write("cut.png", FixtureBytes("truncated.png"));
    std::filesystem::create_directory(folder.Path / "folder.png");
    // Where the path leads to no readable file, Failure says it all and Problem stays empty; the
    // other two cases explain themselves in Problem.
    const struct {
        std::string Path;
        ImportFailure Failure;
        std::string Problem;
    } cases[] = {
        {(folder.Path / "missing.png").string(), ImportFailure::FileNotFound, ""},
        {(folder.Path / "folder.png").string(), ImportFailure::NotARegularFile, ""},
        {large, ImportFailure::FileTooLarge, "16777217 bytes, more than the 16 MiB that a PNG image may take"},
        {cut, ImportFailure::MalformedPngFile, "PNG: the file ends early, at byte 107"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Path);
        const ArtRead refused = ReadArtFile(c.Path);
        EXPECT_EQ(refused.Failure, c.Failure);
        EXPECT_EQ(refused.Problem, c.Problem);
        EXPECT_TRUE(refused.Art.Indices.empty());
    }
}

}  // namespace
