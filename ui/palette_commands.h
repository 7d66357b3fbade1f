#pragma once

#include <QObject>
#include <QPoint>
#include <QString>

#include <functional>
#include <optional>

class Form1;
class PaletteEditor;
class PaletteFileCommands;
class PaletteStrip;
class QAction;
class QKeySequence;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class TypedWordField;

// The window's commands beyond its controls' own events: undo and redo,
// entry of a typed word, copy, paste and moves on the strip, the listing
// copied for a source, the palette's file, and the context menu that lists
// them. Their keys work from every control; the strip's own (copy, paste,
// move) only on the strip.
class PaletteCommands : public QObject {
    Q_OBJECT

public:
    PaletteCommands(Form1& window, PaletteEditor& editor);
    ~PaletteCommands() override;

    void Undo();
    void Redo();
    void CopyWord();
    // The listing as a save writes it, each line indented, for a source.
    void CopyListingForSource();
    void Paste();
    void Move(int offset);

    PaletteFileCommands& Files() { return *FileCommands; }

    // The context menu, at a point of the screen; it deletes itself once closed.
    QMenu* OpenMenu(QPoint globalPosition);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Command {
        QString Text;
        QList<QKeySequence> Keys;
        std::function<void()> Run;
        std::function<bool()> Applies;
    };
    void CreateActions();
    QAction* AddAction(QWidget* owner, const Command& command, Qt::ShortcutContext context);
    bool FilterFieldShortcut(QObject* field, QEvent* event);
    // The field whose own undo or redo the keys reach, if any: the focused
    // word field while it holds typing.
    QLineEdit* FieldWithTyping(bool redo = false) const;
    void AfterChange();
    bool ClipboardHoldsText() const;

    Form1& Window;
    PaletteEditor& Editor;
    QLineEdit* Text1;
    QLineEdit* Text2;
    QPlainTextEdit* Text3;
    PaletteStrip* Strip;
    TypedWordField* BitField;
    TypedWordField* WordField;
    PaletteFileCommands* FileCommands;
    std::vector<std::vector<Command>> MenuCommands;  // the menu's groups, between separators
    std::vector<QKeySequence> WindowKeys;  // the keys that reach the window from the fields
    std::optional<QPoint> MenuAfterRelease;
};
