#include "ui/varnel_main.h"

#include <QApplication>
#include <QStringList>

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#endif

#include "palette_files/import_messages.h"
#include "palette_files/import_palette.h"
#include "ui/app_icon.h"
#include "ui/art_commands.h"
#include "ui/file_name.h"
#include "ui/form1.h"
#include "ui/once_exposed.h"
#include "ui/palette_commands.h"
#include "ui/palette_file_commands.h"
#include "ui/qt_options.h"

namespace {

constexpr const char* Usage =
    "Usage: varnel [--art IMAGE] [FILE]\n"
    "Compose a palette of 16 hardware colour words in a window.\n"
    "\n"
    "FILE, a palette file of any kind that Open .PAL reads, is opened at start.\n"
    "\n"
    "  --art IMAGE  show IMAGE, an indexed PNG, in the palette's colours, as\n"
    "               Open Art (Ctrl+Shift+O) shows it\n"
    "  --help       show this help and end\n"
    "  --version    show the version and end\n";

constexpr std::string_view ArtOption = "--art";

// A desktop program on Windows starts with no console and no standard
// streams. What it prints on the command line goes to the console of the
// prompt that started it; a stream redirected to a file or a pipe stays so.
void PrintToTheCommandLine()
{
#ifdef _WIN32
    const auto unset = [](DWORD stream) {
        const HANDLE handle = ::GetStdHandle(stream);
        return handle == nullptr || handle == INVALID_HANDLE_VALUE || ::GetFileType(handle) == FILE_TYPE_UNKNOWN;
    };
    const bool outUnset = unset(STD_OUTPUT_HANDLE), errUnset = unset(STD_ERROR_HANDLE);
    if ((outUnset || errUnset) && ::AttachConsole(ATTACH_PARENT_PROCESS)) {
        if (outUnset)
            std::freopen("CONOUT$", "w", stdout);
        if (errUnset)
            std::freopen("CONOUT$", "w", stderr);
    }
#endif
}

// Answered before Qt starts, so that they need no display: the exit
// status, or nothing when the window is wanted.
std::optional<int> AnswerWithoutWindow(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i) {
        const bool help = std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0;
        if (help || std::strcmp(argv[i], "--version") == 0)
            PrintToTheCommandLine();
        if (help) {
            std::fputs(Usage, stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::puts("Varnel " VARNEL_VERSION);
            return 0;
        }
    }
    return std::nullopt;
}

// argv without --art and its IMAGE, for the check of Qt's options; what is
// wrong with --art, if anything: it stands last, with no IMAGE, or twice.
// The IMAGE itself is taken from Qt's arguments, as FILE is: on Windows argv
// is in the ANSI code page, which cannot name every file.
std::optional<std::string> TakeArtOption(int argc, char* argv[], std::vector<char*>& rest)
{
    int given = 0;
    for (int i = 0; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (i > 0 && argument == ArtOption) {
            ++given;
            if (++i == argc)
                return "--art needs an IMAGE";
        } else if (i > 0 && argument.starts_with("--art=")) {
            ++given;
        } else {
            rest.push_back(argv[i]);
        }
    }
    if (given > 1)
        return "--art is given twice; one IMAGE a run";
    return std::nullopt;
}

void Refuse(const char* text)
{
    PrintToTheCommandLine();
    std::fprintf(stderr, "varnel: %s\n%s", text, Usage);
}

}  // namespace

int VarnelMain(int argc, char* argv[])
{
    if (const std::optional<int> status = AnswerWithoutWindow(argc, argv))
        return *status;
    std::vector<char*> withoutArt;
    if (const std::optional<std::string> wrong = TakeArtOption(argc, argv, withoutArt)) {
        Refuse(wrong->c_str());
        return 2;
    }
    if (const std::optional<std::string> unknown =
            FirstUnknownOption(static_cast<int>(withoutArt.size()), withoutArt.data())) {
        Refuse(("unknown option " + *unknown).c_str());
        return 2;
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Varnel"));
    QApplication::setApplicationVersion(QStringLiteral(VARNEL_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral(VARNEL_APP_ID));
    QApplication::setWindowIcon(AppIcon());

    // Qt has taken its own options out by now; --art and its IMAGE go too.
    QStringList arguments;
    std::optional<QString> art;
    const QStringList given = QApplication::arguments().mid(1);
    const QString artWithValue = QLatin1String(ArtOption.data()) + QLatin1Char('=');
    for (qsizetype i = 0; i < given.size(); ++i) {
        if (given[i] == QLatin1String(ArtOption.data()) && i + 1 < given.size())
            art = given[++i];
        else if (given[i].startsWith(artWithValue))
            art = given[i].mid(artWithValue.size());
        else
            arguments.append(given[i]);
    }
    for (const QString& argument : arguments)
        if (argument.startsWith(QLatin1Char('-')) && argument != QLatin1String("-")) {
            Refuse(("unknown option " + argument.toStdString()).c_str());
            return 2;
        }
    if (arguments.size() > 1) {
        Refuse("one file at most");
        return 2;
    }

    // Told on the terminal too, before any message holds the window:
    // whoever typed the names may be watching it.
    const auto tellIfMissing = [](const std::string& path) {
        if (IsMissingFile(path)) {
            PrintToTheCommandLine();
            std::fprintf(stderr, "varnel: %s\n", MissingFileMessage(path).c_str());
        }
    };
    if (!arguments.isEmpty())
        tellIfMissing(FileNameOf(arguments.constFirst()));
    if (art)
        tellIfMissing(FileNameOf(*art));

    Form1 window;
    window.show();
    if (!arguments.isEmpty())
        window.Commands().Files().OpenFile(arguments.constFirst(), MissingFile::Reported);
    // Beside the main window once the window manager has placed it, rather
    // than over it, where the main window would stand if not yet placed.
    if (art)
        WhenFirstExposed(window, [&window, image = *art] { window.Commands().Art().OpenFile(image); });
    return QApplication::exec();
}
