/*
 * Takes the place of the editor's window without any GUI: slider values are kept and read back,
 * the other outputs are dropped, and the remaining reads give fixed answers.
 */
#pragma once

#include <optional>
#include <string>

#include "core/editor_controls.h"

// A window that keeps the slider values, draws nothing and answers every
// file dialog with ChosenFile, so that a benchmark times the editor alone.
class NullControls : public EditorControls {
public:
    // Indexed by the number of the Channel, with no range check. Setting a value runs nothing of
    // the editor, so a benchmark calls Calc itself.
    int Sliders[3] = {0, 0, 0};
    std::optional<std::string> ChosenFile;

    int SliderValue(Channel channel) const override { return Sliders[static_cast<int>(channel)]; }
    void SetSliderValue(Channel channel, int value) override { Sliders[static_cast<int>(channel)] = value; }
    // Stays false whatever SetDarkChecked is given; a class whose box must keep its state
    // overrides both.
    bool DarkChecked() const override { return false; }
    void SetDarkChecked(bool) override {}
    void SetLevelText(Channel, const std::string&) override {}
    ColourValue PreviewColour() const override { return 0; }
    void SetPreviewColour(ColourValue) override {}
    // The same word as WordText gives: 0100 is the digit 4, and twelve zeros are the other three.
    std::string BitText() const override { return "0100000000000000"; }
    void SetBitText(const std::string&) override {}
    std::string WordText() const override { return "$4000"; }
    void SetWordText(const std::string&) override {}
    std::string ListingText() const override { return {}; }
    void SetListingText(const std::string&) override {}
    void ClearStrip() override {}
    void FillStripRect(int, int, int, int, ColourValue) override {}
    void SetStripBold(bool) override {}
    void SetStripTextPosition(int, int) override {}
    void PrintStripText(const std::string&) override {}
    std::optional<std::string> AskFileToOpen(const std::string&, const std::vector<FileFilter>&) override
    {
        return ChosenFile;
    }
    void ShowMessage(const std::string&, MessageIcon) override {}
    void ShowDetailedMessage(const std::string&, const std::string&, MessageIcon) override {}
};
