// Input: SDL's events become window messages and key state; waiting for
// them is what keeps an idle program asleep.
#include <algorithm>

#include "platform/backend.h"
#include "platform/events.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/sdl_message_box.h"
#include "platform/sdl/sdl_keys.h"

namespace {

// SDL turns SIGTERM and SIGINT into a quit event when it pumps; waiting in
// slices lets a signal end even a wait without limit.
constexpr int WaitSliceMs = 100;

Uint64 startMs = 0;
bool started = false;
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

bool HandleWindowEvent(const SDL_WindowEvent& window) {
    switch (window.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
        if (InFullscreenToggle()) return false;
        PostActivation(false);
        ReleaseAllKeys();
        return true;
    case SDL_WINDOWEVENT_MINIMIZED:
        PostActivation(false);
        ReleaseAllKeys();
        return true;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_RESTORED:
        PostActivation(true);
        return true;
    case SDL_WINDOWEVENT_CLOSE:
        PostWindowClosed();
        return true;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        // An open message box redraws itself.
        if (!BoxOnScreen()) PresentWholePicture();
        return false;
    default:
        return false;
    }
}

bool HandleMouseButton(const SDL_MouseButtonEvent& button) {
    bool held = button.type == SDL_MOUSEBUTTONDOWN;
    if (button.button == SDL_BUTTON_LEFT) SetKeyHeld(VK_LBUTTON, held);
    else if (button.button == SDL_BUTTON_RIGHT) SetKeyHeld(VK_RBUTTON, held);
    else return false;
    return true;
}

}  // namespace

bool HandleSdlEvent(const SDL_Event& event, bool keysToBox) {
    switch (event.type) {
    case SDL_QUIT:
        PostWindowClosed();
        return true;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        if (keysToBox) return false;
        HandleKey(event.key);
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        return HandleMouseButton(event.button);
    case SDL_MOUSEMOTION:
        if (!cursorMessagePosted) PostWindowMessage(WM_SETCURSOR, 0, 0);
        cursorMessagePosted = true;
        return true;
    case SDL_WINDOWEVENT:
        return HandleWindowEvent(event.window);
    case SDL_RENDER_DEVICE_RESET:
        RecreatePictureTexture();
        if (!BoxOnScreen()) PresentWholePicture();
        return false;
    case SDL_RENDER_TARGETS_RESET:
        if (!BoxOnScreen()) PresentWholePicture();
        return false;
    default:
        return HandleGamepadEvent(event);
    }
}

bool BackendPumpEvents() {
    if (!SDL_WasInit(SDL_INIT_EVENTS)) return false;
    cursorMessagePosted = false;
    bool any = false;
    SDL_Event event;
    while (SDL_PollEvent(&event)) any = HandleSdlEvent(event, false) || any;
    return any;
}

constexpr int kLongWaitMs = 8;

void BackendWaitForEvent(int timeoutMs) {
    // A long sleep shows what is pending first; the game's many short
    // waits keep to one present per display refresh.
    if (timeoutMs < 0 || timeoutMs >= kLongWaitMs)
        PresentPendingNow();
    else
        BackendPresent();
    if (!SDL_WasInit(SDL_INIT_EVENTS)) return;
    cursorMessagePosted = false;
    // SDL pumps while it waits: nothing arrived means nothing is pending.
    Uint64 deadline = SDL_GetTicks64() + static_cast<Uint64>(std::max(timeoutMs, 0));
    SDL_Event event;
    bool waited = false;
    for (;;) {
        int slice = WaitSliceMs;
        if (timeoutMs >= 0) {
            Uint64 now = SDL_GetTicks64();
            if (now >= deadline) break;
            waited = true;
            slice = static_cast<int>(std::min<Uint64>(deadline - now, WaitSliceMs));
        }
        if (SDL_WaitEventTimeout(&event, slice)) {
            HandleSdlEvent(event, false);
            BackendPumpEvents();  // and whatever came with it
            return;
        }
    }
    if (!waited) BackendPumpEvents();
}

DWORD BackendTicks() {
    if (!started) {
        startMs = SDL_GetTicks64();
        started = true;
    }
    return static_cast<DWORD>(SDL_GetTicks64() - startMs);
}
