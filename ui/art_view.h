#pragma once

#include <QString>
#include <QWidget>

#include "core/art_colours.h"
#include "core/hardware_light.h"
#include "palette_files/art_file.h"

class ArtCanvas;
class PaletteEditor;
class QCheckBox;
class QLabel;
class QPushButton;
class QScrollArea;
class StatusLine;

// A window of its own beside the main one: a piece of indexed art in the
// colours of the editor's bank, kept live. A change of the palette only
// marks the colours stale; they are taken from the editor again just
// before the art is next painted, so that an edit costs the window almost
// nothing while the art is hidden or between paints.
class ArtView : public QWidget {
    Q_OBJECT

public:
    ArtView(const PaletteEditor& editor, QWidget* parent);

    // The art of the file named, which the title shows, at the zoom kept.
    void SetArt(const ArtImage& art, const QString& fileName);
    const ArtImage& Art() const;
    // A size that shows the whole art at its zoom, as far as the screen holds it.
    QSize FittingSize() const;

    // The palette, the choice of palette or an entry's word changed.
    void ColoursChanged();
    // How the colours are drawn; Export Art writes them so too.
    void SetLight(Light light);
    Light ShownLight() const { return Shown; }
    ArtPalettes Palettes() const;
    // The colours that the view shows for each index now.
    ArtColourTable ShownColours() const;

    ArtCanvas& Canvas() const { return *Pixels; }
    QLabel& Status() const;

signals:
    // A click or Space on a pixel: its entry, and the palette it takes.
    void EntryPicked(int palette, int entry);
    void ExportRequested();
    void FileDropped(const QString& path);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateActions();
    void RefreshIfStale();
    void UpdateStatus();
    void Pick(QPoint pixel);

    const PaletteEditor& Editor;
    QScrollArea* Scroll;
    ArtCanvas* Pixels;
    QCheckBox* PerRow;
    StatusLine* PixelStatus;
    QPushButton* ExportButton;
    Light Shown = Light::Preview;
    bool Stale = true;
    // A wheel's turn toward the next zoom step, in eighths of a degree:
    // a touchpad sends a step in many small parts.
    int WheelTurn = 0;
};
