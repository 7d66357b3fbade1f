// What the smoke test and the screenshot do to the program's X window, as a
// user's desktop would:
//   x_window grab WINDOW_ID OUT.png [X Y]   save what the window shows; with X Y,
//                                           print the colour there as #rrggbb
//   x_window close WINDOW_ID                ask the window to close, as its close
//                                           button does
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

int Grab(Window window, const char* path, int argc, char* argv[])
{
    const QImage image = QGuiApplication::primaryScreen()->grabWindow(window).toImage();
    if (image.isNull() || !image.save(QString::fromLocal8Bit(path))) {
        std::fprintf(stderr, "x_window: could not grab the window into %s\n", path);
        return 1;
    }
    if (argc == 2)
        std::printf("%s\n", qPrintable(image.pixelColor(std::atoi(argv[0]), std::atoi(argv[1])).name()));
    return 0;
}

int Close(Window window)
{
    Display* display = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->display();
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    const bool sent = XSendEvent(display, window, False, NoEventMask, &event) != 0;
    XFlush(display);
    return sent ? 0 : 1;
}

}  // namespace

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    const bool grab = argc >= 4 && std::strcmp(argv[1], "grab") == 0 && (argc == 4 || argc == 6);
    const bool close = argc == 3 && std::strcmp(argv[1], "close") == 0;
    if (!grab && !close) {
        std::fprintf(stderr, "usage: x_window grab WINDOW_ID OUT.png [X Y] | close WINDOW_ID\n");
        return 2;
    }
    const auto window = static_cast<Window>(std::strtoul(argv[2], nullptr, 0));
    return grab ? Grab(window, argv[3], argc - 4, argv + 4) : Close(window);
}
