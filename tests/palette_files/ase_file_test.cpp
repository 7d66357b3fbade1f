/*
 * Checks the reader of ASE colour files against fixtures and against files built here byte by
 * byte. Ase puts a header before blocks made by Block, whose bodies come from NameBytes and
 * ColourBody, so a case can break one part and leave the rest well formed. A file that is read
 * gives its colours in order and an empty Problem; a refused one gives no colours and a Problem
 * that starts with the byte where it lies. Those offsets follow from the sizes of the parts built
 * here, so a change to a builder shifts them.
 */
#include "palette_files/ase_file.h"

#include <bit>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/palette_files/fixture_bytes.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// The format stores its numbers high byte first. Bits above the low 16 are dropped, which
// AppendU32 relies on only after splitting its value.
void AppendU16(Bytes& bytes, unsigned value)
{
    bytes.push_back(static_cast<std::uint8_t>(value >> 8));
    bytes.push_back(static_cast<std::uint8_t>(value));
}

void AppendU32(Bytes& bytes, std::uint32_t value)
{
    AppendU16(bytes, value >> 16);
    AppendU16(bytes, value & 0xFFFF);
}

// A name as the blocks hold it: its length with the final 0, then UTF-16BE.
Bytes NameBytes(const std::u16string& name)
{
    Bytes bytes;
    // The length counts UTF-16 units, not characters, so U+1F600 counts as 2. An empty name still
    // has length 1, for the final 0.
    AppendU16(bytes, static_cast<unsigned>(name.size() + 1));
    for (const char16_t unit : name + u'\0')
        AppendU16(bytes, unit);
    return bytes;
}

Bytes Block(unsigned type, const Bytes& body)
{
    Bytes bytes;
    AppendU16(bytes, type);
    // The length covers the body alone, not the 6 bytes of type and length before it. A block with
    // an empty body is therefore 6 bytes long.
    AppendU32(bytes, static_cast<std::uint32_t>(body.size()));
    bytes.insert(bytes.end(), body.begin(), body.end());
    return bytes;
}

Bytes ColourBody(const std::u16string& name, const char* model, const std::vector<float>& values)
{
    Bytes body = NameBytes(name);
    // Exactly four bytes are copied, without a terminator, so model must point to at least four.
    // This lets a case put a 0 byte inside the model.
    body.insert(body.end(), model, model + 4);
    // The bits of each float go in as they are, so NaN, infinities and -0.0 reach the reader
    // unchanged.
    for (const float value : values)
        AppendU32(body, std::bit_cast<std::uint32_t>(value));
    AppendU16(body, 2);
    return body;
}

Bytes Colour(const std::u16string& name, const char* model, const std::vector<float>& values)
{
    return Block(0x0001, ColourBody(name, model, values));
}

// The block is 30 bytes: 6 of type and length, 6 of name, 4 of model, 12 of values and 2 at the
// end. After the 12-byte header, a second block starts at byte 42.
Bytes Rgbf(float red, float green, float blue) { return Colour(u"c", "RGB ", {red, green, blue}); }

Bytes Ase(const std::vector<Bytes>& blocks, std::optional<std::uint32_t> count = std::nullopt,
          unsigned major = 1, unsigned minor = 0)
{
    Bytes bytes = {'A', 'S', 'E', 'F'};
    AppendU16(bytes, major);
    AppendU16(bytes, minor);
    // Without a count given, the header tells the truth. A given count replaces it while the
    // blocks stay the same, for the cases where the two disagree.
    AppendU32(bytes, count.value_or(static_cast<std::uint32_t>(blocks.size())));
    for (const Bytes& block : blocks)
        bytes.insert(bytes.end(), block.begin(), block.end());
    return bytes;
}

TEST(LoadAseColours, ReadsTheFixtures)
{
    const struct {
        const char* File;
        std::vector<Rgb> Expected;
    } cases[] = {
        {"greenville_rgb_gray.ase", {{0, 255, 34}, {128, 128, 128}}},
        {"sweetie16_grouped.ase", Sweetie16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.File);
        const Bytes bytes = FixtureBytes(c.File);
        // Stops here if the fixture gave no bytes, which would otherwise show up as a misleading
        // signature problem.
        ASSERT_FALSE(bytes.empty());
        const ColourListRead read = LoadAseColours(bytes);
        EXPECT_EQ(read.Problem, "");
        EXPECT_EQ(read.Colours, c.Expected);
    }
}

