/*
 * Turns menu entries, shortcuts, right-clicks and dropped files into edits made through the editor
 * or calls to the file and art commands. CreateActions describes each action once as a Command;
 * the shortcut actions and the menu that OpenMenu builds both run the function held there. An edit
 * that reports a change ends in AfterChange, which brings the strip and the caption up to date.
 * Undo and redo go to a focused word field while it has typing of its own to step through, and to
 * the editor's history otherwise. One event filter serves the window, the strip and the three text
 * fields.
 */
#include "ui/palette_commands.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QUrl>

#include "core/colour_steps.h"
#include "core/palette_edits.h"
#include "core/word_entry.h"
#include "palette_files/palette_save.h"
#include "palette_files/paste_text.h"
#include "ui/art_commands.h"
#include "ui/fade_dialog.h"
#include "ui/file_name.h"
#include "ui/dropped_file.h"
#include "ui/form1.h"
#include "ui/palette_file_commands.h"
#include "ui/palette_strip.h"
#include "ui/typed_word_field.h"

namespace {

bool Matches(const QKeyEvent* key, const QList<QKeySequence>& keys)
{
    // The modifiers are part of the comparison, so Ctrl+Shift+Z is not taken for Ctrl+Z.
    const QKeySequence pressed(key->keyCombination());
    for (const QKeySequence& sequence : keys)
        if (sequence.matches(pressed) == QKeySequence::ExactMatch)
            return true;
    return false;
}

// Functions: the standard keys are known only once the application runs.
QList<QKeySequence> UndoKeys()
{
    // A standard key converted to one sequence gives the platform's primary binding alone, without
    // its alternatives.
    return {QKeySequence::Undo};
}

// Qt's Redo is Ctrl+Shift+Z alone on Linux; Ctrl+Y is the other one users know.
QList<QKeySequence> RedoKeys()
{
    return {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)};
}

}  // namespace

PaletteCommands::PaletteCommands(Form1& window, PaletteEditor& editor, const CommandControls& controls)
    : Window(window), Editor(editor), Text1(controls.Text1), Text2(controls.Text2), Text3(controls.Text3),
      Strip(controls.Strip), FileCommands(new PaletteFileCommands(window, editor, this)), ArtFiles(new ArtCommands(window, editor, this))
{
    // Shared by both word fields, whichever notation was typed: their readers come down to the
    // same 16-bit word. Unlike the commands below, it refreshes without asking whether the palette
    // changed.
    const auto enter = [this](std::uint16_t word) {
        EnterWord(Editor, word);
        AfterChange();
    };
    BitField = new TypedWordField(
        Text1, [](const std::string& text) { return ReadTypedBits(text); },
        QStringLiteral("type 16 binary digits, 0 or 1."), enter);
    WordField = new TypedWordField(
        Text2, [](const std::string& text) { return ReadTypedWord(text); },
        QStringLiteral("type $hhhh, hhhh, 0xhhhh, %binary or #rrggbb."), enter);
    // As children of this object both are deleted with it, and with them the enter callbacks that
    // capture it.
    BitField->setParent(this);
    WordField->setParent(this);
    CreateActions();

    // The filter sees an event before the watched control does. That order lets a file dropped on
    // a word field be opened instead of inserted as text, and lets the strip's right-click be
    // noted before the strip acts on it.
    for (QObject* watched : std::initializer_list<QObject*>{&Window, Strip, Text1, Text2, Text3})
        watched->installEventFilter(this);
    // A slider's own menu scrolls; the window's menu takes its place.
    for (QScrollBar* slider : controls.Sliders)
        slider->setContextMenuPolicy(Qt::NoContextMenu);
    Window.setAcceptDrops(true);

    // A right-click on the strip selects on release, then opens the menu;
    // this runs after the window's own handler of the release.
    connect(Strip, &PaletteStrip::Released, this, [this] {
        // NoteRightClick has stored the point by now, as the filter runs before the strip handles
        // the release. Taking and clearing it in one step makes one right-click open one menu; a
        // release with nothing noted opens none.
        if (const std::optional<QPoint> at = std::exchange(MenuAfterRelease, std::nullopt))
            OpenMenu(*at);
    });
    // Every change of the palette ends in a new listing, and a step of its
    // own once recorded, when the palette's state against its file is known.
    connect(Text3, &QPlainTextEdit::textChanged, this, [this] { FileCommands->UpdateCaption(); });
    connect(&Window, &Form1::StepEnded, this, [this] { FileCommands->UpdateCaption(); });
    FileCommands->UpdateCaption();
}

