// What the smoke test and the screenshot do to the program's X window, as a
// user's desktop would:
//   x_window grab WINDOW_ID OUT.png [X Y]   save what the window shows; with X Y,
//                                           print the colour there as #rrggbb
//   x_window close WINDOW_ID                ask the window to close, as its close
//                                           button does
// Plain Xlib and libpng: a tool of the tests, it needs none of Qt.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <png.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

namespace {

bool XFailed = false;

// A window that is gone or not shown is a failure to report, not the end
// of the program that Xlib's own handler makes of it.
int NoteXError(Display*, XErrorEvent*)
{
    XFailed = true;
    return 0;
}

// One channel of a true colour pixel, scaled to the nearest of 0-255: on a
// 16-bit screen, 5 bits of 29 are 239, as a screenshot tool gives them.
unsigned char Channel(unsigned long pixel, unsigned long mask)
{
    if (mask == 0)
        return 0;
    const unsigned long value = (pixel & mask) >> std::countr_zero(mask);
    const unsigned long top = mask >> std::countr_zero(mask);
    return static_cast<unsigned char>((value * 255 + top / 2) / top);
}

struct Pixels {
    unsigned Width = 0;
    unsigned Height = 0;
    std::vector<unsigned char> Rgb;  // row by row, three bytes a pixel
};

// What the window shows; empty when it cannot be read. Of a window partly
// off the screen only the part on it can be read: the rest stays black, as
// the screen shows nothing there. Only true colour screens are read, not the
// colour maps of 8 bits and fewer.
Pixels WindowPixels(Display* display, Window window)
{
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, window, &attributes) || XFailed || attributes.map_state != IsViewable
        || attributes.visual->c_class != TrueColor)
        return {};
    XWindowAttributes screen{};
    int atX = 0, atY = 0;
    Window child = 0;
    if (!XGetWindowAttributes(display, attributes.root, &screen)
        || !XTranslateCoordinates(display, window, attributes.root, 0, 0, &atX, &atY, &child) || XFailed)
        return {};
    const int left = std::max(0, -atX), top = std::max(0, -atY);
    const int right = std::min(attributes.width, screen.width - atX);
    const int bottom = std::min(attributes.height, screen.height - atY);
    Pixels pixels{static_cast<unsigned>(attributes.width), static_cast<unsigned>(attributes.height), {}};
    pixels.Rgb.assign(3u * pixels.Width * pixels.Height, 0);
    if (right <= left || bottom <= top)
        return pixels;
    XImage* image = XGetImage(display, window, left, top, static_cast<unsigned>(right - left),
                              static_cast<unsigned>(bottom - top), AllPlanes, ZPixmap);
    XSync(display, False);
    if (image == nullptr || XFailed)
        return {};
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            const unsigned long pixel = XGetPixel(image, x - left, y - top);
            unsigned char* at = &pixels.Rgb[3 * (static_cast<std::size_t>(y) * pixels.Width + x)];
            at[0] = Channel(pixel, image->red_mask);
            at[1] = Channel(pixel, image->green_mask);
            at[2] = Channel(pixel, image->blue_mask);
        }
    XDestroyImage(image);
    return pixels;
}

bool SavePng(const Pixels& pixels, const char* path)
{
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = pixels.Width;
    png.height = pixels.Height;
    png.format = PNG_FORMAT_RGB;
    return png_image_write_to_file(&png, path, 0, pixels.Rgb.data(), 0, nullptr) != 0;
}

// A whole number of text; nothing when text is anything else.
std::optional<unsigned long> NumberOf(const char* text)
{
    char* end = nullptr;
    errno = 0;
    const unsigned long number = std::strtoul(text, &end, 0);
    if (end == text || *end != '\0' || errno != 0 || text[0] == '-')
        return std::nullopt;
    return number;
}

// Nothing is written unless the whole grab can be done.
int Grab(Display* display, Window window, const char* path, int argc, char* argv[])
{
    const Pixels pixels = WindowPixels(display, window);
    if (pixels.Rgb.empty()) {
        std::fprintf(stderr, "x_window: could not grab the window into %s\n", path);
        return 1;
    }
    const unsigned char* at = nullptr;
    if (argc == 2) {
        const std::optional<unsigned long> x = NumberOf(argv[0]), y = NumberOf(argv[1]);
        if (!x || !y || *x >= pixels.Width || *y >= pixels.Height) {
            std::fprintf(stderr, "x_window: %s %s is not a point of the window\n", argv[0], argv[1]);
            return 1;
        }
        at = &pixels.Rgb[3 * (*y * pixels.Width + *x)];
    }
    if (!SavePng(pixels, path)) {
        std::fprintf(stderr, "x_window: could not write %s\n", path);
        return 1;
    }
    if (at != nullptr)
        std::printf("#%02x%02x%02x\n", at[0], at[1], at[2]);
    return 0;
}

int Close(Display* display, Window window)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XSync(display, False);
    return XFailed ? 1 : 0;
}

}  // namespace

int main(int argc, char* argv[])
{
    const bool grab = argc >= 4 && std::strcmp(argv[1], "grab") == 0 && (argc == 4 || argc == 6);
    const bool close = argc == 3 && std::strcmp(argv[1], "close") == 0;
    if (!grab && !close) {
        std::fprintf(stderr, "usage: x_window grab WINDOW_ID OUT.png [X Y] | close WINDOW_ID\n");
        return 2;
    }
    const std::optional<unsigned long> window = NumberOf(argv[2]);
    if (!window) {
        std::fprintf(stderr, "x_window: %s is not a window id\n", argv[2]);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "x_window: no X display\n");
        return 1;
    }
    XSetErrorHandler(NoteXError);
    const int status = grab ? Grab(display, *window, argv[3], argc - 4, argv + 4) : Close(display, *window);
    XCloseDisplay(display);
    return status;
}
