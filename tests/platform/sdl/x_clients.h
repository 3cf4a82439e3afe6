// What the real-window tests run beside the game on their X server (a window
// manager, xdotool), and what X tells them of the game's window.
#pragma once

#include <X11/Xlib.h>
#include <sys/types.h>

#include <ostream>
#include <string>
#include <vector>

// openbox managing the server's windows, ended with the object; Running()
// is false when it is not installed or did not take over in time.
class WindowManager {
public:
    explicit WindowManager(const std::string& display);
    ~WindowManager();
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;
    bool Running() const { return running_; }

private:
    pid_t pid_ = -1;
    bool running_ = false;
};

// Keys pressed together, as a player does: each down in turn, held, then up
// in reverse (xdotool's names, "alt", "Return").
bool PressKeys(const std::string& display, const std::vector<std::string>& keys);

struct ScreenRect {
    int x = 0, y = 0, width = 0, height = 0;
};
bool operator==(const ScreenRect& a, const ScreenRect& b);
std::ostream& operator<<(std::ostream& out, const ScreenRect& rect);
// The window's place on the screen, and that of the window manager's frame
// around it (its ancestor just below the root; the window itself without one).
ScreenRect PlaceOf(Display* display, Window window);
ScreenRect FrameOf(Display* display, Window window);

// The window's _NET_WM_ICON: width, height, then ARGB pixels, row after row
// (empty when it has none).
std::vector<unsigned long> WindowIcon(Display* display, Window window);