// Defined here, where QKeySequence, which the header only declares but holds in WindowKeys, is a
// complete type.
PaletteCommands::~PaletteCommands() = default;

// The Command objects are locals. The connections and MenuCommands keep copies of their functions,
// which is sound because these capture nothing but this, never another local.
void PaletteCommands::CreateActions()
{
    const auto always = [] { return true; };
    // Applies asks the same question as Undo and Redo do when they run, field first and history
    // second, so that the entry is enabled for the step that would really be taken.
    const Command undo{QStringLiteral("Undo"), UndoKeys(), [this] { Undo(); },
                       [this] { return FieldWithTyping() ? FieldWithTyping()->isUndoAvailable()
                                                         : Editor.GetHistory().CanUndo(); }};
    const Command redo{QStringLiteral("Redo"), RedoKeys(), [this] { Redo(); },
                       [this] { return FieldWithTyping(true) ? FieldWithTyping(true)->isRedoAvailable()
                                                         : Editor.GetHistory().CanRedo(); }};
    const Command copy{QStringLiteral("Copy word"), {QKeySequence::Copy}, [this] { CopyWord(); }, always,
                       MenuPlace::AfterSeparator};
    const Command paste{QStringLiteral("Paste"), {QKeySequence::Paste}, [this] { Paste(); },
                        [this] { return ClipboardHoldsText(); }};
    const Command copyListing{QStringLiteral("Copy listing for source"), {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C)},
                              [this] { CopyListingForSource(); }, always};
    const Command open{QStringLiteral("Open\u2026"), {QKeySequence::Open}, [this] { FileCommands->Open(); }, always,
                       MenuPlace::AfterSeparator};
    const Command openAs{QStringLiteral("Open As\u2026"), {}, [this] { FileCommands->OpenAs(); }, always};
    const Command save{QStringLiteral("Save"), {QKeySequence::Save}, [this] { FileCommands->Save(); }, always};
    const Command saveAs{QStringLiteral("Save As\u2026"), {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
                         [this] { FileCommands->SaveAs(); }, always};
    const Command exportAs{QStringLiteral("Export\u2026"), {QKeySequence(Qt::CTRL | Qt::Key_E)},
                           [this] { FileCommands->Export(); }, always};
    const Command openArt{QStringLiteral("Open Art\u2026"), {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O)},
                          [this] { ArtFiles->Open(); }, always, MenuPlace::AfterSeparator};
    // The two moves and the choice of a palette have keys but no entry in the menu: they are
    // absent from MenuCommands below.
    const Command moveLeft{QStringLiteral("Move left"), {QKeySequence(Qt::CTRL | Qt::Key_Left)},
                           [this] { Move(-1); }, always};
    const Command moveRight{QStringLiteral("Move right"), {QKeySequence(Qt::CTRL | Qt::Key_Right)},
                            [this] { Move(1); }, always};
    const Command previousPalette{QStringLiteral("Previous palette"), {QKeySequence(Qt::CTRL | Qt::Key_PageUp)},
                                  [this] { ChoosePalette(-1); }, always};
    const Command nextPalette{QStringLiteral("Next palette"), {QKeySequence(Qt::CTRL | Qt::Key_PageDown)},
                              [this] { ChoosePalette(1); }, always};
    const Command paletteUp{QStringLiteral("Move palette up"), {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Up)},
                            [this] { MovePalette(-1); }, [this] { return Editor.GetCurrentPalette() > 0; },
                            MenuPlace::AfterSeparator};
    // In a bank of four, palette 2 can move down, as 3 < 4, but palette 3 cannot, as 4 < 4 fails.
    const Command paletteDown{QStringLiteral("Move palette down"), {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Down)},
                              [this] { MovePalette(1); },
                              [this] { return Editor.GetCurrentPalette() + 1 < static_cast<int>(Editor.GetBank().size()); }};
    const Command addPalette{QStringLiteral("Add palette"), {}, [this] { AddPalette(); },
                             [this] { return Editor.GetBank().size() < MaxPaletteCount; }};
    const Command removePalette{QStringLiteral("Remove palette"), {}, [this] { RemovePalette(); },
                                [this] { return Editor.GetBank().size() > 1; }};
    // No keys: the ones other programs give them mean something else here.
    const Command ramp{QStringLiteral("Ramp"), {}, [this] { Ramp(); },
                       [this] {
                           const std::optional<PaletteStrip::EntryRange> range = Strip->Range();
                           // There must be an entry between the ends to fill: a range from 3 to 5
                           // differs by 2 and has entry 4, while 3 to 4 differs by 1 and has none.
                           return range && range->Last - range->First >= 2;
                       },
                       MenuPlace::AfterSeparator};
    const Command fade{QStringLiteral("Fade\u2026"), {}, [this] { Fade(); }, always};
    const Command hardwareLight{QStringLiteral("Hardware light"), {}, [this] { SetHardwareLight(!HardwareLight); },
                                always, MenuPlace::AfterSeparator, [this] { return HardwareLight; }};
    // Greyed while the hardware light is off, but its tick is kept, so turning that light on again
    // brings the shadow back with it.
    const Command shadow{QStringLiteral("Shadow"), {}, [this] { SetShadow(!Shadow); },
                         [this] { return HardwareLight; }, MenuPlace::InGroup, [this] { return Shadow; }};

    for (const Command* command : {&undo, &redo, &copyListing, &previousPalette, &nextPalette, &paletteUp,
                                   &paletteDown, &open, &save, &saveAs, &exportAs, &openArt}) {
        // The commands missing from both loops have no keys and are reached through the menu
        // alone. One that gains a key must be added to a loop, or the menu will show a key that
        // does nothing.
        AddAction(&Window, *command, Qt::WindowShortcut);
        // FilterFieldShortcut reads this list to let these keys past the text fields; a window
        // command left out of it could lose its key to the focused field.
        for (const QKeySequence& key : command->Keys)
            WindowKeys.push_back(key);
    }
    // Elsewhere Ctrl+C, Ctrl+V and Ctrl+arrows stay the controls' own.
    for (const Command* command : {&copy, &paste, &moveLeft, &moveRight})
        AddAction(Strip, *command, Qt::WidgetShortcut);
    // Separators come from each command's Place, not from this list, so a command marked
    // AfterSeparator has to stay first of its group when the order changes.
    MenuCommands = {undo,          redo,          copy,   copyListing, paste,    paletteUp, paletteDown,
                    addPalette,    removePalette, open,   openAs,      save,     saveAs,    exportAs,
                    openArt,       ramp,          fade,   hardwareLight, shadow};
}

