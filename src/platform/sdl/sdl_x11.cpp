// What the game window asks of X itself. First, the window destroyed by
// another X client (a window manager's or a tool's "destroy", such as
// xdotool windowclose). X then answers
// every later use of the window with an error, and Xlib's default answer to
// an error is to end the process on the spot, in the middle of a frame.
// Those errors are expected and let pass; the window's end reaches the game
// as its close, so that a game under way is kept as on any close.
#include "platform/sdl/sdl_x11.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace {

Window watchedWindow = 0;
bool windowGone = false;
XErrorHandler previousHandler = nullptr;

bool AboutTheWindow(const XErrorEvent& error) {
    return error.resourceid == watchedWindow &&
           (error.error_code == BadWindow || error.error_code == BadDrawable);
}

// Once the window is gone, whatever still refers to it fails: all errors
// from then on are its echoes.
int OnXError(Display* display, XErrorEvent* error) {
    if (watchedWindow != 0 && (windowGone || AboutTheWindow(*error))) {
        windowGone = true;
        return 0;
    }
    return previousHandler ? previousHandler(display, error) : 0;
}

// False when the window is not an X window (another video driver).
bool X11WindowOf(SDL_Window* window, SDL_SysWMinfo* info) {
    SDL_VERSION(&info->version);
    return window && SDL_GetWindowWMInfo(window, info) && info->subsystem == SDL_SYSWM_X11;
}

}  // namespace

void WatchForWindowDestruction(SDL_Window* window) {
    SDL_SysWMinfo info;
    if (!X11WindowOf(window, &info)) return;
    watchedWindow = info.info.x11.window;
    windowGone = false;
    // Kept for the rest of the process: errors about a vanished window still
    // come in while SDL's video ends, on its other connections too.
    const XErrorHandler current = XSetErrorHandler(OnXError);
    if (current != OnXError) previousHandler = current;
    // The X events, to see the window's own DestroyNotify: an idle screen
    // draws nothing that would fail.
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

bool WindowDestroyedBy(const SDL_SysWMmsg* message) {
    if (!message || message->subsystem != SDL_SYSWM_X11 || watchedWindow == 0) return false;
    const XEvent& event = message->msg.x11.event;
    if (event.type != DestroyNotify || event.xdestroywindow.window != watchedWindow) return false;
    windowGone = true;
    return true;
}

bool WindowDestroyedFromOutside() { return windowGone; }

bool WindowKeepsWhatWasSent(SDL_Window* window) {
    SDL_SysWMinfo info;
    return X11WindowOf(window, &info);
}

bool PaintWindowBlack(SDL_Window* window) {
    SDL_SysWMinfo info;
    if (!X11WindowOf(window, &info)) return false;
    Display* display = info.info.x11.display;
    XSetWindowBackground(display, info.info.x11.window, BlackPixel(display, DefaultScreen(display)));
    XClearArea(display, info.info.x11.window, 0, 0, 0, 0, False);
    XFlush(display);
    return true;
}
