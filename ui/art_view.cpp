#include "ui/art_view.h"

#include <QAction>
#include <QCheckBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "core/palette_editor.h"
#include "ui/art_canvas.h"
#include "ui/art_status_text.h"
#include "ui/dropped_file.h"
#include "ui/program_name.h"
#include "ui/status_line.h"

ArtView::ArtView(const PaletteEditor& editor, QWidget* parent)
    : QWidget(parent, Qt::Window), Editor(editor)
{
    setObjectName(QStringLiteral("ArtView"));
    setAcceptDrops(true);

    Pixels = new ArtCanvas;
    Pixels->setObjectName(QStringLiteral("ArtCanvas"));
    Pixels->setAccessibleName(QStringLiteral("Art"));
    Scroll = new QScrollArea(this);
    Scroll->setObjectName(QStringLiteral("ArtScroll"));
    Scroll->setWidget(Pixels);
    Scroll->setAlignment(Qt::AlignCenter);
    Scroll->setFocusProxy(Pixels);

    PerRow = new QCheckBox(QStringLiteral("&Palette per row of 16"), this);
    PerRow->setObjectName(QStringLiteral("PerRow"));
    ExportButton = new QPushButton(QStringLiteral("&Export Art\u2026"), this);
    ExportButton->setObjectName(QStringLiteral("ExportArt"));
    // Named by its text, which the screen reader then hears on each change.
    PixelStatus = new StatusLine(this);
    PixelStatus->setObjectName(QStringLiteral("ArtStatus"));
    PixelStatus->setAccessibleDescription(QStringLiteral("The pixel under the pointer or the cursor"));

    auto* controls = new QHBoxLayout;
    controls->addWidget(PerRow);
    controls->addStretch();
    controls->addWidget(ExportButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Scroll, 1);
    layout->addLayout(controls);
    layout->addWidget(PixelStatus);

    CreateActions();
    connect(Pixels, &ArtCanvas::AboutToPaint, this, &ArtView::RefreshIfStale);
    connect(Pixels, &ArtCanvas::HoverChanged, this, &ArtView::UpdateStatus);
    connect(Pixels, &ArtCanvas::Picked, this, &ArtView::Pick);
    connect(Pixels, &ArtCanvas::CursorMoved, this, [this](QRect area) {
        Scroll->ensureVisible(area.center().x(), area.center().y(), area.width() + 8, area.height() + 8);
    });
    connect(PerRow, &QCheckBox::toggled, this, &ArtView::ColoursChanged);
    // Ctrl and the wheel zoom, as in paint programs, over the art and
    // around it; the wheel alone scrolls.
    Pixels->installEventFilter(this);
    Scroll->viewport()->installEventFilter(this);
    connect(ExportButton, &QPushButton::clicked, this, &ArtView::ExportRequested);
}

bool ArtView::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched != Pixels && watched != Scroll->viewport()) || event->type() != QEvent::Wheel)
        return QWidget::eventFilter(watched, event);
    auto* wheel = static_cast<QWheelEvent*>(event);
    if (!(wheel->modifiers() & Qt::ControlModifier))
        return false;
    constexpr int Step = QWheelEvent::DefaultDeltasPerStep;
    WheelTurn += wheel->angleDelta().y();
    const int steps = WheelTurn / Step;
    WheelTurn -= steps * Step;
    if (steps != 0)
        Pixels->SetZoom(Pixels->Zoom() + steps);
    return true;
}

void ArtView::CreateActions()
{
    const auto add = [this](const QString& text, const QList<QKeySequence>& keys, auto run) {
        auto* action = new QAction(text, this);
        action->setShortcuts(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, run);
        addAction(action);
        return action;
    };
    // Ctrl+= is Ctrl+Plus without the Shift that many keyboards need for "+".
    add(QStringLiteral("Zoom in"), {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)},
        [this] { Pixels->SetZoom(Pixels->Zoom() + 1); });
    add(QStringLiteral("Zoom out"), {QKeySequence(Qt::CTRL | Qt::Key_Minus)},
        [this] { Pixels->SetZoom(Pixels->Zoom() - 1); });
    // The canvas's menu: the export, which the button also gives.
    auto* exportArt = new QAction(QStringLiteral("Export Art\u2026"), Pixels);
    connect(exportArt, &QAction::triggered, this, &ArtView::ExportRequested);
    Pixels->addAction(exportArt);
    Pixels->setContextMenuPolicy(Qt::ActionsContextMenu);
}

