#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/colour_word.h"

enum class Channel { Red, Green, Blue };

enum class MessageIcon { None, Warning };

// A file dialog's filter: the text shown and the pattern it matches.
struct FileFilter {
    std::string Description;  // "PAL files"
    std::string Pattern;      // "*.pal"
};

// Everything the editor reads from and sets on the window. Setting a slider
// or the check box to a different value must deliver the control's change
// synchronously, inside the set call, so that the editor's Calc runs there;
// setting the value it already has delivers nothing.
class EditorControls {
public:
    virtual ~EditorControls() = default;

    // The sliders ScRed, ScGreen, ScBlue, 0-31.
    virtual int SliderValue(Channel channel) const = 0;
    virtual void SetSliderValue(Channel channel, int value) = 0;

    // The dark-bit check box Check1.
    virtual bool DarkChecked() const = 0;
    virtual void SetDarkChecked(bool checked) = 0;

    // The level labels LbRouge, LbVert, LbBleu.
    virtual void SetLevelText(Channel channel, const std::string& text) = 0;

    // The preview box Picture1's background.
    virtual ColourValue PreviewColour() const = 0;
    virtual void SetPreviewColour(ColourValue colour) = 0;

    // The bit-string field Text1, the word field Text2, the listing field Text3.
    virtual std::string BitText() const = 0;
    virtual void SetBitText(const std::string& text) = 0;
    virtual std::string WordText() const = 0;
    virtual void SetWordText(const std::string& text) = 0;
    virtual std::string ListingText() const = 0;
    virtual void SetListingText(const std::string& text) = 0;

    // The palette strip Picture2, in its own pixels.
    virtual void ClearStrip() = 0;
    // Outline and inside in colour, both corners included.
    virtual void FillStripRect(int left, int top, int right, int bottom, ColourValue colour) = 0;
    virtual void SetStripBold(bool bold) = 0;
    // The top-left corner of the next printed text.
    virtual void SetStripTextPosition(int x, int y) = 0;
    virtual void PrintStripText(const std::string& text) = 0;

    // The bank: a row of 16 swatches for each palette, numbered from 0, in
    // the colours that the strip gives them. Both do nothing by default, for
    // a window without one.
    // The bank holds count palettes, and current is the current one; called
    // whenever either changes. A row keeps its swatches until they are drawn
    // again, and every swatch of a row that this adds is drawn before the
    // editor's operation ends.
    virtual void SetBankRows(int /*count*/, int /*current*/) {}
    // The swatch of entry in palette is now colour; called for changed
    // swatches only, so that a slider step redraws one.
    virtual void DrawBankSwatch(int /*palette*/, int /*entry*/, ColourValue /*colour*/) {}
    // A step of the history has just ended: whether the document differs
    // from its file may have changed, though the outputs were set inside
    // the step, before it was recorded.
    virtual void StepRecorded() {}

    // The file-open dialog, offering the filters with the first one chosen:
    // the chosen file's name, or nothing when cancelled.
    virtual std::optional<std::string> AskFileToOpen(const std::string& title,
                                                     const std::vector<FileFilter>& filters) = 0;

    // A modal message box with one OK button.
    virtual void ShowMessage(const std::string& text, MessageIcon icon) = 0;
    // The same with a second, informative text below text.
    virtual void ShowDetailedMessage(const std::string& text, const std::string& detail, MessageIcon icon) = 0;
};
