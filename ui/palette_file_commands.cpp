#include "ui/palette_file_commands.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>

#include "core/palette_editor.h"
#include "palette_files/file_names.h"
#include "palette_files/file_output.h"
#include "palette_files/format_filters.h"
#include "palette_files/format_table.h"
#include "palette_files/import_palette.h"
#include "palette_files/palette_save.h"
#include "ui/art_commands.h"
#include "ui/file_name.h"
#include "ui/format_choice_dialog.h"
#include "ui/form1.h"
#include "ui/message_box.h"
#include "ui/palette_commands.h"
#include "ui/program_name.h"

namespace {

// "Paint.NET palette (*.txt)", as the dialogs show a filter.
QString FilterText(const FileFilter& filter)
{
    return QString::fromStdString(filter.Description + " (" + filter.Pattern + ")");
}

// "txt" of a Paint.NET palette: the format's first ending, which a save or
// an export adds to a name without it.
QString EndingAdded(PaletteFormat format)
{
    return QString::fromStdString(std::string(RowOf(format).Endings.front().substr(1)));
}

}  // namespace

PaletteFileCommands::PaletteFileCommands(Form1& window, PaletteEditor& editor, QObject* parent)
    : QObject(parent), Window(window), Editor(editor)
{
}

void PaletteFileCommands::Open()
{
    if (!ConfirmUnsaved(QStringLiteral("opening another file"), "OpenQuestion"))
        return;
    if (const std::optional<std::string> path = Window.AskFileToOpen("Open palette", OpenPaletteFilters()))
        OpenPath(*path, {});
}

void PaletteFileCommands::OpenAs()
{
    if (!ConfirmUnsaved(QStringLiteral("opening another file"), "OpenQuestion"))
        return;
    const std::optional<FormatChoice> format = FormatChoiceDialog::Ask(&Window);
    if (!format)
        return;
    // Whatever the name: the format is the one chosen.
    if (const std::optional<std::string> path = Window.AskFileToOpen("Open as " + format->Text, {{"All files", "*"}}))
        OpenPath(*path, {MissingFile::Silent, format->Format});
}

void PaletteFileCommands::OpenFile(const QString& path, MissingFile missing)
{
    if (ConfirmUnsaved(QStringLiteral("opening ") + QFileInfo(path).fileName(), "OpenQuestion"))
        OpenPath(FileNameOf(path), {missing, std::nullopt});
}

void PaletteFileCommands::OpenPath(const std::string& path, const WindowRead& how)
{
    const std::optional<DocumentRead> document = ReadDocumentForWindow(Window, path, how);
    if (!document || !Window.OpenDocument(document->Bank, document->Labels))
        return;
    ReadFrom = QStringOfFileName(path);
    // Through a link, the file it leads to is the one written: a save
    // replaces a file and would refuse the link itself.
    Own = OwnFileAt(LinkTargetOf(path));
    // A file read as another format than its own holds no words to save back.
    if (Own && how.Format
        && *how.Format != (Own->Type == OwnFile::Kind::Source ? PaletteFormat::Source : PaletteFormat::Bin))
        Own.reset();
    UpdateCaption();
}

void PaletteFileCommands::Import()
{
    if (const std::optional<std::string> path = ImportPalette(Editor))
        ReadFrom = QStringOfFileName(*path);
    Window.ShowSelection();
    UpdateCaption();
}

bool PaletteFileCommands::Save()
{
    if (!Own)
        return SaveAs();
    const QString path = QStringOfFileName(Own->Path);
    const SaveOutcome outcome = SaveIntoOwnFile(*Own, Editor.GetBank());
    if (outcome.Outcome == SaveOutcome::Result::Refused) {
        ReadFrom = path;
        Own.reset();
        UpdateCaption();
    }
    return Report(outcome, path);
}

