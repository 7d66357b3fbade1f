// The program's window with a document of 16 palettes just opened, as a
// game's source of a bank opens, for the tests and screenshots that drive it
// in a real X server: palette p is a ramp of 15 colours of hue p * 22.5
// degrees from dark to light after a black entry 0, and some palettes carry
// a label. Takes Qt's options, such as -style.
//   bank_window [QT OPTION...]
#include <QApplication>
#include <QColor>

#include <string>
#include <vector>

#include "core/palette_edits.h"
#include "core/word_value.h"
#include "ui/app_icon.h"
#include "ui/form1.h"

namespace {

PaletteBank Ramps()
{
    PaletteBank bank(16);
    for (int palette = 0; palette < 16; ++palette)
        for (int entry = 1; entry < PalCount; ++entry) {
            const QColor colour = QColor::fromHsv(palette * 360 / 16, 200 - 8 * entry, 40 + 14 * entry);
            bank[static_cast<std::size_t>(palette)][static_cast<std::size_t>(entry)] = EntryOfWord(
                WordOf(colour.red() / 8, colour.green() / 8, colour.blue() / 8, false));
        }
    for (Palette& pals : bank)
        pals[0] = EntryOfWord(0);
    return bank;
}

std::vector<std::string> Labels()
{
    std::vector<std::string> labels(16);
    labels[0] = "title_screen";
    labels[1] = "title_logo";
    labels[4] = "level1_sky";
    labels[5] = "level1_ground";
    labels[6] = "level1_sprites_and_the_boss_of_the_level";
    labels[12] = "ending";
    return labels;
}

}  // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Varnel"));
    QApplication::setWindowIcon(AppIcon());
    Form1 window;
    window.OpenDocument(Ramps(), Labels());
    window.show();
    return QApplication::exec();
}
