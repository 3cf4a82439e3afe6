// The test backend: a virtual clock that moves only while the program waits
// or polls, input from a script, and records of what the program showed.
#include <map>

#include "platform/backend.h"
#include "platform/events.h"
#include "platform/headless/headless.h"
#include "platform/window_state.h"

namespace headless {
namespace {

Config config;
DWORD now = 0;
std::multimap<DWORD, std::function<void()>> script;
std::vector<int> answers;
std::vector<ShownBox> boxes;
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

}  // namespace

void Reset(const Config& newConfig) {
    ResetPlatformState();
    config = newConfig;
    now = 0;
    script.clear();
    answers.clear();
    boxes.clear();
    ranDry = false;
    closedForTime = false;
    windowShown = false;
    cursorVisible = true;
    title.clear();
    lateWakeUps = nullptr;
}

const Config& CurrentConfig() { return config; }
DWORD Now() { return now; }
void AdvanceClock(DWORD ms) { AdvanceTo(now + ms); }
void SetLateWakeUps(std::function<DWORD()> lateMs) { lateWakeUps = std::move(lateMs); }

void At(DWORD atMs, std::function<void()> action) { script.emplace(atMs, std::move(action)); }
void PressKey(int key, DWORD atMs) { At(atMs, [key] { PostKeyDown(key); }); }
void ReleaseKey(int key, DWORD atMs) { At(atMs, [key] { PostKeyUp(key); }); }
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
void LoseSurfaces(DWORD atMs) { At(atMs, [] { LoseAllSurfaces(); }); }
void CloseWindow(DWORD atMs) { At(atMs, [] { PostWindowClosed(); }); }
bool ScriptRanDry() { return ranDry; }

void AnswerMessageBoxes(std::vector<int> list) { answers = std::move(list); }
const std::vector<ShownBox>& MessageBoxes() { return boxes; }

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
        if (script.empty()) {
            // Nothing will ever arrive: end the run as if the window closed.
            ranDry = true;
            PostWindowClosed();
            return;
        }
        AdvanceTo(script.begin()->first);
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
    int answer = IDOK;
    if (!answers.empty()) {
        answer = answers.front();
        answers.erase(answers.begin());
    }
    if ((type & 0x0F) == MB_OK) answer = IDOK;
    boxes.push_back(ShownBox{caption, text, type, answer, now});
    RunDue();
    DispatchModalMessages();
    return answer;
}
