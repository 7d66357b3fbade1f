/*
 * Builds the main window and stands between its controls and Editor. Signals from the controls
 * that edit or select run an Editor operation and then ShowSelection, which takes the selected
 * entry and the words from Editor to the strip. In the other direction, methods such as
 * SliderValue, SetLevelText and FillStripRect give access to the controls in plain types,
 * converting strings, colours and line breaks on the way. Controls are created first, as naming,
 * connecting and loading all need them. The bank starts hidden, and the window widens when it is
 * shown.
 */
#include "ui/form1.h"

#include <QFile>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStringList>

#include <algorithm>

#include "core/word_value.h"

#include "ui/about_text.h"
#include "ui/app_icon.h"
#include "ui/bank_view.h"
#include "ui/clickable_label.h"
#include "ui/colour_box.h"
#include "ui/file_name.h"
#include "ui/message_box.h"
#include "ui/palette_commands.h"
#include "ui/palette_file_commands.h"
#include "ui/palette_strip.h"
#include "ui/program_name.h"
#include "ui/qt_colour.h"
#include "ui/value_slider.h"
#include "ui/wrapping_check_box.h"

namespace {

// The client area of a document of one palette, and of one whose bank shows
// beside it: the bank from the top margin to the strip's bottom edge, and a
// margin as wide as the strip's on its right.
constexpr QSize OnePaletteClient(7965, 3270);
constexpr QRect BankPlace(7965, 120, 4860, 2940);
// QRect::right() is the last twip inside, 7965 + 4860 - 1 = 12824, so the client is 12945 wide: 1
// to step past the bank and 120 for the margin.
constexpr QSize BankClient(BankPlace.right() + 1 + 120, 3270);

QFont FixedPitchFont()
{
    QFont font = QFontDatabase::families().contains(QStringLiteral("Fixedsys"))
                     ? QFont(QStringLiteral("Fixedsys"))
                     : QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // A platform with no fixed-pitch font of its own (Qt's offscreen one on
    // Windows) gives its default font: any fixed-pitch family then.
    if (!QFontInfo(font).fixedPitch()) {
        // Held in a variable so that both iterators belong to the same list. With no fixed-pitch
        // family at all, the font stays as it was.
        const QStringList families = QFontDatabase::families();
        const auto fixed = std::find_if(families.begin(), families.end(),
                                        [](const QString& family) { return QFontDatabase::isFixedPitch(family); });
        if (fixed != families.end())
            font = QFont(*fixed);
    }
    font.setPointSize(9);
    return font;
}

ValueSlider* NewSlider(QWidget* parent)
{
    auto* slider = new ValueSlider(parent);
    slider->setRange(0, MaxChannel);
    slider->setSingleStep(1);
    slider->setPageStep(1);
    // Only a value the user lets go of counts, not each position of a drag.
    slider->setTracking(false);
    // A plain QScrollBar takes no focus, and the focus order set in CreateControls needs Tab to
    // reach the sliders.
    slider->setFocusPolicy(Qt::StrongFocus);
    return slider;
}

// Returns the label as the kind asked for, so that LbBleu keeps the Clicked signal that
// ConnectEvents uses. The text is read as Latin-1.
template <class LabelKind = QLabel>
LabelKind* NewLabel(QWidget* parent, const char* text, Qt::Alignment alignment)
{
    auto* label = new LabelKind(parent);
    label->setText(QLatin1String(text));
    label->setAlignment(alignment | Qt::AlignVCenter);
    return label;
}

// The listing holds CR LF line breaks; the field keeps its own, and gives
// the platform's to whatever the user copies.
QString ToFieldText(const std::string& text)
{
    return QString::fromStdString(text).replace(QLatin1String("\r\n"), QLatin1String("\n"));
}

std::string FromFieldText(const QString& text)
{
    // Works on a copy, as replace changes the string in place. Each LF gains a CR, so a text that
    // already had CR LF would come out with CR CR LF; the field's own text has bare LF.
    return QString(text).replace(QLatin1Char('\n'), QLatin1String("\r\n")).toStdString();
}

}  // namespace