// Adding the action to owner is what makes its shortcut live; being its parent is not enough.
// Applies is not consulted here: it greys menu entries only, so a key can trigger Run when the
// command does not apply, and Run has to cope with that itself.
QAction* PaletteCommands::AddAction(QWidget* owner, const Command& command, Qt::ShortcutContext context)
{
    auto* action = new QAction(command.Text, owner);
    action->setShortcuts(command.Keys);
    action->setShortcutContext(context);
    connect(action, &QAction::triggered, this, command.Run);
    owner->addAction(action);
    return action;
}

// Built anew at each opening, so that Applies and Checked are asked about the present state. popup
// returns while the menu is still open; the pointer returned must not be used after the menu
// closes, as closing deletes it.
QMenu* PaletteCommands::OpenMenu(QPoint globalPosition)
{
    auto* menu = new QMenu(&Window);
    menu->setObjectName(QStringLiteral("CommandMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (const Command& command : MenuCommands) {
        if (command.Place == MenuPlace::AfterSeparator)
            menu->addSeparator();
        QAction* action = menu->addAction(command.Text);
        // Shown beside the text; the keys themselves belong to the window.
        if (!command.Keys.isEmpty())
            action->setShortcut(command.Keys.constFirst());
        // With a window-wide context the same key would belong to two actions, which Qt treats as
        // ambiguous and triggers neither.
        action->setShortcutContext(Qt::WidgetShortcut);
        action->setShortcutVisibleInContextMenu(true);
        action->setEnabled(command.Applies());
        if (command.Checked) {
            action->setCheckable(true);
            // setChecked does not emit triggered, so showing the tick never runs the command.
            action->setChecked(command.Checked());
        }
        connect(action, &QAction::triggered, this, command.Run);
    }
    menu->popup(globalPosition);
    return menu;
}

// Null means that the step belongs to the editor's history. Only one field can have the focus, so
// the order of the two tests below does not matter.
QLineEdit* PaletteCommands::FieldWithTyping(bool redo) const
{
    // Typing undone back to the field's word can still be redone there.
    const auto holds = [redo](QLineEdit* field, const TypedWordField* entry) {
        return field->hasFocus() && (entry->HoldsTyping() || (redo && field->isRedoAvailable()));
    };
    if (holds(Text1, BitField))
        return Text1;
    if (holds(Text2, WordField))
        return Text2;
    return nullptr;
}

void PaletteCommands::Undo()
{
    // While the field holds typing, each call takes back one step of it and leaves the palette's
    // history alone. Once the typing is gone the next undo reaches the palette.
    if (QLineEdit* field = FieldWithTyping()) {
        field->undo();
        return;
    }
    if (Editor.Undo())
        AfterChange();
}

void PaletteCommands::Redo()
{
    if (QLineEdit* field = FieldWithTyping(true)) {
        field->redo();
        return;
    }
    if (Editor.Redo())
        AfterChange();
}

void PaletteCommands::CopyWord()
{
    // Takes the word as the editor stores it, not what is being typed in a field, and relies on
    // GetCurPal being an index into GetPals.
    const PalEntry& entry = Editor.GetPals()[static_cast<std::size_t>(Editor.GetCurPal())];
    QApplication::clipboard()->setText(QString::fromStdString(entry.WordText));
}

void PaletteCommands::CopyListingForSource()
{
    SaveOptions options;
    options.Indent = true;  // "dc.w" in the first column would be a label
    QApplication::clipboard()->setText(
        QString::fromStdString(SavePalette(PaletteFormat::Source, Editor.GetPals(), options)));
}

bool PaletteCommands::ClipboardHoldsText() const
{
    const QMimeData* data = QApplication::clipboard()->mimeData();
    // Greys Paste when the clipboard gives no data, or data without text such as an image alone.
    return data && data->hasText();
}

void PaletteCommands::Paste()
{
    // The key does not ask ClipboardHoldsText first, so the text may be empty here; the strip and
    // caption are refreshed only when PasteText reports a change.
    if (PasteText(Editor, QApplication::clipboard()->text().toStdString()))
        AfterChange();
}

void PaletteCommands::Move(int offset)
{
    if (MoveSelected(Editor, offset))
        AfterChange();
}

void PaletteCommands::ChoosePalette(int offset)
{
    // Needs no test at the first or last palette: ChooseNeighbour returns false there and the
    // choice stays.
    Window.ChooseNeighbour(offset);
}

void PaletteCommands::MovePalette(int offset)
{
    if (MoveCurrentPalette(Editor, offset))
        AfterChange();
}

void PaletteCommands::AddPalette()
{
    // The tests run left to right and stop at the first that fails: a full bank is left without a
    // message, and a source is refused before anything is edited. The leading :: picks the free
    // function; without it the method would be meant.
    if (Editor.GetBank().size() < MaxPaletteCount && !RefusedInASource("added to") && ::AddPalette(Editor))
        AfterChange();
}

void PaletteCommands::RemovePalette()
{
    // A bank keeps at least one palette. With a single one the chain stops here, before the
    // message about sources.
    if (Editor.GetBank().size() > 1 && !RefusedInASource("removed from") && ::RemovePalette(Editor))
        AfterChange();
}

void PaletteCommands::Ramp()
{
    const std::optional<PaletteStrip::EntryRange> range = Strip->Range();
    if (range && RampEntries(Editor, range->First, range->Last))
        AfterChange();
}

void PaletteCommands::Fade()
{
    // Read once, so that the dialog is told the same thing that the branch after it acts on.
    const bool exported = InASource();
    const std::optional<FadeChoice> choice = FadeDialog::Ask(
        &Window, Editor.GetBank(), Editor.GetCurrentPalette(), [this](int palette) { return Window.PaletteLabel(palette); },
        exported);
    if (!choice)
        return;
    if (exported) {
        // The file starts with the current palette itself and the steps follow it. The editor's
        // bank is not touched, as a source fixes the number of its palettes.
        PaletteBank steps{Editor.GetPals()};
        for (Palette& step : FadedPalettes(Editor.GetPals(), choice->Target, choice->Steps))
            steps.push_back(std::move(step));
        FileCommands->ExportBank(steps, QStringLiteral("Export fade"));
        return;
    }
    const std::size_t count = Editor.GetBank().size();
    // The fade is added whole or not at all: a bank two short of the limit takes two steps, which
    // just fill it, but refuses three.
    if (count + static_cast<std::size_t>(choice->Steps) > MaxPaletteCount) {
        Window.ShowDetailedMessage(
            QStringLiteral("No fade was added: %1 steps would take the bank of %2 palettes past %3.")
                .arg(choice->Steps)
                .arg(count)
                .arg(MaxPaletteCount)
                .toStdString(),
            QStringLiteral("A bank holds at most %1 palettes. Remove some, or fade in fewer steps.")
                .arg(MaxPaletteCount)
                .toStdString(),
            MessageIcon::Warning);
        return;
    }
    if (AddFade(Editor, choice->Target, choice->Steps))
        AfterChange();
}

void PaletteCommands::SetHardwareLight(bool on)
{
    // Shadow is left as it is, for ApplyLight to weigh again when the hardware light returns.
    HardwareLight = on;
    ApplyLight();
}

void PaletteCommands::SetShadow(bool on)
{
    Shadow = on;
    ApplyLight();
}

void PaletteCommands::ApplyLight()
{
    // With HardwareLight off the result is Preview whatever Shadow says; with it on, Shadow
    // chooses between the two hardware lights. The window and the art get the same value, so their
    // colours agree.
    const Light light = !HardwareLight ? Light::Preview : Shadow ? Light::Shadow : Light::Hardware;
    Window.SetLight(light);
    ArtFiles->SetLight(light);
}

bool PaletteCommands::InASource() const
{
    // With no file behind the palette there is no value here, and the answer is false: palettes
    // may then be added and removed.
    const std::optional<OwnFile>& file = FileCommands->File();
    return file && file->Type == OwnFile::Kind::Source;
}

bool PaletteCommands::RefusedInASource(const char* change)
{
    if (!InASource())
        return false;
    // Has a value here without a test, since InASource has just found a source in it.
    const std::optional<OwnFile>& file = FileCommands->File();
    const QString name = QFileInfo(QStringOfFileName(file->Path)).fileName();
    Window.ShowDetailedMessage(
        QStringLiteral("No palette is %1 %2.").arg(QLatin1String(change), name).toStdString(),
        QStringLiteral("In a source, the number of palettes and their places are the file's: a save writes "
                       "each palette back into its own lines. Add or remove the dc.w lines in the source, "
                       "then open it again.")
            .toStdString(),
        MessageIcon::Warning);
    return true;
}

void PaletteCommands::AfterChange()
{
    // Must come after the edit, because both calls show the state that the editor and the file are
    // in at that moment.
    Window.ShowSelection();
    FileCommands->UpdateCaption();
}

bool PaletteCommands::eventFilter(QObject* watched, QEvent* event)
{
    // True ends the event here and false passes it on to the watched object. Drags and drops are
    // taken on any of the watched objects; the other handlers compare watched themselves, as they
    // concern only some of them.
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        return FilterFieldShortcut(watched, event);
    case QEvent::KeyPress:
        return RedoOnCtrlY(watched, static_cast<QKeyEvent*>(event));
    case QEvent::ContextMenu:
        return OpenRequestedMenu(watched, static_cast<QContextMenuEvent*>(event));
    case QEvent::MouseButtonRelease:
        NoteRightClick(watched, static_cast<QMouseEvent*>(event));
        // The strip must still receive the release: its Released signal, which opens the menu,
        // comes from there.
        return false;
    case QEvent::DragEnter:
    case QEvent::DragMove:
        // Enter and move events both derive from QDropEvent, so one handler can accept either.
        return AcceptFileDrag(static_cast<QDropEvent*>(event));
    case QEvent::Drop:
        return OpenDroppedFile(static_cast<QDropEvent*>(event));
    case QEvent::Close:
        return KeepsWindowOpen(watched, event);
    default:
        return QObject::eventFilter(watched, event);
    }
}

