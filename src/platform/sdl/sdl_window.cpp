// The one game window: fullscreen on the desktop's own mode, or a
// resizable window, at first a whole multiple of the picture's size
// (Alt+Enter switches; --window starts with the window).
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/backend.h"
#include "platform/events.h"
#include "platform/launch_options.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/sdl_host.h"
#include "platform/sdl/sdl_layout.h"
#include "platform/sdl/sdl_message_box.h"
#include "platform/sdl/sdl_window_icon.h"
#include "platform/sdl/sdl_x11.h"

SDL_Window* GameWindow = nullptr;

namespace {

constexpr int PictureWidth = 640;
constexpr int PictureHeight = 480;
constexpr Uint64 ToggleSettleMs = 500;  // focus changes after a toggle are ours

constexpr int kDisplayRetries = 3;
constexpr Uint32 kDisplayRetryMs = 200;

bool videoUp = false;
bool videoFailed = false;
bool cursorVisible = true;
Uint64 toggleStartMs = 0;
bool toggled = false;
// Shown borderless over the whole display, fullscreen once the program
// first waits (see EnterPendingFullscreen).
bool fullscreenPending = false;
// Gamepads are looked for once the program first waits: the search through
// the system's input devices need not hold up the first picture.
bool gamepadsPending = false;
// The window's place and size before it last went fullscreen (w 0: none
// yet), and the window manager's frame around it then.
SDL_Rect windowedPlace{0, 0, 0, 0};
int frameTop = 0, frameLeft = 0;

// Without a display SDL falls back to drawing where nobody sees it; the
// game would then play on, unseen and unstoppable. Those drivers serve only
// when asked for by name (SDL_VIDEODRIVER), as the tests do.
bool InvisibleDriver() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || (std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0))
        return false;
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    return !asked || !*asked;
}

// A display is named, but a busy server may refuse a connection for a moment.
bool DisplayNamed() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = SDL_getenv(name);
        if (value && *value) return true;
    }
    return false;
}

// False, with the reason, when SDL reached no display that a player sees.
bool StartVideo(std::string* why) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        *why = SDL_GetError();
        return false;
    }
    if (!InvisibleDriver()) return true;
    *why = std::string("only the ") + SDL_GetCurrentVideoDriver() + " video driver started";
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return false;
}

bool EnsureVideo() {
    if (videoUp) return true;
    if (videoFailed) return false;  // tried once per window, not per call
    // A fullscreen window must stay put when another window takes the focus.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // A verification plays where nobody sees it, on purpose.
    if (CurrentLaunchOptions().verifyReplay) SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    // The window's class names the desktop entry and icon (read from the environment).
    SDL_setenv("SDL_VIDEO_X11_WMCLASS", "net.ostrevane.Quillory", 0);
    SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", "net.ostrevane.Quillory", 0);
    // The game reads keys, never text: the X input method SDL opens need
    // not parse the locale's compose table (a tenth of the start's work).
    SDL_setenv("XCOMPOSEFILE", "/dev/null", 0);
    std::string why;
    videoUp = StartVideo(&why);
    for (int retry = 0; !videoUp && retry < kDisplayRetries && DisplayNamed(); ++retry) {
        SDL_Delay(kDisplayRetryMs);
        videoUp = StartVideo(&why);
    }
    if (!videoUp) {
        std::fprintf(stderr, "quillory: no display: %s\n", why.c_str());
        videoFailed = true;
        return false;
    }
    gamepadsPending = true;
    return true;
}

bool DesktopMode(SDL_DisplayMode* mode) {
    if (!EnsureVideo()) return false;
    int display = GameWindow ? SDL_GetWindowDisplayIndex(GameWindow) : 0;
    return SDL_GetDesktopDisplayMode(display < 0 ? 0 : display, mode) == 0;
}

// The whole factor of a window that fits the display's usable part.
int WindowedScaleOfDisplay(int display) {
    SDL_Rect usable;
    return SDL_GetDisplayUsableBounds(display, &usable) == 0
               ? WindowedScale(usable.w, usable.h, PictureWidth, PictureHeight)
               : 1;
}

// The window manager's frame as SDL last heard of it (none without one).
void KnownFrame(SDL_Window* window, int* top, int* left) {
    if (SDL_GetWindowBordersSize(window, top, left, nullptr, nullptr) != 0) *top = *left = 0;
}

void RememberWindowedPlace() {
    SDL_GetWindowPosition(GameWindow, &windowedPlace.x, &windowedPlace.y);
    SDL_GetWindowSize(GameWindow, &windowedPlace.w, &windowedPlace.h);
    KnownFrame(GameWindow, &frameTop, &frameLeft);
}

// SDL puts the frame where the client area should go less the frame it last
// heard of. Just out of fullscreen that is still fullscreen's none, and the
// window would come back a frame's thickness lower and to the right each
// time; allowing for the difference puts the frame back where it was.
void MoveToWindowedPlace() {
    int top = 0, left = 0;
    KnownFrame(GameWindow, &top, &left);
    SDL_SetWindowPosition(GameWindow, windowedPlace.x - frameLeft + left,
                          windowedPlace.y - frameTop + top);
}