// Names the control and hands its place, in twips, to Layout. It returns the control with its own
// type, so that creating, placing and storing it fit in one statement.
template <class Control>
Control* Form1::Place(Control* control, const char* name, int left, int top, int width, int height)
{
    control->setObjectName(QLatin1String(name));
    Layout.Place(*control, QRect(left, top, width, height));
    return control;
}

// With CustomizeWindowHint the window gets just the parts listed: a title bar and a close button,
// with no button to minimise or maximise.
Form1::Form1(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint)
{
    setWindowTitle(ProgramCaption());
    setWindowIcon(AppIcon());
    CreateControls();
    NameControls();
    ConnectEvents();
    // The signals are connected by now, so a slider or check box that changes during the load runs
    // the calc handler as it would for the user.
    Editor.Load();
    ShowSelection();
    WindowCommands = std::make_unique<PaletteCommands>(
        *this, Editor, CommandControls{Text1, Text2, Text3, Picture2, {ScRed, ScGreen, ScBlue}});
}

Form1::~Form1()
{
    // ~QWidget deletes the controls after the editor has gone.
    for (const QMetaObject::Connection& connection : EditorConnections)
        disconnect(connection);
}

void Form1::CreateControls()
{
    ScRed = Place(NewSlider(this), "ScRed", 960, 240, 3255, 255);
    ScGreen = Place(NewSlider(this), "ScGreen", 960, 600, 3255, 255);
    ScBlue = Place(NewSlider(this), "ScBlue", 960, 960, 3255, 255);

    Label1 = Place(NewLabel(this, "Red:", Qt::AlignRight), "Label1", 120, 240, 735, 255);
    Label2 = Place(NewLabel(this, "Green:", Qt::AlignRight), "Label2", 120, 600, 735, 255);
    Label3 = Place(NewLabel(this, "Blue:", Qt::AlignRight), "Label3", 120, 960, 735, 255);
    LbRouge = Place(NewLabel(this, "1", Qt::AlignLeft), "LbRouge", 4320, 240, 375, 255);
    LbVert = Place(NewLabel(this, "1", Qt::AlignLeft), "LbVert", 4320, 600, 375, 255);
    LbBleu = Place(NewLabel<ClickableLabel>(this, "1", Qt::AlignLeft), "LbBleu", 4320, 960, 375, 255);

    auto* preview = new ColourBox(this);
    preview->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    preview->setLineWidth(2);
    Picture1 = Place(preview, "Picture1", 4920, 240, 2895, 975);
    // Needs Picture1 to be set, and already asks Editor for its light, before Load has run.
    SetPreviewColour(0);

    Check1 = Place(new WrappingCheckBox(QStringLiteral("Dark bit"), this), "Check1", 240, 1390, 735, 375);

    const QFont fixedPitch = FixedPitchFont();
    Text1 = Place(new QLineEdit(this), "Text1", 960, 1440, 2055, 285);
    Text2 = Place(new QLineEdit(this), "Text2", 3120, 1440, 735, 285);
    Text3 = Place(new QPlainTextEdit(this), "Text3", 3960, 1320, 3855, 1095);
    for (QWidget* field : std::initializer_list<QWidget*>{Text1, Text2, Text3})
        Layout.KeepFont(*field, fixedPitch);
    Text3->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Text3->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Text3->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Tab moves on to the next control, so the listing does not hold up the focus order below.
    Text3->setTabChangesFocus(true);
    // The listing is the palette's: it can be selected and copied, not typed into.
    Text3->setReadOnly(true);
    // Must follow setReadOnly, which sets the interaction flags itself and would replace these.
    Text3->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);

    Text4 = Place(new AboutText(ProgramName() + QStringLiteral("\n" VARNEL_WEB_ADDRESS "\n"), this), "Text4",
                  360, 1920, 2295, 495);

    Command1 = Place(new QPushButton(QStringLiteral("Open .PAL"), this), "Command1", 2760, 1920, 1095, 375);
    Picture2 = Place(new PaletteStrip(this), "Picture2", 120, 2520, 7705, 540);
    Bank = Place(new BankView(this), "Bank", BankPlace.left(), BankPlace.top(), BankPlace.width(),
                 BankPlace.height());
    // An explicit hide keeps the bank hidden when the window is shown, which would otherwise show
    // it with the other children.
    Bank->hide();
    // The strip and the bank draw in units of their own, so a new scale has to be passed to both.
    Layout.OnScale([this](qreal scale) {
        Picture2->SetScale(scale);
        Bank->SetScale(scale);
    });

    // The focus order of the controls that take focus.
    QWidget* const order[] = {ScRed, Text1, ScGreen, ScBlue, Check1,
                              Text2, Picture2, Bank, Text3, Command1};
    // Each call links one pair, ScRed to Text1, then Text1 to ScGreen, and so on to Command1; a
    // control added to the array joins the chain at its place there.
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

