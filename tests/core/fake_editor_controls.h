#pragma once

#include <array>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/editor_controls.h"
#include "core/strip_layout.h"

class PaletteEditor;

// Behaves like the window: holds each control's value, runs the editor's
// Calc when a slider or the check box changes, keeps what was drawn on the
// strip since it was last cleared, and keeps the bank's image as calls
// leave it.
class FakeEditorControls : public EditorControls {
public:
    struct Swatch {
        SwatchRect Rect;
        ColourValue Colour;
        friend bool operator==(const Swatch&, const Swatch&) = default;
    };
    struct Digit {
        std::string Text;
        TextPosition Position;
        bool Bold;
        friend bool operator==(const Digit&, const Digit&) = default;
    };
    struct BankRows {
        int Count, Current;
        friend bool operator==(const BankRows&, const BankRows&) = default;
        friend std::ostream& operator<<(std::ostream& out, const BankRows& rows)
        {
            return out << rows.Count << " rows, current " << rows.Current;
        }
    };
    struct BankSwatch {
        int Palette, Entry;
        ColourValue Colour;
        friend bool operator==(const BankSwatch&, const BankSwatch&) = default;
        friend std::ostream& operator<<(std::ostream& out, const BankSwatch& swatch)
        {
            return out << "palette " << swatch.Palette << " entry " << swatch.Entry << " colour " << swatch.Colour;
        }
    };
    using BankRow = std::array<ColourValue, 16>;
    // The colour of a swatch in a row that no call has drawn yet.
    static constexpr ColourValue Undrawn = 0xFFFFFFFF;
    struct DialogRequest {
        std::string Title;
        std::vector<FileFilter> Filters;
    };
    struct Message {
        std::string Text;
        MessageIcon Icon;
        std::string Detail;  // empty for a message without one
    };

    // Set once the editor exists; changes of the sliders and the check box run its Calc.
    PaletteEditor* Editor = nullptr;

    int Sliders[3] = {0, 0, 0};
    bool Dark = false;
    std::string Levels[3] = {"1", "1", "1"};
    ColourValue Preview = 0;
    std::string Bits;
    std::string Word;
    std::string Listing;

    std::vector<Swatch> Swatches;
    std::vector<Digit> Digits;
    int StripClears = 0;

    // Every call for the bank, in order; tests clear them.
    std::vector<BankRows> BankRowCalls;
    std::vector<BankSwatch> BankSwatchCalls;
    // The bank as the calls draw it: a row for each palette, and the current one.
    std::vector<BankRow> BankImage;
    int CurrentRow = -1;

    // StoreEdits as the editor had it at each change notification.
    std::vector<bool> StoreEditsAtChange;

    // What the next file dialog answers; nothing means cancelled.
    std::optional<std::string> ChosenFile;
    std::vector<DialogRequest> Dialogs;
    std::vector<Message> Messages;

    int ChangeNotifications() const { return static_cast<int>(StoreEditsAtChange.size()); }

    int SliderValue(Channel channel) const override;
    void SetSliderValue(Channel channel, int value) override;
    bool DarkChecked() const override;
    void SetDarkChecked(bool checked) override;
    void SetLevelText(Channel channel, const std::string& text) override;
    ColourValue PreviewColour() const override;
    void SetPreviewColour(ColourValue colour) override;
    std::string BitText() const override;
    void SetBitText(const std::string& text) override;
    std::string WordText() const override;
    void SetWordText(const std::string& text) override;
    std::string ListingText() const override;
    void SetListingText(const std::string& text) override;
    void ClearStrip() override;
    void FillStripRect(int left, int top, int right, int bottom, ColourValue colour) override;
    void SetStripBold(bool bold) override;
    void SetStripTextPosition(int x, int y) override;
    void PrintStripText(const std::string& text) override;
    void SetBankRows(int count, int current) override;
    void DrawBankSwatch(int palette, int entry, ColourValue colour) override;
    std::optional<std::string> AskFileToOpen(const std::string& title,
                                             const std::vector<FileFilter>& filters) override;
    void ShowMessage(const std::string& text, MessageIcon icon) override;
    void ShowDetailedMessage(const std::string& text, const std::string& detail, MessageIcon icon) override;

private:
    void Changed();

    bool StripBold = false;
    TextPosition StripTextPosition{0, 0};
};
