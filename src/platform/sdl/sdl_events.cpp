// Input: SDL's events become window messages and key state; waiting for
// them is what keeps an idle program asleep.
#include <algorithm>
#include <chrono>

#include "platform/backend.h"
#include "platform/events.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/sdl_host.h"
#include "platform/sdl/sdl_keys.h"
#include "platform/sdl/sdl_message_box.h"
#include "platform/sdl/sdl_x11.h"
#include "platform/touch_steering.h"

namespace {

// SDL turns SIGTERM and SIGINT into a quit event when it pumps; waiting in
// slices lets a signal end even a wait without limit.
constexpr int WaitSliceMs = 100;

bool cursorMessagePosted = false;  // one WM_SETCURSOR per pump is enough

void HandleKey(const SDL_KeyboardEvent& key) {
    if (IsFullscreenToggle(key.keysym.sym, key.keysym.mod)) {
        if (key.type == SDL_KEYDOWN && !key.repeat) ToggleFullscreen();
        return;
    }
    int virtualKey = VirtualKeyFromSdl(key.keysym.sym);
    if (virtualKey == 0) return;
    if (key.type == SDL_KEYDOWN) {
        PostKeyDown(virtualKey);
    } else {
        PostKeyUp(virtualKey);
    }
}

// The window is away while it has lost the focus or is minimised; hidden
// while away is no news, but hidden without that (a browser's tab left for
// another) is a switch away too, and its showing again the way back.
bool away = false;
bool hiddenAway = false;

// Hidden and still so when the news is taken in: a window hidden on its
// way out, or before it was first shown, is no switch away.
bool GameWindowHidden(const SDL_WindowEvent& window) {
    return GameWindow && window.windowID == SDL_GetWindowID(GameWindow) &&
           (SDL_GetWindowFlags(GameWindow) & SDL_WINDOW_HIDDEN);
}

bool SwitchAway() {
    away = true;
    PostActivation(false);
    ReleaseAllKeys();
    return true;
}

bool HandleWindowEvent(const SDL_WindowEvent& window) {
    switch (window.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
        if (InFullscreenToggle()) return false;
        return SwitchAway();
    case SDL_WINDOWEVENT_MINIMIZED: return SwitchAway();
    case SDL_WINDOWEVENT_HIDDEN:
        if (away || !GameWindowHidden(window)) return false;
        hiddenAway = true;
        return SwitchAway();
    case SDL_WINDOWEVENT_SHOWN:
        if (!hiddenAway) return false;
        [[fallthrough]];
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_RESTORED:
        away = hiddenAway = false;
        PostActivation(true);
        return true;
    case SDL_WINDOWEVENT_CLOSE: PostWindowClosed(); return true;
    // An open message box redraws itself.
    case SDL_WINDOWEVENT_EXPOSED:
        if (!BoxOnScreen()) PresentWholePicture();
        return false;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        if (BoxOnScreen()) return false;
        if (WindowKeepsWhatWasSent(GameWindow))
            PresentAfterSizeChange();
        else
            PresentWholePicture();
        return false;
    default: return false;
    }
}

bool HandleMouseButton(const SDL_MouseButtonEvent& button) {
    // A finger steers (see HandleFinger); only the message boxes take it as a click.
    if (button.which == SDL_TOUCH_MOUSEID) return false;
    bool held = button.type == SDL_MOUSEBUTTONDOWN;
    if (button.button == SDL_BUTTON_LEFT)
        SetKeyHeld(VK_LBUTTON, held);
    else if (button.button == SDL_BUTTON_RIGHT)
        SetKeyHeld(VK_RBUTTON, held);
    else
        return false;
    return true;
}

// A finger's place in the picture's pixels.
void FingerInPicture(const SDL_TouchFingerEvent& finger, int* x, int* y) {
    int width = 0, height = 0;
    OutputSize(&width, &height);
    const SDL_Rect picture = PictureRect();
    *x = picture.w > 0 ? static_cast<int>((finger.x * width - picture.x) * 640 / picture.w) : 0;
    *y = picture.h > 0 ? static_cast<int>((finger.y * height - picture.y) * 480 / picture.h) : 0;
}

bool HandleFinger(const SDL_TouchFingerEvent& finger) {
    int x = 0, y = 0;
    FingerInPicture(finger, &x, &y);
    if (finger.type == SDL_FINGERDOWN)
        TouchDown(x, y, BackendTicks());
    else if (finger.type == SDL_FINGERMOTION)
        TouchMove(x, y);
    else
        TouchUp(BackendTicks());
    return true;
}

// With the window system's events asked for, SDL turns every X event into
// one, and an event added during a wait makes SDL send the window a wake-up
// message, itself an X event: that loop ended every wait within a
// millisecond while a key was held. Only the one the layer reads gets in.
int KeepWindowSystemEvent(void*, SDL_Event* event) {
    return event->type != SDL_SYSWMEVENT || WindowDestroyedBy(event->syswm.msg);
}

}  // namespace

void FilterWindowSystemEvents() { SDL_SetEventFilter(KeepWindowSystemEvent, nullptr); }