bool PaletteFileCommands::SaveAs()
{
    const std::optional<QString> path = AskSaveName(QStringLiteral("Save palette"), {PaletteFormat::Source}, nullptr);
    if (!path)
        return false;
    SaveOutcome outcome;
    OwnFile file;
    // Someone's own source or .bin is written back into, as Save writes it:
    // a listing would turn a .bin into text that reads as no palette. A new
    // file is written as its name says, words into a .bin; any other file
    // there is left alone, since a save would replace it whole.
    const std::string target = LinkTargetOf(FileNameOf(*path));
    const PaletteFormat named = DetectPaletteFormat({}, target);
    if (const std::optional<OwnFile> existing = OwnFileAt(target)) {
        file = *existing;
        outcome = SaveIntoOwnFile(file, Editor.GetBank());
    } else if (QFileInfo::exists(QStringOfFileName(target))) {
        outcome = {SaveOutcome::Result::Refused,
                   "it holds no palette that a save can write into, and the save would replace the whole file. "
                   "Export (Ctrl+E) replaces a file whole."};
    } else if (named == PaletteFormat::Source || named == PaletteFormat::Bin) {
        outcome = SaveNewFile(target, named, Editor.GetBank(), file);
    } else {
        outcome = {SaveOutcome::Result::Refused,
                   "a save writes assembler source (.s, .asm, .inc, .i) or words (.bin), and the name says "
                   "neither. Export (Ctrl+E) writes the other formats."};
    }
    if (outcome.Outcome == SaveOutcome::Result::Saved)
        Own = file;
    return Report(outcome, *path);
}

bool PaletteFileCommands::Report(const SaveOutcome& outcome, const QString& path)
{
    switch (outcome.Outcome) {
    case SaveOutcome::Result::Saved:
        Editor.MarkSaved();
        UpdateCaption();
        return true;
    case SaveOutcome::Result::Refused: {
        QMessageBox box(QMessageBox::Warning, ProgramName(),
                        // A refused Save As leaves the palette's own file as it was.
                        QStringLiteral("The palette was not saved into %1: %2 The file is left as it is%3")
                            .arg(QDir::toNativeSeparators(path), QString::fromStdString(outcome.Reason),
                                 Own ? QStringLiteral(".") : QStringLiteral(", and the next save asks for a name.")),
                        QMessageBox::Ok, &Window);
        box.setObjectName(QStringLiteral("SaveRefusal"));
        QPushButton* saveAs = box.addButton(QStringLiteral("Save &As\u2026"), QMessageBox::AcceptRole);
        box.setDefaultButton(QMessageBox::Ok);
        box.setEscapeButton(QMessageBox::Ok);
        PrepareMessageBox(box);
        box.exec();
        return box.clickedButton() == saveAs && SaveAs();
    }
    case SaveOutcome::Result::Failed:
        Window.ShowMessage(QStringLiteral("%1 could not be written: %2")
                               .arg(QDir::toNativeSeparators(path), QString::fromStdString(outcome.Reason))
                               .toStdString(),
                           MessageIcon::Warning);
        return false;
    }
    return false;
}

void PaletteFileCommands::Export()
{
    ExportBank(Editor.GetBank(), QStringLiteral("Export palette"));
}

void PaletteFileCommands::ExportBank(const PaletteBank& bank, const QString& title)
{
    // A filter for each format that is written.
    const std::vector<PaletteFormat> formats = ExportFormats();
    std::size_t chosen = 0;
    std::optional<QString> path = AskSaveName(title, formats, &chosen);
    if (!path)
        return;
    const PaletteFormat format = formats[chosen];
    // The dialog adds the ending only to a name with none: "level.1" and
    // "mypal.hex" would be a GIMP palette under a name that no one reads so.
    const QString ending = QLatin1Char('.') + EndingAdded(format);
    if (!path->endsWith(ending, Qt::CaseInsensitive))
        *path += ending;
    // The art shown keeps its pixels: a palette's PNG would replace them.
    if (Window.Commands().Art().IsArtFile(LinkTargetOf(FileNameOf(*path)))) {
        Window.ShowMessage(QStringLiteral("Nothing was exported to %1: it is the art that is open, which the "
                                          "palette would replace. Export the palette under another name.")
                               .arg(QDir::toNativeSeparators(*path))
                               .toStdString(),
                           MessageIcon::Warning);
        return;
    }
    SaveOptions options;
    options.Indent = true;  // a listing as Save writes it
    options.Name = StemOf(FileNameOf(*path));  // as varnel-pal names a GIMP palette
    // Every palette, where the format holds them all.
    const BankSave written = SaveBank(format, bank, options);
    if (!written.Bytes) {
        Window.ShowMessage(QStringLiteral("Nothing was exported to %1: %2.")
                               .arg(QDir::toNativeSeparators(*path), QString::fromStdString(written.Refusal))
                               .toStdString(),
                           MessageIcon::Warning);
        return;
    }
    // Asked here, once the files and banks that are never written are refused.
    if (QFileInfo::exists(*path) && !AskToReplace(*path))
        return;
    // Through a link, into the file it leads to, as Save writes.
    const std::string reason =
        ReplaceWholeFile(LinkTargetOf(FileNameOf(*path)), *written.Bytes, ReadOnlyFile::Refused);
    if (!reason.empty())
        Report({SaveOutcome::Result::Failed, reason}, *path);
}