// Ctrl+Y is not among a line edit's own keys.
bool PaletteCommands::RedoOnCtrlY(QObject* field, QKeyEvent* key)
{
    // The key arrives as a plain press only because FilterFieldShortcut claimed it for the field
    // first; otherwise the window's Redo would have had it. A null from FieldWithTyping never
    // equals field, so a field with nothing to redo is passed over.
    if (field != FieldWithTyping(true) || QKeySequence(key->keyCombination()) != QKeySequence(Qt::CTRL | Qt::Key_Y))
        return false;
    // The cast holds because FieldWithTyping returns nothing but Text1, Text2 or null, and field
    // has just been found equal to it.
    static_cast<QLineEdit*>(field)->redo();
    return true;
}

// The window's menu opens where it was asked for. The strip's opens at the
// selected entry when asked from the keyboard; a click opens it once its
// release has selected.
bool PaletteCommands::OpenRequestedMenu(QObject* watched, QContextMenuEvent* request)
{
    if (watched == &Window) {
        OpenMenu(request->globalPos());
        return true;
    }
    // False leaves the request to the text field that received it.
    if (watched != Strip)
        return false;
    if (request->reason() != QContextMenuEvent::Mouse)
        OpenMenu(Strip->mapToGlobal(Strip->SwatchArea(Editor.GetCurPal()).center().toPoint()));
    // A mouse request ends here too, though nothing has opened yet. Passed on, it could rise to
    // the window, whose menu would then open before the release has selected an entry.
    return true;
}

