// Sends one real press (and release) through the X server with XTest at a
// point of a window, then watches a small square of the screen until its
// pixels change, and prints how long that took in microseconds: what a user
// waits for between pressing and seeing the answer, event delivery, drawing
// and the upload to the screen included.
//
//   press_to_screen WINDOW X Y WATCH_X WATCH_Y press|release
// X, Y and WATCH_X, WATCH_Y are window pixels; the timer starts at the press
// for a marker (which acts on the press) or at the release for a button.

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <dlfcn.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

using FakeButton = int (*)(Display*, unsigned int button, Bool pressed, unsigned long delayMs);
using FakeMotion = int (*)(Display*, int screen, int x, int y, unsigned long delayMs);

constexpr int kWatchSidePx = 24;
constexpr auto kGiveUpAfter = std::chrono::seconds(5);

std::vector<unsigned long> pixelsAt(Display* display, int x, int y)
{
    XImage* image =
        XGetImage(display, DefaultRootWindow(display), x, y, kWatchSidePx, kWatchSidePx, AllPlanes, ZPixmap);
    std::vector<unsigned long> pixels;
    if (!image)
        return pixels;
    pixels.reserve(kWatchSidePx * kWatchSidePx);
    for (int row = 0; row < kWatchSidePx; ++row)
        for (int column = 0; column < kWatchSidePx; ++column)
            pixels.push_back(XGetPixel(image, column, row));
    XDestroyImage(image);
    return pixels;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 7) {
        std::fprintf(stderr, "usage: press_to_screen WINDOW X Y WATCH_X WATCH_Y press|release\n");
        return 2;
    }
    const Window window = std::strtoul(argv[1], nullptr, 0);
    const int x = std::atoi(argv[2]);
    const int y = std::atoi(argv[3]);
    const int watchX = std::atoi(argv[4]);
    const int watchY = std::atoi(argv[5]);
    const bool fromRelease = std::string(argv[6]) == "release";

    // XTest from the system's X libraries, looked up at run time: no headers needed.
    void* xtest = dlopen("libXtst.so.6", RTLD_NOW);
    if (!xtest) {
        std::fprintf(stderr, "press_to_screen: libXtst.so.6 is missing\n");
        return 1;
    }
    const auto fakeButton = reinterpret_cast<FakeButton>(dlsym(xtest, "XTestFakeButtonEvent"));
    const auto fakeMotion = reinterpret_cast<FakeMotion>(dlsym(xtest, "XTestFakeMotionEvent"));
    Display* display = XOpenDisplay(nullptr);
    if (!display || !fakeButton || !fakeMotion) {
        std::fprintf(stderr, "press_to_screen: no X display or no XTest\n");
        return 1;
    }
    int rootX = 0;
    int rootY = 0;
    Window child = 0;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &rootX, &rootY, &child);
    const int squareX = rootX + watchX - kWatchSidePx / 2;
    const int squareY = rootY + watchY - kWatchSidePx / 2;

    fakeMotion(display, -1, rootX + x, rootY + y, 0);
    XSync(display, False);
    // The pointer rests a moment, as a hand would, so the move is not timed.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const std::vector<unsigned long> before = pixelsAt(display, squareX, squareY);

    auto start = std::chrono::steady_clock::now();
    fakeButton(display, 1, True, 0);
    XFlush(display);
    if (fromRelease)
        start = std::chrono::steady_clock::now();
    fakeButton(display, 1, False, 0);
    XFlush(display);
    for (;;) {
        const auto now = std::chrono::steady_clock::now();
        if (pixelsAt(display, squareX, squareY) != before) {
            const auto waited = std::chrono::duration_cast<std::chrono::microseconds>(now - start);
            std::printf("%lld\n", static_cast<long long>(waited.count()));
            break;
        }
        if (now - start > kGiveUpAfter) {
            std::fprintf(stderr, "press_to_screen: nothing changed on screen\n");
            return 1;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    XCloseDisplay(display);
    return 0;
}
