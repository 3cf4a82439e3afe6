// Whole runs of the program on the headless backend, from WinMain to its end.
#include <gtest/gtest.h>

#include "app/entry.h"
#include "shared/app_state.h"
#include "support/display_fixture.h"

namespace {

TEST(Session, EscapeOnTheFirstScreenEndsTheProgramInOrder) {
    TempWorkspace ws;
    ws.LinkDataSet();
    headless::Reset();
    headless::TapKey(VK_ESCAPE, 500);
    EXPECT_EQ(WinMain(nullptr, nullptr, nullptr, SW_SHOWDEFAULT), 0);
    EXPECT_FALSE(headless::ScriptRanDry());
    EXPECT_GE(headless::Now(), 600u);    // the key's release was waited for
    EXPECT_EQ(PrimarySurface, nullptr);  // the display was shut down
    EXPECT_EQ(DirectDrawObject, nullptr);
    EXPECT_EQ(AppActive, 1);
    EXPECT_TRUE(headless::MessageBoxes().empty());
}

TEST(Session, ClosingTheWindowEndsTheProgramWithExitCodeZero) {
    TempWorkspace ws;
    ws.LinkDataSet();
    headless::Reset();
    headless::CloseWindow(2000);
    EXPECT_EQ(WinMain(nullptr, nullptr, nullptr, SW_SHOWDEFAULT), 0);
    EXPECT_EQ(headless::Now(), 2000u);
    EXPECT_EQ(headless::DefWindowProcCalls(WM_DESTROY), 1);
}

TEST(Session, HelpBoxIsNoDeactivation) {
    TempWorkspace ws;
    ws.LinkDataSet();
    headless::Reset();
    headless::TapKey(VK_F1, 100);
    headless::CloseWindow(1000);
    EXPECT_EQ(WinMain(nullptr, nullptr, nullptr, SW_SHOWDEFAULT), 0);
    ASSERT_EQ(headless::MessageBoxes().size(), 2u);  // help, and credits on the title
    EXPECT_EQ(WasDeactivated, 0);
}

}  // namespace