// What assistive technology reads out, rather than the object names.
void Form1::NameControls()
{
    const std::pair<QWidget*, const char*> names[] = {
        {ScRed, "Red"},          {ScGreen, "Green"},          {ScBlue, "Blue"},
        {LbRouge, "Red level"},  {LbVert, "Green level"},     {LbBleu, "Blue level"},
        {Check1, "Dark bit"},    {Picture1, "Preview colour"}, {Text1, "Bit string"},
        {Text2, "Colour word"},  {Text3, "Listing"},          {Picture2, "Palette"},
        {Command1, "Open .PAL"}, {Text4, "About"},         {Bank, "Palettes"},
    };
    for (const auto& [control, name] : names)
        control->setAccessibleName(QLatin1String(name));
    // A named label no longer gives its text to assistive technology, so the
    // levels give it as their description.
    for (QLabel* level : std::initializer_list<QLabel*>{LbRouge, LbVert, LbBleu})
        level->setAccessibleDescription(level->text());
    // Each caption labels its slider.
    Label1->setBuddy(ScRed);
    Label2->setBuddy(ScGreen);
    Label3->setBuddy(ScBlue);
}

// Each connection is stored in EditorConnections for the destructor to cut. One left out would
// still be live while ~QWidget deletes the controls, and its handler could reach members already
// destroyed.
void Form1::ConnectEvents()
{
    // Each operation may select or redraw, so the strip hears of it after each.
    const auto calc = [this] {
        Editor.Calc();
        ShowSelection();
    };
    // With tracking off, a drag gives one valueChanged, when the slider is let go. Values set by
    // code arrive here as well.
    for (ValueSlider* slider : {ScRed, ScGreen, ScBlue})
        EditorConnections.push_back(connect(slider, &QScrollBar::valueChanged, this, calc));
    EditorConnections.push_back(connect(Check1, &QCheckBox::toggled, this, calc));
    EditorConnections.push_back(connect(LbBleu, &ClickableLabel::Clicked, this, calc));
    EditorConnections.push_back(connect(Picture2, &PaletteStrip::Released, this, [this](float x) {
        Editor.SelectAt(x);
        ShowSelection();
    }));
    EditorConnections.push_back(connect(Bank, &BankView::PaletteChosen, this, [this](int palette) {
        Editor.ChoosePalette(palette);
        ShowSelection();
    }));
    EditorConnections.push_back(connect(Bank, &BankView::SwatchClicked, this, [this](int palette, int entry) {
        Editor.ChoosePalette(palette, entry);
        ShowSelection();
    }));
    // WindowCommands is looked up at the click, not here: the constructor makes it after
    // connecting.
    EditorConnections.push_back(
        connect(Command1, &QPushButton::clicked, this, [this] { WindowCommands->Files().Import(); }));
}

bool Form1::OpenDocument(const PaletteBank& bank, const std::vector<std::string>& labels)
{
    // Refused before anything is touched, so the document on show stays as it is.
    if (bank.empty() || bank.size() > MaxPaletteCount)
        return false;
    QStringList names;
    for (const std::string& label : labels)
        names.append(QString::fromStdString(label));
    // Before the rows, so that they are drawn once, with their names.
    Bank->SetLabels(names);
    // Starts at the first entry of the first palette. The history starts after the load, from the
    // new document.
    Editor.LoadBank(bank, 0, 0);
    Editor.StartHistory();
    // Unlike SetBankRows, this can hide the bank too: a document of one palette opened after a
    // larger one gets the narrow window back.
    ShowBank(bank.size() > 1);
    ShowSelection();
    // The document is now the saved state, which the caption tells.
    WindowCommands->Files().UpdateCaption();
    return true;
}

