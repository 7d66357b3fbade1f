#include "ui/art_commands.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLayout>
#include <QMessageBox>
#include <QRegion>
#include <QResizeEvent>
#include <QScreen>
#include <QTimer>

#include <stdexcept>
#include <string_view>

#include "core/palette_editor.h"
#include "palette_files/art_file.h"
#include "palette_files/file_output.h"
#include "palette_files/import_messages.h"
#include "ui/art_view.h"
#include "ui/beside_placement.h"
#include "ui/file_name.h"
#include "ui/form1.h"
#include "ui/message_box.h"
#include "ui/once_exposed.h"
#include "ui/palette_commands.h"
#include "ui/palette_file_commands.h"
#include "ui/program_name.h"

namespace {

// A reason as a sentence of its own, whether or not it came with its stop.
QString Sentence(const std::string& reason)
{
    QString text = QString::fromStdString(reason);
    if (!text.endsWith(QLatin1Char('.')))
        text += QLatin1Char('.');
    return text;
}

// What the window system adds around a window: its title bar and borders.
QSize FrameOf(const QWidget& window)
{
    return window.frameGeometry().size() - window.geometry().size();
}

}  // namespace

ArtCommands::ArtCommands(Form1& window, PaletteEditor& editor, QObject* parent)
    : QObject(parent), Window(window), Editor(editor)
{
    Window.installEventFilter(this);
}

// The view goes before the editor, which it reads from.
ArtCommands::~ArtCommands()
{
    delete Shown.data();
}