TEST(LoadAseColours, RefusesTheBrokenFixturesSayingWhatAndWhere)
{
    // The last block but one starts at byte 672 and is 6 + 36 bytes long, up to 714. Cut at 680,
    // the file holds only 2 bytes of its body. The 6 bytes left over at 714 are just the size of a
    // block without a body.
    const struct {
        const char* File;
        std::string Expected;
    } cases[] = {
        {"greenville_cmyk.ase",
         "byte 68: the colour \"Greenville CMYK\" is CMYK; only RGB and Gray colours can be read"},
        {"pantone_lab.ase", "byte 68: the colour \"PANTONE 802 C\" is LAB; only RGB and Gray colours can be read"},
        {"sweetie16_truncated.ase",
         "byte 672: the block's length, 36 bytes, runs past the end of the file at byte 680"},
        {"sweetie16_count_high.ase", "byte 720: the file ends before block 19 of the 19 that its count gives"},
        {"sweetie16_count_low.ase", "byte 714: 6 more bytes after the 17 blocks that the count gives"},
        {"wrong_signature.ase", "byte 0: expected the signature ASEF"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.File);
        const Bytes bytes = FixtureBytes(c.File);
        ASSERT_FALSE(bytes.empty());
        const ColourListRead read = LoadAseColours(bytes);
        EXPECT_EQ(read.Problem, c.Expected);
        EXPECT_TRUE(read.Colours.empty());
    }
}

