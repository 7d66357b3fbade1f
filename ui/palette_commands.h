#pragma once

#include <QObject>
#include <QPoint>
#include <QString>

#include <array>
#include <functional>
#include <optional>

class ArtCommands;
class Form1;
class PaletteEditor;
class PaletteFileCommands;
class PaletteStrip;
class QAction;
class QContextMenuEvent;
class QDropEvent;
class QKeyEvent;
class QKeySequence;
class QLineEdit;
class QMenu;
class QMouseEvent;
class QPlainTextEdit;
class QScrollBar;
class TypedWordField;

// The window's controls that the commands act on or watch.
struct CommandControls {
    QLineEdit* Text1;       // the bit string
    QLineEdit* Text2;       // the colour word
    QPlainTextEdit* Text3;  // the listing
    PaletteStrip* Strip;
    std::array<QScrollBar*, 3> Sliders;
};

// The window's commands beyond its controls' own events: undo and redo,
// entry of a typed word, copy, paste and moves on the strip, the listing
// copied for a source, the choice of a palette of the bank and its moves,
// additions and removals, the palette's file, the art shown in its colours, and the context menu that
// lists them. Their keys work from every control; the strip's own (copy, paste,
// move) only on the strip.
class PaletteCommands : public QObject {
    Q_OBJECT

public:
    PaletteCommands(Form1& window, PaletteEditor& editor, const CommandControls& controls);
    ~PaletteCommands() override;

    void Undo();
    void Redo();
    void CopyWord();
    // The listing as a save writes it, each line indented, for a source.
    void CopyListingForSource();
    void Paste();
    void Move(int offset);
    // The palette before or after the current one, offset -1 or 1.
    void ChoosePalette(int offset);
    // Swaps the current palette with its neighbour, offset -1 or 1.
    void MovePalette(int offset);
    // In a document saved whole; refused with a message in a source, whose
    // palettes stand where the file has them.
    void AddPalette();
    void RemovePalette();
    // Fills the entries strictly between the ends of the strip's range with
    // the ramp between them; the range stays.
    void Ramp();
    // Asks for a fade of the current palette and adds its steps after it;
    // in a source, writes the palette and its steps to a file through
    // Export's dialog instead.
    void Fade();
    // The window's colours as the hardware shows them, and in its shadow
    // mode; Shadow counts only with the hardware's light.
    void SetHardwareLight(bool on);
    void SetShadow(bool on);

    PaletteFileCommands& Files() { return *FileCommands; }
    ArtCommands& Art() { return *ArtFiles; }

    // The context menu, at a point of the screen; it deletes itself once closed.
    QMenu* OpenMenu(QPoint globalPosition);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Where a command stands in the menu: right below the one before it, or
    // below a separator, first of a group.
    enum class MenuPlace { InGroup, AfterSeparator };
    struct Command {
        QString Text;
        QList<QKeySequence> Keys;
        std::function<void()> Run;
        std::function<bool()> Applies;
        MenuPlace Place = MenuPlace::InGroup;
        // Whether a checkable entry is checked; none for the others.
        std::function<bool()> Checked = nullptr;
    };
    void CreateActions();
    QAction* AddAction(QWidget* owner, const Command& command, Qt::ShortcutContext context);
    bool FilterFieldShortcut(QObject* field, QEvent* event);
    // What eventFilter does with each kind of event: true when it ends there.
    bool RedoOnCtrlY(QObject* field, QKeyEvent* key);
    bool OpenRequestedMenu(QObject* watched, QContextMenuEvent* request);
    void NoteRightClick(QObject* watched, QMouseEvent* release);
    bool AcceptFileDrag(QDropEvent* drag);
    bool OpenDroppedFile(QDropEvent* drop);
    bool KeepsWindowOpen(QObject* watched, QEvent* close);
    // The field whose own undo or redo the keys reach, if any: the focused
    // word field while it holds typing.
    QLineEdit* FieldWithTyping(bool redo = false) const;
    void AfterChange();
    bool ClipboardHoldsText() const;
    // Whether the number and places of the palettes are the file's; if so,
    // says so, naming the change refused: "added to".
    bool RefusedInASource(const char* change);
    bool InASource() const;
    // The light that Hardware light and Shadow choose together.
    void ApplyLight();

    Form1& Window;
    PaletteEditor& Editor;
    QLineEdit* Text1;
    QLineEdit* Text2;
    QPlainTextEdit* Text3;
    PaletteStrip* Strip;
    TypedWordField* BitField;
    TypedWordField* WordField;
    PaletteFileCommands* FileCommands;
    ArtCommands* ArtFiles;
    std::vector<Command> MenuCommands;  // the menu's entries, top down
    std::vector<QKeySequence> WindowKeys;  // the keys that reach the window from the fields
    std::optional<QPoint> MenuAfterRelease;
    bool HardwareLight = false;
    bool Shadow = false;
};
