#pragma once

#include <QMetaObject>
#include <QWidget>

#include <memory>
#include <vector>

#include "core/editor_controls.h"
#include "core/palette_editor.h"
#include "ui/twip_layout.h"

class AboutText;
class BankView;
class ClickableLabel;
class ColourBox;
class PaletteCommands;
class PaletteStrip;
class ValueSlider;
class WrappingCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The program's one window. It owns the editor, is its EditorControls and
// forwards the controls' events to it.
class Form1 : public QWidget, public EditorControls {
    Q_OBJECT

public:
    explicit Form1(QWidget* parent = nullptr);
    ~Form1() override;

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
    std::optional<std::string> AskFileToOpen(const std::string& title,
                                             const std::vector<FileFilter>& filters) override;
    void ShowMessage(const std::string& text, MessageIcon icon) override;
    void ShowDetailedMessage(const std::string& text, const std::string& detail, MessageIcon icon) override;
    void StepRecorded() override { emit StepEnded(); }
    void SetBankRows(int count, int current) override;
    void DrawBankSwatch(int palette, int entry, ColourValue colour) override;

    // A document opened: its palettes, palette 0 and entry 0 selected, with
    // nothing to undo past it, and the labels that name its palettes. The
    // bank shows when it holds more than one palette, and not otherwise.
    // False, changing nothing, for a bank of no palette or of more than 256.
    bool OpenDocument(const PaletteBank& bank, const std::vector<std::string>& labels);
    // Chooses the palette offset palettes away from the current one (-1 or
    // 1), keeping the selected entry; false at either end.
    bool ChooseNeighbour(int offset);

    // Tells the strip which entry the editor has selected, and every word.
    void ShowSelection();

    // How the window draws colours: the preview box, the strip and the bank
    // in the preview colours, or as the hardware shows the words. Off, the
    // preview's light, at start; only the drawing changes.
    Light ShownLight() const { return Editor.GetLight(); }
    void SetLight(Light light);
    PaletteCommands& Commands() { return *WindowCommands; }
    // The label the bank shows for palette, if any.
    QString PaletteLabel(int palette) const;

signals:
    // A change of the palette has been recorded for undo.
    void StepEnded();
    // The window now draws its colours in light.
    void LightChanged(Light light);
    // An entry's colour, the number of palettes or the current one changed:
    // whatever draws the bank's colours elsewhere draws them again.
    void ColoursChanged();

private:
    // Names the control and puts it at its place in the layout.
    template <class Control>
    Control* Place(Control* control, const char* name, int left, int top, int width, int height);
    void CreateControls();
    void NameControls();
    void ConnectEvents();
    // Once shown, the bank stays until the next open, so that the window
    // never resizes under an edit or an undo.
    void ShowBank(bool shown);
    ValueSlider* SliderOf(Channel channel) const;
    QLabel* LevelLabelOf(Channel channel) const;

    ValueSlider* ScRed;
    ValueSlider* ScGreen;
    ValueSlider* ScBlue;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* LbRouge;
    QLabel* LbVert;
    ClickableLabel* LbBleu;
    ColourBox* Picture1;
    WrappingCheckBox* Check1;
    QLineEdit* Text1;
    QLineEdit* Text2;
    QPlainTextEdit* Text3;
    AboutText* Text4;
    QPushButton* Command1;
    PaletteStrip* Picture2;
    // To the right of the controls above, shown for a bank of palettes.
    BankView* Bank;

    TwipLayout Layout{*this, QSize(7965, 3270)};
    PaletteEditor Editor{*this};
    // Goes before the editor, which its commands reach.
    std::unique_ptr<PaletteCommands> WindowCommands;
    // Everything through which the controls reach the editor; cut before
    // the editor goes, as the controls outlive it.
    std::vector<QMetaObject::Connection> EditorConnections;
};