TEST(LoadAseColours, ScalesRoundsAndClampsValues)
{
    constexpr float infinity = std::numeric_limits<float>::infinity();
    const struct {
        const char* Name;
        Bytes Block;
        Rgb Expected;
    } cases[] = {
        {"ends and middle", Rgbf(0.0F, 1.0F, 0.5F), {0, 255, 128}},
        {"rounds to nearest", Rgbf(0.0019F, 0.0021F, 0.998F), {0, 1, 254}},
        {"outside 0-1", Rgbf(-0.5F, 1.5F, -0.0F), {0, 255, 0}},
        {"infinities", Rgbf(infinity, -infinity, 200.0F), {255, 0, 255}},
        {"gray", Colour(u"g", "Gray", {0.2F}), {51, 51, 51}},
        {"unnamed", Colour(u"", "RGB ", {0.2F, 0.4F, 0.6F}), {51, 102, 153}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const ColourListRead read = LoadAseColours(Ase({c.Block}));
        EXPECT_EQ(read.Problem, "");
        EXPECT_EQ(read.Colours, std::vector<Rgb>{c.Expected});
    }
}

TEST(LoadAseColours, ReadsColoursInsideAndAroundGroupsInOrder)
{
    // Group blocks count in the header's block count but give no colour. The second group is
    // empty, to show that a start followed at once by an end is accepted.
    const Bytes groupStart = Block(0xC001, NameBytes(u"Group"));
    const Bytes groupEnd = Block(0xC002, {});
    const ColourListRead read = LoadAseColours(Ase({Rgbf(0, 0, 1), groupStart, Rgbf(0, 1, 0), groupEnd,
                                                    groupStart, groupEnd, Rgbf(1, 0, 0)}));
    EXPECT_EQ(read.Problem, "");
    EXPECT_EQ(read.Colours, (std::vector<Rgb>{{0, 0, 255}, {0, 255, 0}, {255, 0, 0}}));
}

// A block's body whose name claims more units than the body holds.
Bytes LongNameBlock(unsigned type, std::size_t bodySize)
{
    Bytes body = NameBytes(u"abc");
    // The whole name takes 10 bytes: 2 of length and 4 units of 2. Sizes 5 and 7 cut it inside its
    // units; 10 keeps it whole and leaves nothing for the model.
    body.resize(bodySize);
    return Block(type, body);
}

TEST(LoadAseColours, RefusesMalformedFilesSayingWhatAndWhere)
{
    const Bytes good = Rgbf(0, 0, 0);
    Bytes shortValues = ColourBody(u"c", "RGB ", {0.1F, 0.2F, 0.3F});
    // Takes away the 2 bytes after the values and 1 byte of the last value, so that the block's
    // length is true but its third float is incomplete.
    shortValues.resize(shortValues.size() - 3);
    // Offsets point at the part at fault where it can be named, else at the start of its block. In
    // the NaN case the second block starts at 42, its values at 58, and the green one at 62.
    const struct {
        const char* Name;
        Bytes File;
        std::string Expected;
    } cases[] = {
        {"empty", {}, "byte 0: expected the signature ASEF"},
        {"header cut short", Bytes{'A', 'S', 'E', 'F', 0, 1, 0}, "byte 7: the file ends inside its header"},
        {"version 2.0", Ase({good}, std::nullopt, 2, 0), "byte 4: version 2.0; only version 1.0 is read"},
        {"version 1.1", Ase({good}, std::nullopt, 1, 1), "byte 4: version 1.1; only version 1.0 is read"},
        {"huge count", Ase({good}, 0xFFFFFFFF),
         "byte 8: the block count, 4294967295, is more than the 42 bytes of the file can hold"},
        {"blocks but count 0", Ase({good}, 0), "byte 12: 30 more bytes after the 0 blocks that the count gives"},
        {"unknown block type", Ase({good, Block(0x0002, {})}), "byte 42: unknown block type 0x0002"},
        {"unknown model", Ase({Colour(u"Hue", "HSB ", {0, 0, 0})}),
         "byte 28: unknown colour model \"HSB \" of the colour \"Hue\""},
        {"unprintable model", Ase({Colour(u"x", std::string("R\0\"\xFF", 4).c_str(), {0, 0, 0})}),
         "byte 24: unknown colour model \"R\\x00\\x22\\xFF\" of the colour \"x\""},
        {"not a number", Ase({good, Rgbf(0, std::numeric_limits<float>::quiet_NaN(), 0)}),
         "byte 62: a value of the colour \"c\" is not a number"},
        {"name past the block", Ase({LongNameBlock(0x0001, 5)}),
         "byte 12: the colour block ends inside its name"},
        {"no model", Ase({LongNameBlock(0x0001, 10)}), "byte 12: the colour block ends inside its colour model"},
        {"values past the block", Ase({Block(0x0001, shortValues)}),
         "byte 12: the colour block ends inside its values"},
        {"group name past the block", Ase({LongNameBlock(0xC001, 7)}),
         "byte 12: the group block ends inside its name"},
        {"CMYK with a name beyond ASCII", Ase({good, Colour(u"Gr\u00fcn \U0001F600", "CMYK", {0, 0, 0, 0})}),
         "byte 42: the colour \"Gr\u00fcn \U0001F600\" is CMYK; only RGB and Gray colours can be read"},
        {"unpaired surrogate", Ase({Colour(u"a\xD800z", "LAB ", {0, 0, 0})}),
         "byte 12: the colour \"a\uFFFDz\" is LAB; only RGB and Gray colours can be read"},
        {"unnamed CMYK", Ase({Colour(u"", "CMYK", {0, 0, 0, 0})}),
         "byte 12: an unnamed colour is CMYK; only RGB and Gray colours can be read"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const ColourListRead read = LoadAseColours(c.File);
        EXPECT_EQ(read.Problem, c.Expected);
        EXPECT_TRUE(read.Colours.empty());
    }
}

// A quoted name is cut after 64 characters and marked with dots, so a file cannot make the message
// as long as its name.
TEST(LoadAseColours, QuotesAtMostTheStartOfALongName)
{
    const ColourListRead read = LoadAseColours(Ase({Colour(std::u16string(1000, u'n'), "CMYK", {0, 0, 0, 0})}));
    EXPECT_EQ(read.Problem, "byte 12: the colour \"" + std::string(64, 'n')
                                + "...\" is CMYK; only RGB and Gray colours can be read");
}

TEST(LoadAseColours, RefusesEveryTruncation)
{
    const Bytes bytes = FixtureBytes("sweetie16_grouped.ase");
    // Without bytes the loop below would not run once and the test would pass having checked
    // nothing.
    ASSERT_FALSE(bytes.empty());
    // Even a cut exactly between two blocks must be refused: the blocks left are whole, and only
    // the header's count shows that some are gone.
    for (std::size_t size = 0; size < bytes.size(); ++size) {
        SCOPED_TRACE("cut to " + std::to_string(size));
        const ColourListRead read = LoadAseColours(std::span(bytes).first(size));
        EXPECT_NE(read.Problem, "");
        EXPECT_TRUE(read.Colours.empty());
    }
}

}  // namespace
