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
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <cstring>
#include <vector>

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
    XSetWindowBackground(display, info.info.x11.window,
                         BlackPixel(display, DefaultScreen(display)));
    XClearArea(display, info.info.x11.window, 0, 0, 0, 0, False);
    XFlush(display);
    return true;
}

// The picture's own image in memory shared with the server, a few bands of
// rows: SDL's window image would be the whole window, pre-faulted, and SDL
// waits for the server after each present. A band is rewritten only once
// the server has read what was last sent from it. The bands go over a
// connection of their own: the server's notes that it has read them then
// wait there until the next present looks, instead of waking the game's
// wait for input between two frames.
namespace {

struct BandImage {
    Display* display = nullptr;
    Window window = 0;
    GC gc = nullptr;
    XShmSegmentInfo segment{};
    XImage* image = nullptr;
    int bandRows = 0;
    std::vector<unsigned long> sentAt;  // each band's last request (0: none)
    int next = 0;
    // The band being filled and its columns taken: a frame's sprites are a
    // few dozen columns wide, so many share one band and the ring wraps
    // (and waits for the server) far less often.
    int current = -1, used = 0;
    // The last band's request is held until the next one or the finish,
    // which asks the server for a note once it has read it: the note comes
    // in with the window's events, and tells Xlib that every band sent is
    // free again, without a round trip of the game's own.
    bool held = false;
    int heldBand = 0, heldLeft = 0, heldWidth = 0, heldRows = 0, heldX = 0, heldY = 0;
};
BandImage bands;
bool attachFailed = false;

int OnAttachError(Display*, XErrorEvent*) {
    attachFailed = true;
    return 0;
}

// Shared memory reaches only a server on this machine, and only one that
// offers MIT-SHM (not a remote display).
bool LocalDisplay(Display* display) {
    const char* name = XDisplayString(display);
    return name && (name[0] == ':' || std::strncmp(name, "unix:", 5) == 0);
}

bool EightBitChannels(const Visual* visual, int* shifts) {
    const unsigned long masks[3] = {visual->red_mask, visual->green_mask, visual->blue_mask};
    for (int i = 0; i < 3; ++i) {
        int shift = 0;
        while (shift < 32 && !((masks[i] >> shift) & 1)) ++shift;
        if (shift > 24 || (masks[i] >> shift) != 0xFF) return false;
        shifts[i] = shift;
    }
    return true;
}

bool MakeSegment(std::size_t bytes) {
    bands.segment.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (bands.segment.shmid < 0) return false;
    bands.segment.shmaddr = static_cast<char*>(shmat(bands.segment.shmid, nullptr, 0));
    bands.segment.readOnly = False;
    // Marked for removal now: it goes with the last detach, even on a crash.
    shmctl(bands.segment.shmid, IPC_RMID, nullptr);
    if (bands.segment.shmaddr == reinterpret_cast<char*>(-1)) {
        bands.segment.shmaddr = nullptr;
        return false;
    }
    return true;
}

// One wait for the server, once, to know the attach worked (the connection
// is new: no earlier request's error can come in meanwhile).
bool AttachSegment() {
    attachFailed = false;
    const XErrorHandler previous = XSetErrorHandler(OnAttachError);
    XShmAttach(bands.display, &bands.segment);
    XSync(bands.display, False);
    XSetErrorHandler(previous);
    return !attachFailed;
}

void SendHeld(bool noteWhenRead = false) {
    if (!bands.held) return;
    bands.held = false;
    XShmPutImage(bands.display, bands.window, bands.gc, bands.image, bands.heldLeft,
                 bands.heldBand * bands.bandRows, bands.heldX, bands.heldY,
                 static_cast<unsigned>(bands.heldWidth), static_cast<unsigned>(bands.heldRows),
                 noteWhenRead ? True : False);
    bands.sentAt[static_cast<std::size_t>(bands.heldBand)] = NextRequest(bands.display) - 1;
}

// True once the server has handled the request (serials wrap; compared as
// a distance). What the server has said meanwhile is taken in first.
bool Handled(unsigned long request) {
    if (request == 0) return true;
    XEvent note;
    while (XPending(bands.display) > 0)
        XNextEvent(bands.display, &note);  // only the notes come here
    return static_cast<long>(LastKnownRequestProcessed(bands.display) - request) >= 0;
}

void CloseConnection() {
    if (bands.display) XCloseDisplay(bands.display);
    bands.display = nullptr;
}

}  // namespace