bool Form1::ChooseNeighbour(int offset)
{
    // From palette 2, an offset of -1 asks for palette 1. When Editor turns the number down, the
    // strip is not refreshed and the caller gets false.
    if (!Editor.ChoosePalette(Editor.GetCurrentPalette() + offset))
        return false;
    ShowSelection();
    return true;
}

void Form1::ShowBank(bool shown)
{
    // Asks isHidden rather than isVisible, as the bank is not visible either while the window
    // itself has yet to be shown.
    if (shown == !Bank->isHidden())
        return;
    Layout.SetClientTwips(shown ? BankClient : OnePaletteClient);
    Bank->setVisible(shown);
    // The window grows to the right: back onto the screen, as far as it fits.
    if (shown && isVisible() && screen()) {
        const QRect available = screen()->availableGeometry();
        // The frame counts, not the client area, as move places the frame. On a screen ending at
        // 1919, a frame from 1200 to 2099 is 180 too far right and moves to 1020. One wider than
        // the screen stops at the screen's left edge, so its right side is what stays out of view.
        const QRect frame = frameGeometry();
        if (frame.right() > available.right())
            move(std::max(available.left(), frame.left() - (frame.right() - available.right())), y());
    }
}

void Form1::SetBankRows(int count, int current)
{
    Bank->SetRows(count, current);
    // An added palette shows the bank; one removed or undone keeps it.
    if (count > 1)
        ShowBank(true);
    // Sent even when the count is unchanged, as the rows or the current palette may differ.
    emit ColoursChanged();
}

void Form1::DrawBankSwatch(int palette, int entry, ColourValue colour)
{
    Bank->DrawSwatch(palette, entry, ToQColor(colour));
    emit ColoursChanged();
}

QString Form1::PaletteLabel(int palette) const
{
    return Bank->Label(palette);
}

void Form1::ShowSelection()
{
    QStringList words;
    for (const PalEntry& entry : Editor.GetPals())
        words.append(QString::fromStdString(entry.WordText));
    // The selection and the words are read from Editor at the time of the call, so this has to
    // come after the operation that changes them.
    Picture2->ShowSelection(Editor.GetCurPal(), words);
}

ValueSlider* Form1::SliderOf(Channel channel) const
{
    switch (channel) {
    case Channel::Red:
        return ScRed;
    case Channel::Green:
        return ScGreen;
    case Channel::Blue:
        return ScBlue;
    }
    // Getting here is undefined behaviour, so a new channel needs its own case both here and in
    // LevelLabelOf.
    Q_UNREACHABLE();
}

QLabel* Form1::LevelLabelOf(Channel channel) const
{
    switch (channel) {
    case Channel::Red:
        return LbRouge;
    case Channel::Green:
        return LbVert;
    case Channel::Blue:
        return LbBleu;
    }
    Q_UNREACHABLE();
}

int Form1::SliderValue(Channel channel) const
{
    return SliderOf(channel)->value();
}

void Form1::SetSliderValue(Channel channel, int value)
{
    // A value that differs emits valueChanged, which runs Calc and ShowSelection from within this
    // call; one the slider already has emits nothing. Values outside 0 to MaxChannel are brought
    // to the nearer end.
    SliderOf(channel)->setValue(value);
}

bool Form1::DarkChecked() const
{
    return Check1->isChecked();
}

void Form1::SetDarkChecked(bool checked)
{
    // As with the sliders, a real change emits toggled and so runs Calc.
    Check1->setChecked(checked);
}

void Form1::SetLevelText(Channel channel, const std::string& text)
{
    QLabel* label = LevelLabelOf(channel);
    const QString level = QString::fromStdString(text);
    label->setText(level);
    // Compared first, so that a level written again unchanged does not announce a new description.
    if (label->accessibleDescription() != level)
        label->setAccessibleDescription(level);
}

