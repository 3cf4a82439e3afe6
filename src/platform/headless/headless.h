// Control of the headless backend for tests: a virtual clock (time passes
// only while the program waits or polls), scripted input at given times,
// scripted answers to message boxes, and what the program showed.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/ddraw.h"
#include "platform/win_types.h"

namespace headless {

struct Config {
    int greenBits = 6;                               // 5: RGB555, 6: RGB565
    DDResult createResult = DDResult::Ok;            // DirectDrawCreate
    DDResult cooperativeLevelResult = DDResult::Ok;  // SetCooperativeLevel
    DDResult displayModeResult = DDResult::Ok;       // SetDisplayMode
    int desktopWidth = 1920;
    int desktopHeight = 1080;
    bool audioDevice = true;             // an audio device can be opened
    DWORD timeLimitMs = 10 * 60 * 1000;  // then the window is closed
    // Message boxes stay open until a scripted key answers them (Return or
    // Space: OK, Escape: Cancel or OK), as a real box does; otherwise they
    // take the next answer of AnswerMessageBoxes at once.
    bool boxesWaitForKeys = false;
    DWORD clockStartMs = 0;  // timeGetTime at the start of the run
};

struct ShownBox {
    std::string caption;
    std::string text;
    UINT type;
    int answer;
    DWORD atMs;
};

// Fresh platform state with the clock at 0 (timeGetTime at the configured
// start). Call first in every test.
void Reset(const Config& config = Config());
const Config& CurrentConfig();

// Virtual milliseconds since Reset; script times count the same way.
DWORD Now();
// Lets virtual time pass as if the program slept.
void AdvanceClock(DWORD ms);
// Sleeps with a time limit end late, as on a busy machine: the function
// says how many milliseconds late each one ends.
void SetLateWakeUps(std::function<DWORD()> lateMs);

// Scripted input, delivered when the clock reaches atMs.
void At(DWORD atMs, std::function<void()> action);
void PressKey(int virtualKey, DWORD atMs);
void ReleaseKey(int virtualKey, DWORD atMs);
void TapKey(int virtualKey, DWORD atMs, DWORD holdMs = 100);
void RepeatKey(int virtualKey, DWORD atMs);  // an auto-repeat key-down
void Activate(bool active, DWORD atMs);
void LoseSurfaces(DWORD atMs);
// Only the two screen surfaces; the off-screen ones keep their contents.
void LoseScreenSurfaces(DWORD atMs);
void CloseWindow(DWORD atMs);
// True once the program waited with nothing left in the script.
bool ScriptRanDry();

// Message boxes: answered in order from this list, then with IDOK (unless
// they wait for keys). A box is listed when it opens.
void AnswerMessageBoxes(std::vector<int> answers);
const std::vector<ShownBox>& MessageBoxes();
// Forgets the boxes shown so far (a long run of many inputs keeps none).
void ForgetMessageBoxes();

// What the program showed.
bool WindowShown();
const std::string& WindowTitle();
bool CursorVisible();
std::vector<std::uint16_t> VisiblePixels();  // ScreenWidth x ScreenHeight, row by row
std::uint16_t VisiblePixel(int x, int y);
int DefWindowProcCalls(UINT message);
int FlipToGdiCalls();

// Called with each stretch of virtual time that passes (the sound mixer).
using ClockListener = std::function<void(DWORD fromMs, DWORD toMs)>;
void SetClockListener(ClockListener listener);

}  // namespace headless
