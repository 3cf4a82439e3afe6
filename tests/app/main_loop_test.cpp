// Scripted sessions of the main loop and the window procedure.
#include <gtest/gtest.h>

#include <vector>

#include "app/main_loop.h"
#include "engine/display/surfaces.h"
#include "platform/events.h"
#include "shared/app_state.h"
#include "support/display_fixture.h"

namespace {

std::vector<const char*> calls;
int passesOfA = 0;

// The handlers, flags and log are globals that outlive a test, so each test resets them first; a
// handler left over from the test before would otherwise run in this one.
void ResetShell() {
    ScreenHandler = nullptr;
    RestoreHandler = nullptr;
    AppActive = 0;
    WasDeactivated = 0;
    calls.clear();
    passesOfA = 0;
}

// Clearing ScreenHandler is what ends the loop here: the test that uses this handler scripts no
// window close.
void HandlerB() {
    calls.push_back("B");
    ScreenHandler = nullptr;
}
// Switches to HandlerB and returns. The second entry in the log shows that the new value can be
// read at once, while the expected order A, A-set-B, B shows that it runs only after this handler
// has returned.
void HandlerA() {
    calls.push_back("A");
    ++passesOfA;
    ScreenHandler = HandlerB;
    calls.push_back(ScreenHandler == HandlerB ? "A-set-B" : "?");
}

TEST(MainLoop, ANewHandlerRunsOnTheNextPassNeverTheSame) {
    HeadlessDisplay display;
    ResetShell();
    ScreenHandler = HandlerA;
    EXPECT_EQ(RunMessageLoop(), 0);
    EXPECT_EQ(calls, (std::vector<const char*>{"A", "A-set-B", "B"}));
}

void CountingHandler() { calls.push_back("tick"); }

TEST(MainLoop, NoHandlerRunsWhileInactiveAndClosingTheWindowQuits) {
    HeadlessDisplay display;
    ResetShell();
    ScreenHandler = CountingHandler;
    headless::Activate(false, 50);
    headless::CloseWindow(5000);
    EXPECT_EQ(RunMessageLoop(), 0);
    // Handler passes only during the first 50 virtual milliseconds.
    EXPECT_FALSE(calls.empty());
    // One pass for each millisecond from 0 to 50, both ends counted, makes 51.
    EXPECT_LE(calls.size(), 51u);
    EXPECT_EQ(AppActive, 0);
    EXPECT_EQ(headless::Now(), 5000u);  // slept until the close arrived
    EXPECT_FALSE(headless::ScriptRanDry());
}

TEST(MainLoop, ANullHandlerQuitsAlsoWhileInactive) {
    HeadlessDisplay display;
    ResetShell();
    // The handler ends the program just as the application is switched away.
    ScreenHandler = [] {
        PostActivation(false);
        ScreenHandler = nullptr;
    };
    // This close is only a backstop. The loop has to quit by itself on the null handler, which the
    // bound of 10 ms below proves; a loop that slept while inactive would wake at 100000.
    headless::CloseWindow(100000);
    EXPECT_EQ(RunMessageLoop(), 0);
    EXPECT_EQ(AppActive, 0);
    EXPECT_LT(headless::Now(), 10u);
}

int restores = 0;
std::uint16_t primaryAtRestore = 0;
// Reads the visible pixel before drawing, then fills the screen with 0x001F, the colour the test
// looks for once the loop has ended.
void CountRestore() {
    ++restores;
    primaryAtRestore = headless::VisiblePixel(0, 0);
    ClearBackBuffer(0x001F);
    PresentFrame();
}

TEST(MainLoop, ReactivationAfterADeactivationRestoresSurfacesAndCallsTheRestoreHandler) {
    HeadlessDisplay display;
    ResetShell();
    restores = 0;
    ScreenHandler = CountingHandler;
    RestoreHandler = CountRestore;
    // Two switches away and back give two restores. The surfaces are lost at 11, while the program
    // is inactive, so the first return has lost surfaces to bring back and the second has none.
    headless::Activate(false, 10);
    headless::LoseSurfaces(11);
    headless::Activate(true, 20);
    headless::Activate(false, 30);
    headless::Activate(true, 40);
    headless::CloseWindow(50);
    RunMessageLoop();
    EXPECT_EQ(WasDeactivated, 1);
    EXPECT_EQ(restores, 2);
    EXPECT_EQ(PrimarySurface->IsLost(), DDResult::Ok);
    EXPECT_EQ(BackBuffer->IsLost(), DDResult::Ok);
    EXPECT_EQ(headless::VisiblePixel(5, 5), 0x001F);
}

// ScreenHandler stays null here, so the deactivation must leave WasDeactivated at 0 and the return
// must not call CountRestore. The messages are pumped by hand because RunMessageLoop quits on a
// null handler.
TEST(MainLoop, ADeactivationBeforeAnyScreenDoesNotArmTheRestore) {
    HeadlessDisplay display;
    ResetShell();
    restores = 0;
    RestoreHandler = CountRestore;
    MSG msg;
    headless::Activate(false, 1);
    headless::Activate(true, 2);
    // Moves past both scripted times, 1 and 2, so that both messages are due when the queue is
    // drained.
    headless::AdvanceClock(3);
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    EXPECT_EQ(WasDeactivated, 0);
    EXPECT_EQ(restores, 0);
    EXPECT_EQ(AppActive, 1);
}

TEST(MainLoop, EveryMessageReachesDefWindowProc) {
    HeadlessDisplay display;
    ResetShell();
    // A handler must be set, or the loop would quit before the key at 5 and the cursor message at
    // 6 arrive.
    ScreenHandler = CountingHandler;
    headless::TapKey(VK_F2, 5);
    headless::At(6, [] { PostWindowMessage(WM_SETCURSOR, 0, 0); });
    headless::CloseWindow(10);
    RunMessageLoop();
    EXPECT_EQ(headless::DefWindowProcCalls(WM_DESTROY), 1);
    EXPECT_EQ(headless::DefWindowProcCalls(WM_KEYDOWN), 1);
    EXPECT_GE(headless::DefWindowProcCalls(WM_ACTIVATEAPP), 1);
    EXPECT_EQ(headless::DefWindowProcCalls(WM_SETCURSOR), 1);
}

}  // namespace