ColourValue Form1::PreviewColour() const
{
    // Takes the colour held, not the one drawn. Under a hardware light the two can differ, and
    // reading the drawn one would bring the light's change into the palette.
    return ToColourValue(Picture1->Colour());
}

void Form1::SetPreviewColour(ColourValue colour)
{
    const Light light = Editor.GetLight();
    if (light == Light::Preview) {
        Picture1->SetColour(ToQColor(colour));
        return;
    }
    // The preview colour stays the box's value, which Calc stores in the entry.
    const ColourValue shown = ShownColourOf(NearestWord(colour), light);
    // The light's name completes the box's description, as in "; in the hardware's shadow red 0,
    // green 0, blue 0 (#000000)".
    Picture1->SetColour(ToQColor(colour), ToQColor(shown),
                        light == Light::Shadow ? QStringLiteral("the hardware's shadow")
                                               : QStringLiteral("the hardware's light"));
}

void Form1::SetLight(Light light)
{
    if (light == Editor.GetLight())
        return;
    // Editor has to have the new light first, as SetPreviewColour reads it from there. The box is
    // then given its own held colour again, so that what it draws changes and its value does not.
    Editor.SetLight(light);
    SetPreviewColour(PreviewColour());
    emit LightChanged(light);
}

std::string Form1::BitText() const
{
    return Text1->text().toStdString();
}

void Form1::SetBitText(const std::string& text)
{
    Text1->setText(QString::fromStdString(text));
}

std::string Form1::WordText() const
{
    return Text2->text().toStdString();
}

void Form1::SetWordText(const std::string& text)
{
    Text2->setText(QString::fromStdString(text));
}

std::string Form1::ListingText() const
{
    // Undoes the change of line breaks made by SetListingText, so a listing with CR LF breaks
    // comes back with them.
    return FromFieldText(Text3->toPlainText());
}

void Form1::SetListingText(const std::string& text)
{
    Text3->setPlainText(ToFieldText(text));
}

void Form1::ClearStrip()
{
    Picture2->Clear();
}

void Form1::FillStripRect(int left, int top, int right, int bottom, ColourValue colour)
{
    // The edges go on unscaled; the strip has its scale from the callback set in CreateControls.
    Picture2->FillRect(left, top, right, bottom, ToQColor(colour));
}

void Form1::SetStripBold(bool bold)
{
    Picture2->SetBold(bold);
}

void Form1::SetStripTextPosition(int x, int y)
{
    Picture2->SetTextPosition(QPoint(x, y));
}

void Form1::PrintStripText(const std::string& text)
{
    Picture2->Print(QString::fromStdString(text));
}

std::optional<std::string> Form1::AskFileToOpen(const std::string& title, const std::vector<FileFilter>& filters)
{
    QFileDialog dialog(this, QString::fromStdString(title));
    dialog.setObjectName(QStringLiteral("CommonDialog1"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // A description "Palettes" with the pattern "*.pal" makes the filter "Palettes (*.pal)". The
    // dialog needs the part in brackets to match files, and this option keeps it out of the list
    // that the user sees.
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    QStringList names;
    for (const FileFilter& filter : filters)
        names << QStringLiteral("%1 (%2)").arg(QString::fromStdString(filter.Description),
                                               QString::fromStdString(filter.Pattern));
    dialog.setNameFilters(names);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    // Goes through FileNameOf rather than toStdString, so that on POSIX the name has the bytes the
    // file system uses.
    return FileNameOf(dialog.selectedFiles().constFirst());
}

void Form1::ShowMessage(const std::string& text, MessageIcon icon)
{
    // An empty detail leaves the box with its main text alone.
    ShowDetailedMessage(text, {}, icon);
}

void Form1::ShowDetailedMessage(const std::string& text, const std::string& detail, MessageIcon icon)
{
    // Any icon but Warning gives a box with none. exec below does not return until the box is
    // closed, so the caller waits for the user.
    QMessageBox box(icon == MessageIcon::Warning ? QMessageBox::Warning : QMessageBox::NoIcon,
                    ProgramName(), QString::fromStdString(text), QMessageBox::Ok, this);
    box.setInformativeText(QString::fromStdString(detail));
    PrepareMessageBox(box);
    box.exec();
}

#include "moc_form1.cpp"