void ArtView::SetArt(const ArtImage& art, const QString& fileName)
{
    Pixels->SetArt(art);
    setWindowTitle(QFileInfo(fileName).fileName() + QStringLiteral(" \u2013 ") + ProgramName());
    Stale = true;
    UpdateStatus();
}

QSize ArtView::FittingSize() const
{
    // The scroll area's frame and the room that the controls and margins
    // take. The scroll area's own size, which its layout sets before the
    // window is first shown; its viewport's follows only once shown.
    const int frame = 2 * Scroll->frameWidth();
    const QSize around = size() - Scroll->size();
    QSize fitting = Pixels->sizeHint() + QSize(frame, frame) + around;
    if (const QScreen* shown = screen())
        fitting = fitting.boundedTo(shown->availableGeometry().size() * 3 / 4);
    return fitting.expandedTo(minimumSizeHint());
}

const ArtImage& ArtView::Art() const
{
    return Pixels->Art();
}

void ArtView::ColoursChanged()
{
    Stale = true;
    Pixels->update();
}

void ArtView::SetLight(Light light)
{
    if (light == Shown)
        return;
    Shown = light;
    ColoursChanged();
}

ArtPalettes ArtView::Palettes() const
{
    return PerRow->isChecked() ? ArtPalettes::PerRow : ArtPalettes::Current;
}

ArtColourTable ArtView::ShownColours() const
{
    return ArtColoursOf(Editor.GetBank(), Editor.GetCurrentPalette(), Palettes(), Shown);
}

void ArtView::RefreshIfStale()
{
    if (!Stale)
        return;
    Stale = false;
    Pixels->SetColours(ShownColours());
    // The word of the pixel told may be the one that changed.
    UpdateStatus();
}

QLabel& ArtView::Status() const
{
    return *PixelStatus;
}

void ArtView::UpdateStatus()
{
    const ArtImage& art = Pixels->Art();
    QString text;
    QString atCursor;
    if (art.Width > 0) {
        const auto told = [&](QPoint pixel) {
            return ArtStatusText(art, pixel, Editor.GetBank(), Editor.GetCurrentPalette(), Palettes());
        };
        atCursor = told(Pixels->CursorPixel());
        const std::optional<QPoint> hovered = Pixels->HoveredPixel();
        text = hovered ? told(*hovered) : atCursor;
    }
    // QLabel tells assistive technology of its new name, its text.
    if (PixelStatus->text() != text)
        PixelStatus->setText(text);
    // The canvas, which has the keys, tells of the pixel under the cursor
    // too: a reader speaks the changes of what has the focus. Qt announces
    // every description it is given, changed or not.
    if (Pixels->accessibleDescription() != atCursor)
        Pixels->setAccessibleDescription(atCursor);
}

void ArtView::Pick(QPoint pixel)
{
    const int index = Pixels->Art().IndexAt(pixel.x(), pixel.y());
    const int palette = Palettes() == ArtPalettes::PerRow ? PaletteOfPlace(index) : Editor.GetCurrentPalette();
    emit EntryPicked(palette, EntryOfPlace(index));
}

void ArtView::dragEnterEvent(QDragEnterEvent* event)
{
    if (!DroppedFile(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void ArtView::dropEvent(QDropEvent* event)
{
    const QString path = DroppedFile(event->mimeData());
    if (path.isEmpty())
        return;
    event->acceptProposedAction();
    // After the drop has ended: a refusal's message would hold the program
    // that the file was dragged from.
    QMetaObject::invokeMethod(this, [this, path] { emit FileDropped(path); }, Qt::QueuedConnection);
}

#include "moc_art_view.cpp"