void PaletteCommands::NoteRightClick(QObject* watched, QMouseEvent* release)
{
    if (watched == Strip && release->button() == Qt::RightButton)
        MenuAfterRelease = release->globalPosition().toPoint();
}

bool PaletteCommands::AcceptFileDrag(QDropEvent* drag)
{
    // An empty path means that there is no file to open; false then leaves the drag to the
    // control, so that text can still be dragged into a field.
    if (DroppedFile(drag->mimeData()).isEmpty())
        return false;
    drag->acceptProposedAction();
    return true;
}

bool PaletteCommands::OpenDroppedFile(QDropEvent* drop)
{
    // The queued call below keeps its own copy of the path, since the event and its data are gone
    // by the time it runs.
    const QString path = DroppedFile(drop->mimeData());
    if (path.isEmpty())
        return false;
    drop->acceptProposedAction();
    // After the drop has ended: the question about unsaved changes
    // would hold the program that the file was dragged from.
    QMetaObject::invokeMethod(this, [this, path] { FileCommands->OpenFile(path); }, Qt::QueuedConnection);
    return true;
}

// A close of the window waits for the question about unsaved changes: the
// window stays open when it is cancelled or the save fails.
bool PaletteCommands::KeepsWindowOpen(QObject* watched, QEvent* close)
{
    // The window is tested first, so that ConfirmClose, which may put a question to the user, runs
    // only for the window's own close.
    if (watched != &Window || FileCommands->ConfirmClose())
        return false;
    // Returning true only keeps the event from the window's handler. A close event starts out
    // accepted, so without this the window would close all the same.
    close->ignore();
    return true;
}