bool PaletteFileCommands::IsPalettesFile(const std::string& target) const
{
    if (Own && LinkTargetOf(Own->Path) == target)
        return true;
    return !ReadFrom.isEmpty() && LinkTargetOf(FileNameOf(ReadFrom)) == target;
}

bool PaletteFileCommands::AskToReplace(const QString& path)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Export palette"),
                    QStringLiteral("%1 already exists.\nDo you want to replace it?")
                        .arg(QFileInfo(path).fileName()),
                    QMessageBox::Yes | QMessageBox::No, &Window);
    box.setObjectName(QStringLiteral("ReplaceQuestion"));
    box.setDefaultButton(QMessageBox::No);
    PrepareMessageBox(box);
    return box.exec() == QMessageBox::Yes;
}

bool PaletteFileCommands::ConfirmClose()
{
    return ConfirmUnsaved(QStringLiteral("closing"), "CloseQuestion");
}

bool PaletteFileCommands::ConfirmUnsaved(const QString& before, const char* name)
{
    if (!Editor.IsUnsaved())
        return true;
    const QString palette = Own ? QFileInfo(QStringOfFileName(Own->Path)).fileName()
                                : QStringLiteral("the palette");
    QMessageBox box(QMessageBox::Question, ProgramName(),
                    QStringLiteral("Save the changes to %1 before %2?").arg(palette, before),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, &Window);
    box.setObjectName(QLatin1String(name));
    box.setDefaultButton(QMessageBox::Save);
    // Alt and a letter answer it from the keyboard; Escape cancels.
    box.button(QMessageBox::Save)->setText(QStringLiteral("&Save"));
    box.button(QMessageBox::Discard)->setText(QStringLiteral("&Discard"));
    PrepareMessageBox(box);
    switch (box.exec()) {
    case QMessageBox::Save:
        return Save();
    case QMessageBox::Discard:
        return true;
    default:
        return false;
    }
}

void PaletteFileCommands::UpdateCaption()
{
    // An untitled palette's mark stands before the program's name, where
    // it cannot be taken for part of the version.
    const QString title = Own ? QFileInfo(QStringOfFileName(Own->Path)).fileName()
                                    + QStringLiteral("[*] \u2013 ") + ProgramCaption()
                              : QStringLiteral("[*]") + ProgramCaption();
    if (Window.windowTitle() != title)
        Window.setWindowTitle(title);
    Window.setWindowModified(Editor.IsUnsaved());
}

std::optional<QString> PaletteFileCommands::AskSaveName(const QString& title,
                                                        const std::vector<PaletteFormat>& formats,
                                                        std::size_t* chosenFormat)
{
    // An export's filters name only the ending that it adds.
    QStringList filters;
    for (const PaletteFormat format : formats)
        filters << FilterText(chosenFormat ? ExportFilterOf(format) : DialogFilterOf(format));
    // The format of the filter chosen; the first when the dialog names none of them.
    const auto formatOf = [&filters](const QString& filter) {
        return static_cast<std::size_t>(std::max<qsizetype>(filters.indexOf(filter), 0));
    };
    QFileDialog dialog(&Window, title);
    dialog.setObjectName(chosenFormat ? QStringLiteral("ExportDialog") : QStringLiteral("SaveDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(filters);
    dialog.setDefaultSuffix(EndingAdded(formats.front()));
    // An export asks to replace a file itself, after its refusals.
    if (chosenFormat)
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, &formats, formatOf](const QString& filter) {
        dialog.setDefaultSuffix(EndingAdded(formats[formatOf(filter)]));
    });
    if (Own) {
        // The folder is given apart: a native dialog may take only a name
        // from selectFile. An export gets the name without its ending,
        // which the filter adds.
        const QFileInfo file(QStringOfFileName(Own->Path));
        dialog.setDirectory(file.absolutePath());
        dialog.selectFile(chosenFormat ? file.completeBaseName() : file.fileName());
    } else if (!ReadFrom.isEmpty()) {
        // Not the program's own folder, where a dialog may start otherwise.
        dialog.setDirectory(QFileInfo(ReadFrom).absolutePath());
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    if (chosenFormat)
        *chosenFormat = formatOf(dialog.selectedNameFilter());
    return dialog.selectedFiles().constFirst();
}

#include "moc_palette_file_commands.cpp"
