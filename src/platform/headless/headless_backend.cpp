// The test backend: a virtual clock that moves only while the program waits
// or polls, input from a script, and records of what the program showed.
#include <cstdio>
#include <map>

#include "platform/backend.h"
#include "platform/events.h"
#include "platform/headless/headless.h"
#include "platform/headless/headless_audio.h"
#include "platform/launch_options.h"
#include "platform/window_state.h"

namespace headless {
namespace {

Config config;
DWORD now = 0;
std::multimap<DWORD, std::function<void()>> script;
std::vector<int> answers;
std::vector<ShownBox> boxes;
int boxKeyAnswer = 0;  // the answer keys gave the open box
int boxesWaiting = 0;  // boxes open that wait for a key
bool ranDry = false;
bool closedForTime = false;
bool windowShown = false;
bool cursorVisible = true;
std::string title;
ClockListener clockListener;
std::function<DWORD()> lateWakeUps;

void AdvanceTo(DWORD target) {
    if (target <= now) return;
    if (clockListener) clockListener(now, target);
    now = target;
}

// Runs every scripted action that is due; true if there was one.
bool RunDue() {
    bool any = false;
    while (!script.empty() && script.begin()->first <= now) {
        auto action = std::move(script.begin()->second);
        script.erase(script.begin());
        action();
        any = true;
    }
    if (now >= config.timeLimitMs && !closedForTime) {
        closedForTime = true;
        PostWindowClosed();
        any = true;
    }
    return any;
}

// Keys pressed while a waiting box is open go to the box, as in the real one.
void KeyDown(int key) {
    if (boxesWaiting == 0) {
        PostKeyDown(key);
        return;
    }
    if (key == VK_RETURN || key == VK_SPACE) boxKeyAnswer = IDOK;
    if (key == VK_ESCAPE) boxKeyAnswer = IDCANCEL;
}

// Lets time pass until the script has something to do; with nothing left
// the run ends as if the window closed (false).
bool WaitForScript() {
    if (script.empty()) {
        ranDry = true;
        PostWindowClosed();
        return false;
    }
    AdvanceTo(script.begin()->first);
    return true;
}

int AnswerFromList() {
    int answer = IDOK;
    if (!answers.empty()) {
        answer = answers.front();
        answers.erase(answers.begin());
    }
    RunDue();
    DispatchModalMessages();
    return answer;
}

// The box's own loop: scripted time passes and the window procedure still
// gets its messages until a key answers or the program is quitting.
int AnswerFromKeys() {
    ++boxesWaiting;
    boxKeyAnswer = 0;
    for (;;) {
        RunDue();
        const bool quitting = DispatchModalMessages();
        if (boxKeyAnswer != 0 || quitting || !WaitForScript()) break;
    }
    --boxesWaiting;
    const int answer = boxKeyAnswer != 0 ? boxKeyAnswer : IDCANCEL;
    boxKeyAnswer = 0;
    return answer;
}

}  // namespace

void Reset(const Config& newConfig) {
    ResetPlatformState();
    config = newConfig;
    now = 0;
    script.clear();
    answers.clear();
    boxes.clear();
    boxKeyAnswer = 0;
    boxesWaiting = 0;
    ranDry = false;
    closedForTime = false;
    windowShown = false;
    cursorVisible = true;
    title.clear();
    clockListener = nullptr;
    ResetAudioCapture();
    lateWakeUps = nullptr;
}

const Config& CurrentConfig() { return config; }
DWORD Now() { return now; }
void AdvanceClock(DWORD ms) { AdvanceTo(now + ms); }
void SetLateWakeUps(std::function<DWORD()> lateMs) { lateWakeUps = std::move(lateMs); }

void At(DWORD atMs, std::function<void()> action) { script.emplace(atMs, std::move(action)); }
void PressKey(int key, DWORD atMs) {
    At(atMs, [key] { KeyDown(key); });
}
void ReleaseKey(int key, DWORD atMs) {
    At(atMs, [key] { PostKeyUp(key); });
}
void TapKey(int key, DWORD atMs, DWORD holdMs) {
    PressKey(key, atMs);
    ReleaseKey(key, atMs + holdMs);
}
void RepeatKey(int key, DWORD atMs) { PressKey(key, atMs); }
void Activate(bool active, DWORD atMs) {
    At(atMs, [active] {
        if (!active) ReleaseAllKeys();
        PostActivation(active);
    });
}
void LoseSurfaces(DWORD atMs) {
    At(atMs, [] { LoseAllSurfaces(); });
}
void LoseScreenSurfaces(DWORD atMs) {
    At(atMs, [] { ::LoseScreenSurfaces(); });
}
void CloseWindow(DWORD atMs) {
    At(atMs, [] { PostWindowClosed(); });
}
bool ScriptRanDry() { return ranDry; }

void AnswerMessageBoxes(std::vector<int> list) { answers = std::move(list); }
const std::vector<ShownBox>& MessageBoxes() { return boxes; }

void ForgetMessageBoxes() { boxes.clear(); }

bool WindowShown() { return windowShown; }
const std::string& WindowTitle() { return title; }
bool CursorVisible() { return cursorVisible; }

std::vector<std::uint16_t> VisiblePixels() {
    IDirectDrawSurface* visible = VisibleSurface();
    if (!visible) return {};
    const std::uint16_t* pixels = visible->Pixels();
    return std::vector<std::uint16_t>(
        pixels, pixels + static_cast<std::size_t>(visible->Width()) * visible->Height());
}

std::uint16_t VisiblePixel(int x, int y) {
    IDirectDrawSurface* visible = VisibleSurface();
    if (!visible || x < 0 || y < 0 || x >= visible->Width() || y >= visible->Height()) return 0;
    return visible->Pixels()[static_cast<std::size_t>(y) * visible->Width() + x];
}

int DefWindowProcCalls(UINT message) { return DefWindowProcCallCount(message); }
int FlipToGdiCalls() { return FlipToGdiCount(); }
void SetClockListener(ClockListener listener) { clockListener = std::move(listener); }

}  // namespace headless