// The fields take the keys of their own editing first. The window's
// commands are let through to the window: undo and redo too, unless the
// focused word field holds typing, which they then act on.
bool PaletteCommands::FilterFieldShortcut(QObject* watched, QEvent* event)
{
    if (watched != Text1 && watched != Text2 && watched != Text3)
        return false;
    // Qt sends this event before it looks for a shortcut. Accepted, the key comes back to the
    // field as an ordinary press; ended with true but not accepted, it goes on to the shortcuts
    // without the field being able to claim it.
    auto* key = static_cast<QKeyEvent*>(event);
    // Has to come before the loop over WindowKeys, which holds these keys too. With typing in
    // Text1, Ctrl+Z is claimed here and undoes the typing; with none, the loop finds it and the
    // window's Undo runs.
    if ((Matches(key, UndoKeys()) && FieldWithTyping() == watched)
        || (Matches(key, RedoKeys()) && FieldWithTyping(true) == watched)) {
        key->accept();  // the key goes to the field, below for Ctrl+Y
        return true;
    }
    for (const QKeySequence& sequence : WindowKeys)
        if (sequence.matches(QKeySequence(key->keyCombination())) == QKeySequence::ExactMatch)
            return true;  // not accepted: the shortcut goes to the window
    // Keys that are not the window's, such as Ctrl+C and Ctrl+V, are left for the field to claim.
    return false;
}

#include "moc_palette_commands.cpp"
