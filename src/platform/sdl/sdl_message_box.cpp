// The modal loop of a message box: keys, mouse and gamepad buttons answer
// it; everything else still becomes messages, and activation and destroy
// reach the window procedure while the box is open.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/backend.h"
#include "platform/events.h"
#include "platform/launch_options.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/sdl_gamepad.h"
#include "platform/sdl/sdl_keys.h"
#include "platform/sdl/sdl_layout.h"
#include "platform/sdl/sdl_message_box.h"

namespace {

constexpr int PictureWidth = 640;
constexpr int BoxWaitMs = 50;

bool boxShowing = false;
bool watchedWithoutDisplay = false;

struct BoxSession {
    BoxContent content;
    BoxLayout layout;
    int fontSize = 14;
    BoxButton hover = BoxButton::None;
    BoxButton pressed = BoxButton::None;
    bool redraw = true;
    int answer = 0;
};

BoxContent MakeContent(const char* text, const char* caption, UINT type) {
    BoxContent content;
    content.caption = Utf8FromWindows1252(caption ? caption : "");
    content.lines = SplitTextCells(Utf8FromWindows1252(text ? text : ""));
    content.hasCancel = (type & 0x0F) == MB_OKCANCEL;
    UINT icon = type & 0xF0;
    content.iconGlyph = icon == MB_ICONQUESTION ? '?' : icon == MB_ICONEXCLAMATION ? '!' : 0;
    return content;
}

void Relayout(BoxSession& box) {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(GameRenderer, &width, &height);
    SDL_Rect picture = PictureRect();
    int scale = std::max(1, picture.w / PictureWidth);
    SDL_Rect area{0, 0, width, height};
    box.layout = LayoutBox(box.content, area, scale, &box.fontSize);
}

void Redraw(BoxSession& box) {
    Relayout(box);
    DrawPicture();
    DrawBox(box.content, box.layout, box.fontSize, box.hover, box.pressed);
    SDL_RenderPresent(GameRenderer);
    box.redraw = false;
}

BoxButton ButtonAt(const BoxSession& box, int windowX, int windowY) {
    // Mouse positions are in window units; the renderer may have more pixels.
    int windowWidth = 1, windowHeight = 1, outputWidth = 1, outputHeight = 1;
    SDL_GetWindowSize(GameWindow, &windowWidth, &windowHeight);
    SDL_GetRendererOutputSize(GameRenderer, &outputWidth, &outputHeight);
    SDL_Point point{windowX * outputWidth / std::max(1, windowWidth),
                    windowY * outputHeight / std::max(1, windowHeight)};
    if (SDL_PointInRect(&point, &box.layout.okButton)) return BoxButton::Ok;
    if (box.content.hasCancel && SDL_PointInRect(&point, &box.layout.cancelButton)) {
        return BoxButton::Cancel;
    }
    return BoxButton::None;
}

int AnswerFor(BoxButton button) {
    if (button == BoxButton::Ok) return IDOK;
    if (button == BoxButton::Cancel) return IDCANCEL;
    return 0;
}

void HandleBoxKey(BoxSession& box, const SDL_KeyboardEvent& key) {
    int virtualKey = VirtualKeyFromSdl(key.keysym.sym);
    if (key.type == SDL_KEYUP) {
        // Keys held before the box opened are released for the game too.
        if (virtualKey) SetKeyHeld(virtualKey, false);
        return;
    }
    if (IsFullscreenToggle(key.keysym.sym, key.keysym.mod)) {
        if (!key.repeat) ToggleFullscreen();
        box.redraw = true;
        return;
    }
    // A key held since before the box opened only repeats: no answer.
    if (key.repeat) return;
    if (int answer = BoxAnswerForKey(key.keysym.sym, box.content.hasCancel)) box.answer = answer;
}

void HandleBoxMouse(BoxSession& box, const SDL_Event& event) {
    if (event.type == SDL_MOUSEMOTION) {
        BoxButton hover = ButtonAt(box, event.motion.x, event.motion.y);
        box.redraw = box.redraw || hover != box.hover;
        box.hover = hover;
        HandleSdlEvent(event, true);
        return;
    }
    if (event.button.button != SDL_BUTTON_LEFT) return;
    BoxButton at = ButtonAt(box, event.button.x, event.button.y);
    if (event.type == SDL_MOUSEBUTTONDOWN) {
        box.pressed = at;
    } else {
        SetKeyHeld(VK_LBUTTON, false);
        if (at != BoxButton::None && at == box.pressed) box.answer = AnswerFor(at);
        box.pressed = BoxButton::None;
    }
    box.redraw = true;
}

void HandleGamepadButton(BoxSession& box, const SDL_ControllerButtonEvent& button) {
    int virtualKey = VirtualKeyFromButton(button.button);
    if (button.type == SDL_CONTROLLERBUTTONUP) {
        if (virtualKey) SetKeyHeld(virtualKey, false);
        return;
    }
    if (virtualKey == VK_RETURN) box.answer = IDOK;
    if (virtualKey == VK_ESCAPE) box.answer = box.content.hasCancel ? IDCANCEL : IDOK;
}

void HandleBoxEvent(BoxSession& box, const SDL_Event& event) {
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: HandleBoxKey(box, event.key); return;
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: HandleBoxMouse(box, event); return;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: HandleGamepadButton(box, event.cbutton); return;
    case SDL_CONTROLLERAXISMOTION: return;  // the stick does not steer the game behind the box
    case SDL_RENDER_DEVICE_RESET:
    case SDL_RENDER_TARGETS_RESET:
        box.redraw = true;
        HandleSdlEvent(event, true);
        return;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
            event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            box.redraw = true;
        }
        HandleSdlEvent(event, true);
        return;
    default: HandleSdlEvent(event, true);
    }
}