using namespace headless;

void BackendCreateWindow(const char* windowTitle, int, int) { title = windowTitle; }
void BackendShowWindow() {
    windowShown = true;
    PostActivation(true);
}
void BackendDestroyWindow() { windowShown = false; }
int BackendDesktopWidth() { return config.desktopWidth; }
int BackendDesktopHeight() { return config.desktopHeight; }
void BackendSetCursorVisible(bool visible) { cursorVisible = visible; }

bool BackendPumpEvents() { return RunDue(); }

void BackendWaitForEvent(int timeoutMs) {
    if (RunDue()) return;
    if (timeoutMs < 0) {
        if (!WaitForScript()) return;
    } else {
        DWORD target = now + static_cast<DWORD>(timeoutMs);
        if (!script.empty() && script.begin()->first < target) target = script.begin()->first;
        if (lateWakeUps && timeoutMs > 0) target += lateWakeUps();
        AdvanceTo(target);
    }
    RunDue();
}

DWORD BackendTicks() { return config.clockStartMs + now; }
void BackendPresent() {}

void BackendPresentNow() {}

DDResult BackendCreateDisplay() { return config.createResult; }
DDResult BackendSetCooperativeLevel(DWORD flags) {
    return (flags & DDSCL_EXCLUSIVE) ? config.cooperativeLevelResult : DDResult::Ok;
}
DDResult BackendSetDisplayMode(int, int, int, int* greenBits) {
    if (config.displayModeResult != DDResult::Ok) return config.displayModeResult;
    *greenBits = config.greenBits;
    return DDResult::Ok;
}
void BackendRestoreDisplayMode() {}

int BackendMessageBox(const char* text, const char* caption, UINT type) {
    const std::size_t index = boxes.size();
    boxes.push_back(ShownBox{caption, text, type, IDOK, now});
    if (CurrentLaunchOptions().verifyReplay) {
        // A replay check shows no box: it says so and goes on as OK would.
        std::fprintf(stderr, "%s: %s\n", caption, text);
        return IDOK;
    }
    int answer = config.boxesWaitForKeys ? AnswerFromKeys() : AnswerFromList();
    if ((type & 0x0F) == MB_OK) answer = IDOK;
    boxes[index].answer = answer;
    return answer;
}
