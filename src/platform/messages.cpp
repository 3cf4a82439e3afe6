// The message queue, key state and activation shared by both backends, and
// the message functions of the game's platform API.
#include <algorithm>
#include <array>
#include <deque>

#include "platform/backend.h"
#include "platform/events.h"
#include "platform/poll_pacing.h"
#include "platform/win_api.h"
#include "platform/window_state.h"

namespace {

std::deque<MSG> queue;
std::array<bool, VK_KEY_COUNT> held{};
bool active = false;
bool boxOpen = false;
std::array<int, 0x400> defWindowProcCalls{};

bool ValidKey(int key) { return key > 0 && key < VK_KEY_COUNT; }

bool TakeFront(MSG* msg, bool remove) {
    if (queue.empty()) return false;
    if (msg) *msg = queue.front();
    if (remove) queue.pop_front();
    return true;
}

// A key-down queued before a box opened is the window's, not the box's.
// Function keys are the window's own commands (help, options, screendumps)
// and are served while the box is open; other keys are the screens' and
// wait in the queue until the box is gone.
bool WaitsForTheWindow(const MSG& msg) {
    const bool functionKey = msg.wParam >= VK_F1 && msg.wParam <= VK_F12;
    return msg.message == WM_KEYDOWN && !functionKey;
}

}  // namespace

void PostWindowMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    queue.push_back(MSG{MainWindowHandle(), message, wParam, lParam});
}

void PostKeyDown(int virtualKey) {
    if (!ValidKey(virtualKey)) return;
    // As on Windows: a repeat count of 1, and bit 30 set when the key was down before.
    const LPARAM wasDown = held[virtualKey] ? LPARAM{1} << 30 : 0;
    held[virtualKey] = true;
    PostWindowMessage(WM_KEYDOWN, static_cast<WPARAM>(virtualKey), 1 | wasDown);
}

void PostKeyUp(int virtualKey) {
    if (ValidKey(virtualKey)) held[virtualKey] = false;
}

void SetKeyHeld(int virtualKey, bool isHeld) {
    if (ValidKey(virtualKey)) held[virtualKey] = isHeld;
}

bool KeyHeld(int virtualKey) { return ValidKey(virtualKey) && held[virtualKey]; }

void ReleaseAllKeys() { held.fill(false); }

void PostActivation(bool isActive) {
    if (isActive == active) return;
    active = isActive;
    PostWindowMessage(WM_ACTIVATEAPP, isActive ? 1 : 0, 0);
}

bool ApplicationActive() { return active; }

void PostWindowClosed() { PostWindowMessage(WM_DESTROY, 0, 0); }

bool DispatchModalMessages() {
    bool quitWaiting = false;
    std::deque<MSG> kept;
    while (!queue.empty()) {
        const MSG msg = queue.front();
        queue.pop_front();
        if (msg.message == WM_QUIT) quitWaiting = true;
        if (msg.message == WM_QUIT || WaitsForTheWindow(msg))
            kept.push_back(msg);
        else
            DispatchMessageA(&msg);
    }
    for (auto it = kept.rbegin(); it != kept.rend(); ++it) queue.push_front(*it);
    return quitWaiting || std::any_of(queue.begin(), queue.end(),
                                      [](const MSG& m) { return m.message == WM_QUIT; });
}

bool MessageBoxOpen() { return boxOpen; }
void SetMessageBoxOpen(bool open) { boxOpen = open; }

int DefWindowProcCallCount(UINT message) {
    return message < defWindowProcCalls.size() ? defWindowProcCalls[message] : 0;
}

void ResetMessageState() {
    queue.clear();
    held.fill(false);
    active = false;
    boxOpen = false;
    defWindowProcCalls.fill(0);
}

BOOL PeekMessageA(MSG* msg, HWND, UINT, UINT, UINT removeFlags) {
    EndPollStreak();
    // An idle pass waits a little for the next event; the wait takes in
    // what is pending first and ends at once when there is any.
    if (queue.empty()) {
        BackendWaitForEvent(IdleWaitMs());
        NotePumped();  // the handler's first poll need not pump again
    }
    if (!TakeFront(msg, removeFlags & PM_REMOVE)) {
        BeginHandlerPass();
        return FALSE;
    }
    NoteInput();
    return TRUE;
}

BOOL GetMessageA(MSG* msg, HWND, UINT, UINT) {
    EndPollStreak();
    BackendPumpEvents();
    while (queue.empty()) BackendWaitForEvent(-1);
    TakeFront(msg, true);
    return msg->message == WM_QUIT ? FALSE : TRUE;
}

BOOL TranslateMessage(const MSG*) { return FALSE; }

LRESULT DispatchMessageA(const MSG* msg) {
    if (!msg || msg->message == WM_QUIT) return 0;
    WNDPROC procedure = MainWindowProcedure();
    if (!procedure || msg->hwnd != MainWindowHandle()) return 0;
    return procedure(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

BOOL WaitMessage() {
    EndPollStreak();
    BackendPumpEvents();
    while (queue.empty()) BackendWaitForEvent(-1);
    return TRUE;
}

BOOL GetInputState() {
    BackendPumpEvents();
    return queue.empty() ? FALSE : TRUE;
}

void PostQuitMessage(int exitCode) {
    queue.push_back(MSG{nullptr, WM_QUIT, static_cast<WPARAM>(exitCode), 0});
}

LRESULT DefWindowProcA(HWND, UINT message, WPARAM, LPARAM) {
    if (message < defWindowProcCalls.size()) ++defWindowProcCalls[message];
    return 0;
}

SHORT GetAsyncKeyState(int virtualKey) {
    PacePoll();
    return KeyHeld(virtualKey) ? static_cast<SHORT>(0x8000) : 0;
}

DWORD timeGetTime() {
    const DWORD now = PaceClockPoll();
    NoteClockRead(now);
    return now;
}

UINT timeBeginPeriod(UINT periodMs) {
    return AskFinePeriod(periodMs, 1) ? TIMERR_NOERROR : TIMERR_NOCANDO;
}

UINT timeEndPeriod(UINT periodMs) {
    return AskFinePeriod(periodMs, -1) ? TIMERR_NOERROR : TIMERR_NOCANDO;
}