// Back from fullscreen: where the window was before; the first time, a
// whole multiple of the picture's size, centred.
void RestoreWindowedPlace() {
    if (windowedPlace.w > 0) {
        SDL_SetWindowSize(GameWindow, windowedPlace.w, windowedPlace.h);
        MoveToWindowedPlace();
        return;
    }
    int scale = WindowedScaleOfDisplay(std::max(0, SDL_GetWindowDisplayIndex(GameWindow)));
    SDL_SetWindowSize(GameWindow, PictureWidth * scale, PictureHeight * scale);
    SDL_SetWindowPosition(GameWindow, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

}  // namespace

void BackendCreateWindow(const char* title, int width, int height) {
    if (GameWindow || !EnsureVideo()) return;
    Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE;
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    SDL_Rect bounds;
    if (CurrentLaunchOptions().windowed) {
        int scale = WindowedScaleOfDisplay(0);
        width = PictureWidth * scale;
        height = PictureHeight * scale;
    } else if (SDL_GetDisplayBounds(0, &bounds) == 0) {
        // Showing a fullscreen window, SDL waits up to 100 ms for a window
        // manager to move it (with none, always): the first picture would
        // wait too. The window covers the display without a border instead
        // and becomes fullscreen when the program first waits.
        x = bounds.x;
        y = bounds.y;
        width = bounds.w;
        height = bounds.h;
        flags |= SDL_WINDOW_BORDERLESS;
        fullscreenPending = true;
    } else {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    GameWindow = SDL_CreateWindow(title ? title : "", x, y, width > 0 ? width : PictureWidth,
                                  height > 0 ? height : PictureHeight, flags);
    if (!GameWindow) {
        std::fprintf(stderr, "quillory: no window: %s\n", SDL_GetError());
        return;
    }
    GiveWindowItsIcon(GameWindow);  // before it is shown: the window manager reads it then
    SDL_StopTextInput();            // keys only; no input method in the way
    WatchForWindowDestruction(GameWindow);
    FilterWindowSystemEvents();
    SDL_ShowCursor(cursorVisible ? SDL_ENABLE : SDL_DISABLE);
}

void BackendShowWindow() {
    if (GameWindow) {
        const bool hidden = SDL_GetWindowFlags(GameWindow) & SDL_WINDOW_HIDDEN;
        // Without a background yet, the window is shown at once. SDL's own
        // exchanges with the server on showing (focus, grabs) come next, and
        // only then the paint: the server paints while the game loads its
        // first picture, and sends that picture after the black.
        SDL_ShowWindow(GameWindow);
        SDL_RaiseWindow(GameWindow);
        SDL_PumpEvents();
        if (PaintWindowBlack(GameWindow) && hidden) WindowShowsBlack();
    }
    // Without a window manager no focus event comes: showing activates.
    PostActivation(true);
}

void BackendDestroyWindow() {
    CloseMessageBoxFonts();
    CloseGamepads();
    // A window that another program destroyed is left to the end of the
    // process: taking it and SDL's video down asks X about it once more,
    // after SDL has put back the error handling that ends the process.
    if (WindowDestroyedFromOutside()) return;
    DestroyGameRenderer();
    if (GameWindow) SDL_DestroyWindow(GameWindow);
    GameWindow = nullptr;
    toggled = false;
    fullscreenPending = false;
    gamepadsPending = false;
    windowedPlace = SDL_Rect{0, 0, 0, 0};
    frameTop = frameLeft = 0;
    if (videoUp) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    videoUp = false;
    videoFailed = false;
    // The window goes last; with nothing else of SDL's left, let it tidy up.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

int BackendDesktopWidth() {
    SDL_DisplayMode mode;
    return DesktopMode(&mode) ? mode.w : PictureWidth;
}

int BackendDesktopHeight() {
    SDL_DisplayMode mode;
    return DesktopMode(&mode) ? mode.h : PictureHeight;
}

void BackendSetCursorVisible(bool visible) {
    cursorVisible = visible;
    if (videoUp) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

void EnterPendingFullscreen() {
    if (!fullscreenPending || !GameWindow) return;
    if (SDL_GetWindowFlags(GameWindow) & SDL_WINDOW_HIDDEN) return;
    fullscreenPending = false;
    BackendPresentNow();  // the picture first, then SDL's wait
    SDL_SetWindowFullscreen(GameWindow, SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void StartPendingGamepads() {
    if (!gamepadsPending || !videoUp) return;
    gamepadsPending = false;
    // No gamepad support is no reason not to play.
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void ToggleFullscreen() {
    if (!GameWindow || HostTogglesFullscreen()) return;
    EnterPendingFullscreen();
    toggleStartMs = SDL_GetTicks64();
    toggled = true;
    if (SDL_GetWindowFlags(GameWindow) & SDL_WINDOW_FULLSCREEN) {
        SDL_SetWindowFullscreen(GameWindow, 0);
        SDL_SetWindowBordered(GameWindow, SDL_TRUE);
        RestoreWindowedPlace();
    } else {
        RememberWindowedPlace();
        // Cover the desktop first: without a window manager nobody else does.
        SDL_Rect bounds;
        int display = std::max(0, SDL_GetWindowDisplayIndex(GameWindow));
        if (SDL_GetDisplayBounds(display, &bounds) == 0) {
            SDL_SetWindowPosition(GameWindow, bounds.x, bounds.y);
            SDL_SetWindowSize(GameWindow, bounds.w, bounds.h);
        }
        SDL_SetWindowFullscreen(GameWindow, SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
    PresentWholePicture();
}

bool InFullscreenToggle() { return toggled && SDL_GetTicks64() - toggleStartMs < ToggleSettleMs; }