bool HandleSdlEvent(const SDL_Event& event, bool keysToBox) {
    switch (event.type) {
    case SDL_QUIT: PostWindowClosed(); return true;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        if (keysToBox) return false;
        HandleKey(event.key);
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: return HandleMouseButton(event.button);
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: return !keysToBox && HandleFinger(event.tfinger);
    case SDL_MOUSEMOTION:
        if (!cursorMessagePosted) PostWindowMessage(WM_SETCURSOR, 0, 0);
        cursorMessagePosted = true;
        return true;
    case SDL_WINDOWEVENT: return HandleWindowEvent(event.window);
    case SDL_RENDER_DEVICE_RESET:
        DropPictureTexture();
        if (!BoxOnScreen()) PresentWholePicture();
        return false;
    case SDL_RENDER_TARGETS_RESET:
        if (!BoxOnScreen()) PresentWholePicture();
        return false;
    case SDL_SYSWMEVENT:
        if (!WindowDestroyedBy(event.syswm.msg)) return false;
        PostWindowClosed();
        return true;
    default: return HandleGamepadEvent(event);
    }
}

bool BackendPumpEvents() {
    if (!SDL_WasInit(SDL_INIT_EVENTS)) return false;
    cursorMessagePosted = false;
    bool any = false;
    SDL_Event event;
    while (SDL_PollEvent(&event)) any = HandleSdlEvent(event, false) || any;
    FollowTouch(BackendTicks());
    return any;
}

namespace {

constexpr int kLongWaitMs = 8;

// The clock counts whole milliseconds from its first reading. Knowing
// exactly when each one begins lets a wait end at the start of the
// millisecond it waits for: a program pacing itself by the clock then wakes
// once per frame, neither early (more wake-ups) nor late (slower frames).
Uint64 clockOrigin = 0;
bool clockStarted = false;
// What the program reads at that first reading: the milliseconds since the
// system started, as on Windows, so that each run reads other times (the
// game seeds its random numbers from the clock).
DWORD clockStartMs = 0;

Uint64 CounterNow() {
    const Uint64 now = SDL_GetPerformanceCounter();
    if (!clockStarted) {
        clockOrigin = now;
        clockStarted = true;
        const auto sinceBoot = std::chrono::steady_clock::now().time_since_epoch();
        clockStartMs = static_cast<DWORD>(
            std::chrono::duration_cast<std::chrono::milliseconds>(sinceBoot).count());
    }
    return now - clockOrigin;
}

Uint64 TickOf(Uint64 counter) { return counter * 1000 / SDL_GetPerformanceFrequency(); }

// The first counter reading within the given millisecond.
Uint64 TickStart(Uint64 tick) {
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    return (tick * frequency + 999) / 1000;
}

void SleepCounts(Uint64 counts) { HostSleep(counts * 1000000000 / SDL_GetPerformanceFrequency()); }

// Takes in an event that came and whatever came with it.
void TakeIn(const SDL_Event& event) {
    HandleSdlEvent(event, false);
    BackendPumpEvents();
}

// A wait of whole milliseconds for what is left (in microseconds). Rounded
// down, it would wake just short of the target and sleep the rest: two
// wake-ups. Rounded up, it wakes once, still inside the millisecond waited
// for, unless that millisecond has begun only just now.
constexpr Uint64 kRoundUpFromUs = 250;

Uint64 SliceMs(Uint64 leftUs) { return leftUs / 1000 + (leftUs % 1000 >= kRoundUpFromUs ? 1 : 0); }

// Waits for an event until the counter reaches the target (forever when
// there is none). The last fraction of a millisecond is slept without
// watching for events: it delays none by more than that.
void WaitUntil(bool limited, Uint64 target) {
    SDL_Event event;
    bool pumped = false;
    for (;;) {
        int slice = WaitSliceMs;
        if (limited) {
            const Uint64 now = CounterNow();
            if (now >= target) {
                if (!pumped) BackendPumpEvents();  // a wait always takes in the input
                return;
            }
            const Uint64 leftUs = (target - now) * 1000000 / SDL_GetPerformanceFrequency();
            if (leftUs < 1000) {
                if (!pumped && SDL_PollEvent(&event)) return TakeIn(event);
                SleepCounts(target - now);
                return;
            }
            slice = static_cast<int>(std::min<Uint64>(SliceMs(leftUs), WaitSliceMs));
        }
        if (SDL_WaitEventTimeout(&event, slice)) return TakeIn(event);
        pumped = true;
    }
}

}  // namespace

void BackendWaitForEvent(int timeoutMs) {
    // Waits end in the millisecond they wait for, counted from the call.
    const Uint64 waitMs = static_cast<Uint64>(std::max(timeoutMs, 0));
    const Uint64 target = TickStart(TickOf(CounterNow()) + waitMs);
    // A long sleep shows what is pending first; the game's many short
    // waits keep to one present per display refresh.
    if (timeoutMs < 0 || timeoutMs >= kLongWaitMs)
        BackendPresentNow();
    else
        BackendPresent();
    EnterPendingFullscreen();
    StartPendingGamepads();
    if (!SDL_WasInit(SDL_INIT_EVENTS)) return;
    cursorMessagePosted = false;
    // SDL pumps while it waits: nothing arrived means nothing is pending.
    if (timeoutMs == 0) {
        BackendPumpEvents();
        return;
    }
    WaitUntil(timeoutMs > 0, target);
}

DWORD BackendTicks() {
    const Uint64 sinceStart = TickOf(CounterNow());
    return clockStartMs + static_cast<DWORD>(sinceStart);
}
