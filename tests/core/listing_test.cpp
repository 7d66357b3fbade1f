/*
 * Checks the text that lists a palette as four lines of four words, both through the editor's
 * listing control and by calling BuildListing directly.
 */
#include "core/listing.h"

#include <string>

#include <gtest/gtest.h>

#include "tests/core/editor_fixture.h"

namespace {

using ListingTest = EditorFixture;

TEST_F(ListingTest, StartUpListsFourBlackLines)
{
    EXPECT_EQ(Controls.Listing,
              "dc.w $0000,$0000,$0000,$0000\r\n"
              "dc.w $0000,$0000,$0000,$0000\r\n"
              "dc.w $0000,$0000,$0000,$0000\r\n"
              "dc.w $0000,$0000,$0000,$0000");
    // Four lines of 28 characters and three line ends of two: 112 + 6. Nothing follows the last
    // line.
    EXPECT_EQ(Controls.Listing.size(), 118u);
}

TEST_F(ListingTest, PlacesEachEntryInItsSlot)
{
    Controls.SetSliderValue(Channel::Red, 31);  // entry 0
    Select(7);
    // Blue 31 splits into bit 12 and the lowest digit, 15, hence $100F at the end of the second
    // line.
    Controls.SetSliderValue(Channel::Blue, 31);
    Select(15);
    Controls.SetDarkChecked(true);

    EXPECT_EQ(Controls.Listing,
              "dc.w $4F00,$0000,$0000,$0000\r\n"
              "dc.w $0000,$0000,$0000,$100F\r\n"
              "dc.w $0000,$0000,$0000,$0000\r\n"
              "dc.w $0000,$0000,$0000,$8000");
}

TEST(BuildListing, CopiesWordTextsOfAnyLengthUnchanged)
{
    Palette pals;
    for (int i = 0; i < PalCount; ++i)
        pals[static_cast<std::size_t>(i)].WordText = std::to_string(i);
    // An empty text keeps its commas, so the entries after it stay in their places.
    pals[5].WordText = "";

    EXPECT_EQ(BuildListing(pals),
              "dc.w 0,1,2,3\r\n"
              "dc.w 4,,6,7\r\n"
              "dc.w 8,9,10,11\r\n"
              "dc.w 12,13,14,15");
}

}  // namespace
