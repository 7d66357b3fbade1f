#pragma once

// Where the palette strip draws entry i, in the strip's pixels from its
// top-left corner. Swatches stand 32 pixels apart; each spans 31 pixels
// wide (both corners inclusive), so the 16 of them cover x = 0 to 510.
constexpr int SwatchPitch = 32;
constexpr int StripSpan = 16 * SwatchPitch;  // a release at x >= 512 selects nothing

struct SwatchRect {
    int Left, Top, Right, Bottom;
    friend bool operator==(const SwatchRect&, const SwatchRect&) = default;
};

constexpr SwatchRect SwatchRectOf(int index)
{
    return {SwatchPitch * index, 0, SwatchPitch * index + 30, 32};
}

struct TextPosition {
    int X, Y;
    friend bool operator==(const TextPosition&, const TextPosition&) = default;
};

// Top-left corner of entry i's index digit.
constexpr TextPosition DigitPositionOf(int index)
{
    return {SwatchPitch * index + 12, 9};
}
