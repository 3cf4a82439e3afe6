/*
 * Runs helper programs against a test's X server and asks that server about windows. A window
 * manager is started as a child process and polled over a separate connection until it announces
 * itself, and it is ended with its object. Key presses go through one xdotool run that must finish
 * before the call returns. The window queries work on a connection the caller owns, and give a
 * zero place or an empty icon when X has no answer.
 */
#include "x_clients.h"

#include <X11/Xatom.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "support/child_process.h"

namespace {

using Clock = std::chrono::steady_clock;

// How long a player holds keys pressed together.
constexpr const char* KeyHoldSeconds = "0.2";

bool HasProperty(Display* display, Window window, const char* name) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const Atom atom = XInternAtom(display, name, False);
    // A property that does not exist still gives Success, with the type left at None, so both must
    // be checked.
    const bool found = XGetWindowProperty(display, window, atom, 0, 1, False, AnyPropertyType,
                                          &type, &format, &count, &after, &data) == Success &&
                       type != None;
    if (data) XFree(data);
    return found;
}

}  // namespace

WindowManager::WindowManager(const std::string& display) {
    if (access("/usr/bin/openbox", X_OK) != 0) return;
    Display* connection = XOpenDisplay(display.c_str());
    if (!connection) return;
    const char* home = std::getenv("HOME");
    pid_ = SpawnProgram({"/usr/bin/openbox", "--sm-disable"},
                        {"DISPLAY=" + display, std::string("HOME=") + (home ? home : "/tmp"),
                         "PATH=/usr/bin:/bin"});
    // It has taken over once it names itself on the root window.
    const auto end = Clock::now() + std::chrono::seconds(10);
    while (pid_ > 0 && !running_ && Clock::now() < end) {
        running_ =
            HasProperty(connection, DefaultRootWindow(connection), "_NET_SUPPORTING_WM_CHECK");
        if (!running_) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    XCloseDisplay(connection);
}

WindowManager::~WindowManager() {
    // Without a child pid_ is not positive, and kill would then signal a whole group of processes
    // instead of one. A manager that started but did not take over in time is still ended here.
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    WaitForExit(pid_, 5000);
}

// For alt and Return the arguments are: keydown alt keydown Return sleep 0.2 keyup Return keyup
// alt.
bool PressKeys(const std::string& display, const std::vector<std::string>& keys) {
    std::vector<std::string> command{"/usr/bin/xdotool"};
    for (const auto& key : keys) command.insert(command.end(), {"keydown", key});
    command.insert(command.end(), {"sleep", KeyHoldSeconds});
    for (auto key = keys.rbegin(); key != keys.rend(); ++key)
        command.insert(command.end(), {"keyup", *key});
    const pid_t pid = SpawnProgram(command, {"DISPLAY=" + display, "PATH=/usr/bin:/bin"});
    return pid > 0 && WaitForExit(pid, 10000) == 0;
}

bool operator==(const ScreenRect& a, const ScreenRect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

std::ostream& operator<<(std::ostream& out, const ScreenRect& rect) {
    return out << rect.width << "x" << rect.height << " at " << rect.x << "," << rect.y;
}

ScreenRect PlaceOf(Display* display, Window window) {
    ScreenRect place;
    XWindowAttributes attributes{};
    Window child = 0;
    if (!XGetWindowAttributes(display, window, &attributes)) return place;
    // The attributes give x and y relative to the parent, which may be a frame, so the window's
    // own corner is translated to root coordinates instead.
    XTranslateCoordinates(display, window, attributes.root, 0, 0, &place.x, &place.y, &child);
    place.width = attributes.width;
    place.height = attributes.height;
    return place;
}

ScreenRect FrameOf(Display* display, Window window) {
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    // The frame is the window's ancestor just below the root.
    while (XQueryTree(display, window, &root, &parent, &children, &count)) {
        if (children) XFree(children);
        // With a frame, the first query finds the frame as parent and climbs to it, and the second
        // finds the root and stops there. An unframed window stops at once; the root itself has
        // parent 0.
        if (parent == root || parent == 0) break;
        window = parent;
    }
    return PlaceOf(display, window);
}

std::vector<unsigned long> WindowIcon(Display* display, Window window) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const Atom icon = XInternAtom(display, "_NET_WM_ICON", False);
    std::vector<unsigned long> values;
    if (XGetWindowProperty(display, window, icon, 0, 1 << 20, False, XA_CARDINAL, &type, &format,
                           &count, &after, &data) == Success &&
        data && format == 32) {
        // Xlib hands 32-bit items over as longs, sign-extended.
        const unsigned long* items = reinterpret_cast<const unsigned long*>(data);
        // Where long has 64 bits, 0xFF000000 arrives as 0xFFFFFFFFFF000000; the mask restores the
        // 32-bit value.
        for (unsigned long i = 0; i < count; ++i) values.push_back(items[i] & 0xFFFFFFFFul);
    }
    if (data) XFree(data);
    return values;
}
