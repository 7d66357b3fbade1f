#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>

#include "core/hardware_light.h"

struct ArtImage;
class ArtView;
class Form1;
class PaletteEditor;

// The art beside the palette: Open Art, which shows an indexed PNG in the
// art view, created on the first open and replaced by each one after;
// a pick on its pixels, which selects as the strip does; and Export Art.
class ArtCommands : public QObject {
    Q_OBJECT

public:
    ArtCommands(Form1& window, PaletteEditor& editor, QObject* parent);
    ~ArtCommands() override;

    // Through the dialog:
    void Open();
    // A file already chosen: named on the command line or dropped on the
    // view. A file that is no indexed PNG is refused with a message naming
    // it and why; false then, the art shown before staying.
    bool OpenFile(const QString& path);
    // Art already read, from the file named.
    void ShowArt(const ArtImage& art, const QString& path);
    // The art as an indexed PNG in the colours the view shows.
    void Export();
    // Colours on screen as the hardware's light gives them, in the view
    // open now and in any opened later.
    void SetLight(Light light);

    // The view, while art is shown; closing it closes the art.
    ArtView* View() const;
    // Whether the file at target, a link's target, is the art shown.
    bool IsArtFile(const std::string& target) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Where the main window stands, or will once its size is applied.
    QRect MainFrame() const;
    // The art's window beside the main window, never over it while a side
    // has room; frame is what the window system adds around it.
    void PlaceBesideMain(QSize frame);
    // Whether the art's window at art stands clear of the main window at
    // main, and wholly on the screens.
    static bool StandsClear(const QRect& art, const QRect& main);
    // Placed again, when it stands over the main window or off the screens.
    void KeepBesideMain();
    void ShowRefusal(const QString& text);
    bool AskToReplace(const QString& path);
    QWidget* MessageParent() const;

    Form1& Window;
    PaletteEditor& Editor;
    QPointer<ArtView> Shown;
    QString ArtPath;
    Light ShownLight = Light::Preview;
    // Where the art's window was last placed, frame included.
    QRect Placed;
    // Whether the art's window, rather than the main window, was the last
    // of the two to be active.
    bool ArtWasActive = false;
};
