#include "ui/varnel_main.h"

#include <QApplication>
#include <QStringList>

#include <cstdio>
#include <cstring>
#include <optional>

#ifdef _WIN32
#include <windows.h>
#endif

#include "palette_files/import_messages.h"
#include "palette_files/import_palette.h"
#include "ui/app_icon.h"
#include "ui/file_name.h"
#include "ui/form1.h"
#include "ui/palette_commands.h"
#include "ui/palette_file_commands.h"
#include "ui/qt_options.h"

namespace {

constexpr const char* Usage =
    "Usage: varnel [FILE]\n"
    "Compose a palette of 16 hardware colour words in a window.\n"
    "\n"
    "FILE, a palette file of any kind that Open .PAL reads, is opened at start.\n"
    "\n"
    "  --help     show this help and end\n"
    "  --version  show the version and end\n";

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

}  // namespace

int VarnelMain(int argc, char* argv[])
{
    if (const std::optional<int> status = AnswerWithoutWindow(argc, argv))
        return *status;
    if (const std::optional<std::string> unknown = FirstUnknownOption(argc, argv)) {
        PrintToTheCommandLine();
        std::fprintf(stderr, "varnel: unknown option %s\n%s", unknown->c_str(), Usage);
        return 2;
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Varnel"));
    QApplication::setApplicationVersion(QStringLiteral(VARNEL_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral(VARNEL_APP_ID));
    QApplication::setWindowIcon(AppIcon());

    // Qt has taken its own options out by now.
    const QStringList arguments = QApplication::arguments().mid(1);
    for (const QString& argument : arguments)
        if (argument.startsWith(QLatin1Char('-')) && argument != QLatin1String("-")) {
            PrintToTheCommandLine();
            std::fprintf(stderr, "varnel: unknown option %s\n%s", qPrintable(argument), Usage);
            return 2;
        }
    if (arguments.size() > 1) {
        PrintToTheCommandLine();
        std::fprintf(stderr, "varnel: one file at most\n%s", Usage);
        return 2;
    }

    Form1 window;
    window.show();
    if (!arguments.isEmpty()) {
        const QString& file = arguments.constFirst();
        // Told on the terminal too: whoever typed the name may be watching it.
        if (IsMissingFile(FileNameOf(file))) {
            PrintToTheCommandLine();
            std::fprintf(stderr, "varnel: %s\n", MissingFileMessage(FileNameOf(file)).c_str());
        }
        window.Commands().Files().OpenFile(file, MissingFile::Reported);
    }
    return QApplication::exec();
}
