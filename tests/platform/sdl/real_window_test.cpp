// The real program in a real X server (Xvfb): its window and its icon, its
// idle cost, an orderly end on a close request and on SIGTERM, and its place
// kept across full screen under a window manager.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/sdl/sdl_window_icon.h"
#include "support/child_process.h"
#include "support/temp_workspace.h"
#include "support/x_server.h"
#include "x_clients.h"

namespace {

using Clock = std::chrono::steady_clock;

Window FindWindowNamed(Display* display, Window parent, const char* title) {
    Window root, ignored, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, parent, &root, &ignored, &children, &count)) return 0;
    Window found = 0;
    for (unsigned int i = 0; i < count && !found; ++i) {
        char* name = nullptr;
        if (XFetchName(display, children[i], &name) && name) {
            if (std::strcmp(name, title) == 0) found = children[i];
            XFree(name);
        }
        if (!found) found = FindWindowNamed(display, children[i], title);
    }
    if (children) XFree(children);
    return found;
}

// What a window manager sends when the user closes a window.
void RequestClose(Display* display, Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
}

// The smallest rectangle of the screen that holds every lit pixel.
struct LitArea {
    int left = 0, top = 0, right = 0, bottom = 0;
};

LitArea LitAreaOfScreen(Display* display) {
    Window root = DefaultRootWindow(display);
    XWindowAttributes attributes{};
    XGetWindowAttributes(display, root, &attributes);
    XImage* image =
        XGetImage(display, root, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    LitArea area{attributes.width, attributes.height, 0, 0};
    if (!image) return area;
    for (int y = 0; y < attributes.height; ++y) {
        for (int x = 0; x < attributes.width; ++x) {
            if ((XGetPixel(image, x, y) & 0xF0F0F0) == 0) continue;  // black, or next to it
            area.left = std::min(area.left, x);
            area.top = std::min(area.top, y);
            area.right = std::max(area.right, x + 1);
            area.bottom = std::max(area.bottom, y + 1);
        }
    }
    XDestroyImage(image);
    return area;
}

class RealWindowTest : public ::testing::Test {
protected:
    RealWindowTest() = default;
    RealWindowTest(const std::string& size, bool whiteRoot) : server_(size, whiteRoot) {}

    void SetUp() override {
        if (server_.Name().empty()) GTEST_SKIP() << "no Xvfb";
        display_ = XOpenDisplay(server_.Name().c_str());
        ASSERT_NE(display_, nullptr);
    }
    void TearDown() override {
        if (pid_ > 0) WaitForExit(pid_, 100);
        if (display_) XCloseDisplay(display_);
    }

    // Starts the program and waits for its window.
    Window Start(const std::vector<std::string>& options = {}) {
        std::vector<std::string> environment = CleanEnvironment();
        environment.push_back("DISPLAY=" + server_.Name());
        // No sound device: what is measured is the window's own idle cost.
        environment.push_back("SDL_AUDIODRIVER=none");
        std::vector<std::string> arguments{std::string(QUILLORY_BUILD_DIR) + "/quillory"};
        arguments.insert(arguments.end(), options.begin(), options.end());
        pid_ = SpawnProgram(arguments, environment);
        if (pid_ <= 0) return 0;
        auto end = Clock::now() + std::chrono::seconds(20);
        while (Clock::now() < end) {
            Window window =
                FindWindowNamed(display_, DefaultRootWindow(display_), "Quillory - Shareware");
            XWindowAttributes attributes{};
            if (window && XGetWindowAttributes(display_, window, &attributes) &&
                attributes.map_state == IsViewable) {
                return window;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return 0;
    }

    // Starts the game with its data set and waits until drawn(the lit area
    // of the screen) holds; the lit area settleMs later.
    LitArea SettledTitle(bool (*drawn)(const LitArea&), int settleMs) {
        workspace_.LinkDataSet();
        if (Start() == 0) return {};
        auto end = Clock::now() + std::chrono::seconds(20);
        while (Clock::now() < end && !drawn(LitAreaOfScreen(display_)))
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::this_thread::sleep_for(std::chrono::milliseconds(settleMs));
        return LitAreaOfScreen(display_);
    }
    void EndBySignal() {
        kill(pid_, SIGTERM);
        EXPECT_EQ(WaitForExit(pid_, 5000), 0);
        pid_ = -1;
    }

    TempWorkspace workspace_;
    XServer server_;
    Display* display_ = nullptr;
    pid_t pid_ = -1;
};

TEST_F(RealWindowTest, FullscreenWindowIdlesAndClosesInOrder) {
    Window window = Start();
    ASSERT_NE(window, 0u) << "no window titled \"Quillory - Shareware\"";
    XWindowAttributes attributes{};
    ASSERT_TRUE(XGetWindowAttributes(display_, window, &attributes));
    EXPECT_EQ(attributes.width, 1024);
    EXPECT_EQ(attributes.height, 768);

    std::this_thread::sleep_for(std::chrono::seconds(1));  // start-up settles
    long before = CpuTicks(pid_);
    std::this_thread::sleep_for(std::chrono::seconds(5));
    long used = CpuTicks(pid_) - before;
    double percent = 100.0 * used / (5.0 * sysconf(_SC_CLK_TCK));
    EXPECT_LT(percent, 1.0) << "idle CPU use in per cent of a core";

    RequestClose(display_, window);
    EXPECT_EQ(WaitForExit(pid_, 5000), 0);
    pid_ = -1;
}

TEST_F(RealWindowTest, TitlePictureFillsTheScreen) {
    // The title follows a black first picture; wait until it is drawn whole.
    const LitArea area = SettledTitle(
        [](const LitArea& a) { return a.right - a.left > 600 && a.bottom - a.top > 450; }, 300);
    // The 4:3 screen is the 4:3 picture's: lit from edge to edge.
    EXPECT_LE(area.left, 4);
    EXPECT_LE(area.top, 4);
    EXPECT_GE(area.right, 1020);
    EXPECT_GE(area.bottom, 764);
    EndBySignal();
}

// A 16:9 screen over a white root: the bars beside the 4:3 picture are the
// window's own black, painted by X, never the root showing through.
class WideScreenTest : public RealWindowTest {
protected:
    WideScreenTest() : RealWindowTest("1280x720", true) {}
};

TEST_F(WideScreenTest, TheTitleSitsBetweenBlackBars) {
    // Drawn once the white root is covered and the title lit across; then
    // settled once fullscreen.
    const LitArea area = SettledTitle(
        [](const LitArea& a) { return a.right - a.left < 1000 && a.right - a.left > 900; }, 500);
    // The picture is 960 x 720 at x 160: lit to its edges, black beside it.
    EXPECT_GE(area.left, 160);
    EXPECT_LE(area.left, 164);
    EXPECT_LE(area.right, 1120);
    EXPECT_GE(area.right, 1116);
    EndBySignal();
}

// Polls until the condition holds; false when it did not within the time.
template <typename Condition>
bool WaitUntil(Condition condition, int timeoutMs) {
    const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!condition()) {
        if (Clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// The window's frame once it has stopped moving (a window manager may place
// it in steps).
ScreenRect SettledFrame(Display* display, Window window) {
    ScreenRect last = FrameOf(display, window);
    for (int stillFor = 0, polls = 0; stillFor < 300 && polls < 250; stillFor += 20, ++polls) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        const ScreenRect now = FrameOf(display, window);
        if (!(now == last)) stillFor = -20;
        last = now;
    }
    return last;
}

// The desktop icon, as the window manager reads it: mkdata's pixels in X's
// ARGB, a rounded square clear in its corners.
TEST_F(RealWindowTest, WindowCarriesTheDesktopIcon) {
    const Window window = Start({"--window"});
    ASSERT_NE(window, 0u);
    const std::vector<unsigned long> icon = WindowIcon(display_, window);
    const std::size_t side = WindowIconSize, pixels = side * side;
    ASSERT_EQ(icon.size(), 2 + pixels);
    EXPECT_EQ(icon[0], side);
    EXPECT_EQ(icon[1], side);
    std::size_t differing = 0;
    for (std::size_t i = 0; i < pixels; ++i) {
        const unsigned char* rgba = WindowIconRgba + 4 * i;
        const unsigned long argb = (0ul + rgba[3]) << 24 | rgba[0] << 16 | rgba[1] << 8 | rgba[2];
        differing += icon[2 + i] != argb;
    }
    EXPECT_EQ(differing, 0u) << "of " << pixels << " pixels";
    EXPECT_EQ(icon[2] >> 24, 0u) << "corner";
    EXPECT_EQ(icon[2 + pixels / 2 + side / 2] >> 24, 255u) << "middle";
    EndBySignal();
}

// Each trip to full screen and back (Alt+Enter twice) leaves the window
// where the player had it, frame and all.
TEST_F(RealWindowTest, FullScreenAndBackKeepsTheWindowsPlace) {
    WindowManager manager(server_.Name());
    if (!manager.Running()) GTEST_SKIP() << "no openbox (scripts/setup.sh installs it)";
    const Window window = Start({"--window"});
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(WaitUntil(
        [&] { return FrameOf(display_, window).height > PlaceOf(display_, window).height; }, 5000))
        << "the window manager framed no window";
    const ScreenRect screen = PlaceOf(display_, DefaultRootWindow(display_));
    const ScreenRect frame = SettledFrame(display_, window), place = PlaceOf(display_, window);
    for (int trip = 1; trip <= 3; ++trip) {
        ASSERT_TRUE(PressKeys(server_.Name(), {"alt", "Return"}));
        ASSERT_TRUE(WaitUntil([&] { return PlaceOf(display_, window) == screen; }, 5000))
            << "trip " << trip;
        SettledFrame(display_, window);
        ASSERT_TRUE(PressKeys(server_.Name(), {"alt", "Return"}));
        ASSERT_TRUE(WaitUntil([&] { return !(PlaceOf(display_, window) == screen); }, 5000))
            << "trip " << trip;
        EXPECT_EQ(SettledFrame(display_, window), frame) << "trip " << trip;
        EXPECT_EQ(PlaceOf(display_, window), place) << "trip " << trip;
    }
    EndBySignal();
}

bool GpuRenderNodePresent() {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
        if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
    }
    return false;
}

TEST_F(RealWindowTest, NoOpenGlDriverIsLoadedWithoutAGpu) {
    if (GpuRenderNodePresent()) GTEST_SKIP() << "this machine has a GPU render node";
    ASSERT_NE(Start(), 0u);
    std::ifstream maps("/proc/" + std::to_string(pid_) + "/maps");
    std::string line;
    while (std::getline(maps, line)) {
        for (const char* library : {"libGL", "libEGL", "_dri.so", "libLLVM"}) {
            EXPECT_EQ(line.find(library), std::string::npos) << line;
        }
    }
    kill(pid_, SIGTERM);
    EXPECT_EQ(WaitForExit(pid_, 5000), 0);
    pid_ = -1;
}

TEST_F(RealWindowTest, CommandLineAnswersWithoutAWindow) {
    struct Case {
        std::string option;
        int exitCode;
    };
    for (const Case& c : {Case{"--help", 0}, Case{"--version", 0}, Case{"--bogus", 2}}) {
        pid_ = SpawnProgram({std::string(QUILLORY_BUILD_DIR) + "/quillory", c.option},
                            {"DISPLAY=" + server_.Name()});
        ASSERT_GT(pid_, 0);
        EXPECT_EQ(WaitForExit(pid_, 5000), c.exitCode) << c.option;
        pid_ = -1;
    }
    EXPECT_EQ(FindWindowNamed(display_, DefaultRootWindow(display_), "Quillory - Shareware"), 0u);
}

TEST_F(RealWindowTest, TerminationSignalEndsInOrder) {
    ASSERT_NE(Start(), 0u);
    kill(pid_, SIGTERM);
    EXPECT_EQ(WaitForExit(pid_, 5000), 0);
    pid_ = -1;
}

}  // namespace