bool OpenBandImage(SDL_Window* window, int width, int bandRows, int bandCount, int* shifts) {
    CloseBandImage();
    SDL_SysWMinfo info;
    if (width <= 0 || bandRows <= 0 || bandCount < 2 || !X11WindowOf(window, &info)) return false;
    if (!LocalDisplay(info.info.x11.display)) return false;
    Display* display = XOpenDisplay(XDisplayString(info.info.x11.display));
    if (!display) return false;
    bands.display = display;
    XWindowAttributes attributes;
    if (!XShmQueryExtension(display) ||
        !XGetWindowAttributes(display, info.info.x11.window, &attributes) ||
        !EightBitChannels(attributes.visual, shifts)) {
        CloseBandImage();
        return false;
    }
    bands.window = info.info.x11.window;
    const int rows = bandRows * bandCount;
    bands.image = XShmCreateImage(
        display, attributes.visual, static_cast<unsigned>(attributes.depth), ZPixmap, nullptr,
        &bands.segment, static_cast<unsigned>(width), static_cast<unsigned>(rows));
    if (!bands.image || bands.image->bits_per_pixel != 32 ||
        bands.image->bytes_per_line != width * 4 ||
        !MakeSegment(static_cast<std::size_t>(bands.image->bytes_per_line) *
                     static_cast<std::size_t>(rows)) ||
        !AttachSegment()) {
        CloseBandImage();
        return false;
    }
    bands.image->data = bands.segment.shmaddr;
    bands.gc = XCreateGC(display, bands.window, 0, nullptr);
    bands.bandRows = bandRows;
    bands.sentAt.assign(static_cast<std::size_t>(bandCount), 0);
    bands.next = 0;
    // Where no picture is sent the server paints the window black itself.
    XSetWindowBackground(display, bands.window, BlackPixel(display, DefaultScreen(display)));
    return true;
}

void CloseBandImage() {
    if (bands.display) {
        bands.held = false;
        if (bands.gc && !windowGone) XSync(bands.display, False);  // nothing left in flight
        if (bands.gc) {
            XShmDetach(bands.display, &bands.segment);
            XFreeGC(bands.display, bands.gc);
        }
    }
    if (bands.segment.shmaddr) shmdt(bands.segment.shmaddr);
    if (bands.image) {
        bands.image->data = nullptr;
        XDestroyImage(bands.image);
    }
    CloseConnection();
    bands = BandImage{};
}

namespace {

void TakeNextBand() {
    const int band = bands.next;
    bands.next = (bands.next + 1) % static_cast<int>(bands.sentAt.size());
    // The piece held back lies in the band being filled, never in this one.
    const unsigned long request = bands.sentAt[static_cast<std::size_t>(band)];
    if (!Handled(request)) XSync(bands.display, False);  // the protocol's own wait
    bands.current = band;
    bands.used = 0;
}

}  // namespace

std::uint32_t* NextBand(int width, int* band, int* left) {
    if (!bands.image || width <= 0 || width > bands.image->width) return nullptr;
    if (bands.current < 0 || bands.used + width > bands.image->width) TakeNextBand();
    *band = bands.current;
    *left = bands.used;
    bands.used += width;
    return reinterpret_cast<std::uint32_t*>(bands.segment.shmaddr) +
           static_cast<std::ptrdiff_t>(*band) * bands.bandRows * bands.image->width + *left;
}

void SendBand(int band, int left, int width, int rows, int x, int y) {
    if (!bands.image || width <= 0 || rows <= 0) return;
    SendHeld();
    bands.held = true;
    bands.heldBand = band;
    bands.heldLeft = left;
    bands.heldWidth = width;
    bands.heldRows = std::min(rows, bands.bandRows);
    bands.heldX = x;
    bands.heldY = y;
}

void FinishBands() {
    if (!bands.image) return;
    SendHeld(true);
    XFlush(bands.display);
}

void PaintBlackAreas(const SDL_Rect* areas, int count) {
    if (!bands.image) return;
    for (int i = 0; i < count; ++i) {
        if (areas[i].w <= 0 || areas[i].h <= 0) continue;
        XClearArea(bands.display, bands.window, areas[i].x, areas[i].y,
                   static_cast<unsigned>(areas[i].w), static_cast<unsigned>(areas[i].h), False);
    }
}
