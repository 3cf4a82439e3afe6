// Run by bench/start_time.sh: starts a program on the X display named by
// DISPLAY and prints the milliseconds from its exec to its first picture:
// the first moment the screen holds at least 90 % of the lit pixels it
// holds once the program has settled (after the given seconds). The same
// measure serves for any program, so peers compare fairly.
//
// Usage: quillory_first_picture SETTLE_SECONDS PROGRAM [ARGUMENT]...
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// Lit pixels on a grid of every fourth pixel of the root window.
long LitPixels(Display* display) {
    Window root = DefaultRootWindow(display);
    XWindowAttributes attributes{};
    XGetWindowAttributes(display, root, &attributes);
    XImage* image =
        XGetImage(display, root, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    if (!image) return 0;
    long lit = 0;
    for (int y = 0; y < attributes.height; y += 4) {
        for (int x = 0; x < attributes.width; x += 4)
            lit += (XGetPixel(image, x, y) & 0xE0E0E0) != 0;
    }
    XDestroyImage(image);
    return lit;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s SETTLE_SECONDS PROGRAM [ARGUMENT]...\n", argv[0]);
        return 2;
    }
    const double settle = std::atof(argv[1]);
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "no X display\n");
        return 1;
    }
    const long before = LitPixels(display);
    const Clock::time_point start = Clock::now();
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[2], nullptr, nullptr, argv + 2, environ) != 0) {
        std::fprintf(stderr, "cannot start %s\n", argv[2]);
        return 1;
    }
    std::vector<std::pair<double, long>> samples;
    const auto end = start + std::chrono::duration<double>(settle);
    while (Clock::now() < end) {
        const long lit = LitPixels(display);
        samples.emplace_back(
            std::chrono::duration<double, std::milli>(Clock::now() - start).count(), lit);
    }
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    XCloseDisplay(display);
    const long settled = samples.empty() ? before : samples.back().second;
    if (settled <= before) {
        std::fprintf(stderr, "%s showed nothing\n", argv[2]);
        return 1;
    }
    for (const auto& [ms, lit] : samples) {
        if (lit - before >= (settled - before) * 9 / 10) {
            std::printf("%.0f\n", ms);
            return 0;
        }
    }
    return 1;
}
