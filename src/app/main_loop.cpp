#include "app/main_loop.h"

#include "app/hot_keys.h"
#include "engine/display/display.h"
#include "engine/files/picture_notices.h"
#include "game/game_frame.h"
#include "platform/game_pace.h"
#include "records/replay_mark.h"
#include "records/replay_speed.h"
#include "shared/app_state.h"

void ChooseLanguage() {
    // The low ten bits are the primary language, so Austrian German, 0x0C07, gives 7 and counts as
    // German.
    const LANGID primaryLanguage = GetUserDefaultLangID() & 0x3FF;
    EnglishTexts = primaryLanguage == LANG_GERMAN ? 0 : 1;
}

int RunMessageLoop() {
    // Idle passes sleep until the game's next frame may be due.
    SetGamePace(FrameInterval, FrameCatchUpMs);
    MSG msg;
    for (;;) {
        if (PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            if (!GetMessageA(&msg, nullptr, 0, 0)) return static_cast<int>(msg.wParam);
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
            ReplayMarkStale();
            continue;
        }
        // A null handler quits even while the application is inactive.
        if (!ScreenHandler) {
            PostQuitMessage(0);
        } else if (AppActive) {
            ScreenHandler();
            FollowReplaySpeed();
            ShowReplayMark();
            // Between two steps, never inside one: a switch of windows while a
            // box is up rebuilds the level, which a replay does only between frames.
            ShowPictureNotices();
        } else {
            FollowReplaySpeed();  // away from the window, the music too is at its own pace
            WaitMessage();
        }
    }
}

namespace {

void Activated(WPARAM active) {
    AppActive = static_cast<std::int32_t>(active);
    if (active == 0 && ScreenHandler) {
        WasDeactivated = 1;
        return;
    }
    // An activation with no deactivation before it has nothing to restore.
    if (!WasDeactivated || !AppActive) return;
    if (PrimarySurface) PrimarySurface->Restore();
    if (BackBuffer) BackBuffer->Restore();
    if (RestoreHandler) RestoreHandler();
}

}  // namespace

LRESULT MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_DESTROY: PostQuitMessage(0); break;
    case WM_ACTIVATEAPP: Activated(wParam); break;
    case WM_SETCURSOR: SetCursor(nullptr); break;
    // Bit 30 is set if the key was already down, which marks an auto-repeat.
    case WM_KEYDOWN: HandleHotKey(static_cast<int>(wParam), (lParam >> 30) & 1); break;
    default: break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}