void ArtCommands::Open()
{
    QFileDialog dialog(MessageParent(), QStringLiteral("Open art"));
    dialog.setObjectName(QStringLiteral("OpenArtDialog"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setNameFilters({QStringLiteral("Indexed PNG images (*.png)"), QStringLiteral("All files (*)")});
    if (!ArtPath.isEmpty())
        dialog.setDirectory(QFileInfo(ArtPath).absolutePath());
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        OpenFile(dialog.selectedFiles().constFirst());
}

bool ArtCommands::OpenFile(const QString& path)
{
    const ArtRead read = ReadArtFile(FileNameOf(path));
    if (read.Failure != ImportFailure::None) {
        // A file that could not be read says so by its failure alone.
        const std::string reason = read.Problem.empty() ? FailureReason(read.Failure) : read.Problem;
        ShowRefusal(QStringLiteral("%1 was not opened as art: %2")
                        .arg(QDir::toNativeSeparators(path), Sentence(reason)));
        return false;
    }
    ShowArt(read.Art, path);
    return true;
}

void ArtCommands::ShowArt(const ArtImage& art, const QString& path)
{
    if (!Shown) {
        Shown = new ArtView(Editor, &Window);
        Shown->setAttribute(Qt::WA_DeleteOnClose);
        Shown->installEventFilter(this);
        Shown->SetLight(ShownLight);
        // The main window's keys, undo and save among them, work from the
        // art's window too: the user looks there after an edit.
        Shown->addActions(Window.actions());
        connect(&Window, &Form1::ColoursChanged, Shown, &ArtView::ColoursChanged);
        connect(Shown, &ArtView::EntryPicked, this, [this](int palette, int entry) {
            // As a click on the strip or the bank selects.
            if (Editor.ChoosePalette(palette, entry))
                Window.ShowSelection();
        });
        connect(Shown, &ArtView::ExportRequested, this, &ArtCommands::Export);
        connect(Shown, &ArtView::FileDropped, this, &ArtCommands::OpenFile);
    }
    const bool opening = !Shown->isVisible();
    ArtPath = path;
    // Where the user put it, over the main window or not, it stays; where
    // no side had room, the program put it over the main window.
    const QRect standing = Shown->frameGeometry();
    const bool clear = opening || StandsClear(standing, MainFrame()) || standing == Placed;
    Shown->SetArt(art, path);
    // Laid out first, so that the room around the art is known; a new
    // image gets the size that shows it, where the window stands.
    if (opening) {
        Shown->adjustSize();
        // Laid out at that size now: a hidden window's layout would follow
        // its size only once shown.
        Shown->layout()->setGeometry(Shown->rect());
    }
    Shown->resize(Shown->FittingSize());
    if (opening) {
        // Until it is shown, the art's window is taken to have the main
        // window's frame; once shown, with its own, it is placed again.
        PlaceBesideMain(FrameOf(Window));
    } else if (clear) {
        KeepBesideMain();
    }
    Shown->show();
    Shown->raise();
    Shown->activateWindow();
    if (opening)
        WhenFirstExposed(*Shown, [view = Shown, this] {
            if (view)
                KeepBesideMain();
        });
}

QRect ArtCommands::MainFrame() const
{
    // The main window's size as it was last set: the geometry takes it
    // only once the window system has applied it.
    return {Window.frameGeometry().topLeft(), Window.minimumSize().expandedTo(Window.size()) + FrameOf(Window)};
}

void ArtCommands::PlaceBesideMain(QSize frame)
{
    const QScreen* screen = Window.screen();
    if (!screen)
        return;
    const QRect place = PlaceBeside(MainFrame(), Shown->size() + frame, Shown->minimumSizeHint() + frame,
                                    screen->availableGeometry());
    Shown->resize(place.size() - frame);
    Shown->move(place.topLeft());
    Placed = place;
}

bool ArtCommands::StandsClear(const QRect& art, const QRect& main)
{
    if (art.intersects(main))
        return false;
    // On any screen: the user may have put it on another one.
    QRegion room;
    for (const QScreen* screen : QGuiApplication::screens())
        room += screen->availableGeometry();
    return (QRegion(art) - room).isEmpty();
}

void ArtCommands::KeepBesideMain()
{
    if (!Shown || !Shown->isVisible() || !Window.screen())
        return;
    const QRect art = Shown->frameGeometry();
    if (StandsClear(art, MainFrame()))
        return;
    PlaceBesideMain(FrameOf(*Shown));
}

bool ArtCommands::eventFilter(QObject* watched, QEvent* event)
{
    // Of the two windows, the one the user was in last: a dialog that
    // closes leaves neither active for a moment.
    if (event->type() == QEvent::WindowActivate && (watched == &Window || watched == Shown.data()))
        ArtWasActive = watched != &Window;
    // The main window grows with a bank: the art's window is not left
    // under it. Once the main window stands where it has grown to. One
    // that stood over it before, the user put there.
    if (watched == &Window && event->type() == QEvent::Resize && Shown && Shown->isVisible()) {
        const QSize old = static_cast<QResizeEvent*>(event)->oldSize();
        const QRect before(Window.frameGeometry().topLeft(), old + FrameOf(Window));
        if (!old.isValid() || StandsClear(Shown->frameGeometry(), before))
            QTimer::singleShot(0, this, &ArtCommands::KeepBesideMain);
    }
    return QObject::eventFilter(watched, event);
}

void ArtCommands::Export()
{
    if (!Shown)
        return;
    QFileDialog dialog(Shown, QStringLiteral("Export art"));
    dialog.setObjectName(QStringLiteral("ExportArtDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters({QStringLiteral("PNG image (*.png)")});
    dialog.setDefaultSuffix(QStringLiteral("png"));
    // Asked below, once the files that are never replaced are refused.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setDirectory(QFileInfo(ArtPath).absolutePath());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    QString path = dialog.selectedFiles().constFirst();
    // The dialog adds the ending only to a name with none.
    if (!path.endsWith(QLatin1String(".png"), Qt::CaseInsensitive))
        path += QLatin1String(".png");
    const std::string target = LinkTargetOf(FileNameOf(path));
    // The art's own file keeps the colours it was drawn in.
    if (IsArtFile(target)) {
        ShowRefusal(QStringLiteral("Nothing was exported to %1: it is the art that is open, whose own colours "
                                   "would be lost. Export the art under another name.")
                        .arg(QDir::toNativeSeparators(path)));
        return;
    }
    // Nor does the palette's file become a picture of the art.
    if (Window.Commands().Files().IsPalettesFile(target)) {
        ShowRefusal(QStringLiteral("Nothing was exported to %1: it is the file that the palette was read from, "
                                   "which the art would replace. Export the art under another name.")
                        .arg(QDir::toNativeSeparators(path)));
        return;
    }
    if (QFileInfo::exists(path) && !AskToReplace(path))
        return;
    std::vector<std::uint8_t> bytes;
    try {
        bytes = SaveArt(Shown->Art(), Shown->ShownColours());
    } catch (const std::runtime_error& failure) {
        ShowRefusal(QStringLiteral("Nothing was exported to %1: %2")
                        .arg(QDir::toNativeSeparators(path), Sentence(failure.what())));
        return;
    }
    const std::string reason = ReplaceWholeFile(
        target, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), ReadOnlyFile::Refused);
    if (!reason.empty())
        ShowRefusal(QStringLiteral("%1 could not be written: %2")
                        .arg(QDir::toNativeSeparators(path), QString::fromStdString(reason)));
}

ArtView* ArtCommands::View() const
{
    return Shown;
}

bool ArtCommands::IsArtFile(const std::string& target) const
{
    return Shown && !ArtPath.isEmpty() && LinkTargetOf(FileNameOf(ArtPath)) == target;
}

bool ArtCommands::AskToReplace(const QString& path)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Export art"),
                    QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(QFileInfo(path).fileName()),
                    QMessageBox::Yes | QMessageBox::No, MessageParent());
    box.setObjectName(QStringLiteral("ReplaceQuestion"));
    box.setDefaultButton(QMessageBox::No);
    PrepareMessageBox(box);
    return box.exec() == QMessageBox::Yes;
}

void ArtCommands::SetLight(Light light)
{
    ShownLight = light;
    if (Shown)
        Shown->SetLight(light);
}

QWidget* ArtCommands::MessageParent() const
{
    // Over the window the user was in, which then has the keys again.
    if (Shown && Shown->isVisible() && ArtWasActive)
        return Shown;
    return &Window;
}

void ArtCommands::ShowRefusal(const QString& text)
{
    QMessageBox box(QMessageBox::Warning, ProgramName(), text, QMessageBox::Ok, MessageParent());
    box.setObjectName(QStringLiteral("ArtRefusal"));
    PrepareMessageBox(box);
    box.exec();
}

#include "moc_art_commands.cpp"