// A replay check, and the drivers that draw where no one looks: a box there
// would wait for ever for an answer no one can give.
bool NobodySees() {
    if (CurrentLaunchOptions().verifyReplay) return true;
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool unseen =
        driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0);
    return unseen && !watchedWithoutDisplay;
}

// Makes sure there is something to draw on: a box can come before the
// display mode is set (a failed set-up) or before the window is shown.
bool PrepareWindow() {
    if (!GameWindow) return false;
    if (!EnsureRenderer()) return false;
    if (SDL_GetWindowFlags(GameWindow) & SDL_WINDOW_HIDDEN) {
        SDL_ShowWindow(GameWindow);
        SDL_RaiseWindow(GameWindow);
    }
    return true;
}

int RunBox(BoxSession& box) {
    while (box.answer == 0) {
        if (box.redraw) Redraw(box);
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, BoxWaitMs)) {
            HandleBoxEvent(box, event);
            while (box.answer == 0 && SDL_PollEvent(&event)) HandleBoxEvent(box, event);
        }
        if (DispatchModalMessages() && box.answer == 0) {
            box.answer = box.content.hasCancel ? IDCANCEL : IDOK;  // quitting
        }
        RECT changed;
        if (TakeVisibleChanges(&changed)) box.redraw = true;  // drawn meanwhile: show it
    }
    return box.answer;
}

}  // namespace

int BoxAnswerForKey(SDL_Keycode key, bool hasCancel) {
    switch (key) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
    case SDLK_SPACE: return IDOK;
    case SDLK_ESCAPE: return hasCancel ? IDCANCEL : IDOK;
    default: return 0;
    }
}

bool BoxOnScreen() { return boxShowing; }

void WatchBoxesWithoutDisplay(bool watched) { watchedWithoutDisplay = watched; }

int BackendMessageBox(const char* text, const char* caption, UINT type) {
    if (NobodySees() || !PrepareWindow()) {
        // Say it on the terminal and go on as the default button (OK) would.
        std::fprintf(stderr, "%s: %s\n", Utf8FromWindows1252(caption ? caption : "").c_str(),
                     Utf8FromWindows1252(text ? text : "").c_str());
        return IDOK;
    }
    BoxSession box;
    box.content = MakeContent(text, caption, type);
    boxShowing = true;
    int answer = RunBox(box);
    boxShowing = false;
    PresentWholePicture();
    return answer;
}
