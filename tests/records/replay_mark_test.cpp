// The mark on a game watched in the window, read back from the screen: the
// "REPLAY" box in the bottom right corner, with the key that fast-forwards
// beside it, or the speed while it does.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "app/entry.h"
#include "engine/display/display.h"
#include "engine/files/pixels.h"
#include "platform/headless/headless.h"
#include "support/fresh_state.h"
#include "support/recorded_session.h"

namespace {

// The box's border along its top edge, 8 pixels above the bottom edge.
constexpr int BoxTop = 480 - 8 - 24, BoxRight = 640 - 8;

struct MarkShot {
    int left = BoxRight;                // the box's left edge; BoxRight: no box
    std::vector<std::uint16_t> inside;  // what the box's right half shows
};

std::map<DWORD, MarkShot> shots;

void Take(DWORD atMs) {
    headless::At(atMs, [atMs] {
        MarkShot& shot = shots[atMs];
        const std::uint16_t border = SamplePixel(255, 220, 220);
        while (shot.left > 0 && headless::VisiblePixel(shot.left - 1, BoxTop) == border)
            --shot.left;
        for (int y = BoxTop + 2; y < BoxTop + 22; ++y)
            for (int x = BoxRight - 60; x < BoxRight - 2; ++x)
                shot.inside.push_back(headless::VisiblePixel(x, y));
    });
}

bool Lettered(const MarkShot& shot) {
    for (std::uint16_t pixel : shot.inside)
        if (pixel != SamplePixel(176, 16, 40)) return true;
    return false;
}

// At its own speed the box ends in "Tab: x4"; with Tab held the same box
// says "x4" there, and "Tab: x4" again once Tab is let go.
TEST(ReplayMark, ShowsTheKeyThatFastForwardsAndTheSpeedWhileItDoes) {
    TempWorkspace ws;
    ReplayShortGameInTheWindowNext(ws);
    shots.clear();
    Take(1000);
    headless::PressKey(VK_TAB, 1200);
    Take(1400);
    headless::ReleaseKey(VK_TAB, 1600);
    Take(1800);
    headless::CloseWindow(2000);
    EXPECT_EQ(WinMain(nullptr, nullptr, nullptr, SW_SHOWDEFAULT), 0);
    const MarkShot& own = shots[1000];
    const MarkShot& fast = shots[1400];
    EXPECT_LT(own.left, BoxRight - 100) << "the mark and the key beside it";
    EXPECT_EQ(fast.left, own.left);
    EXPECT_EQ(shots[1800].left, own.left);
    EXPECT_TRUE(Lettered(own));
    EXPECT_TRUE(Lettered(fast));
    EXPECT_NE(fast.inside, own.inside);
    EXPECT_EQ(shots[1800].inside, own.inside);
}

// The game-over picture a watched game ends on carries the mark, without
// the key (nothing is left to fast-forward); a game played does not, nor
// does the title after it.
TEST(ReplayMark, TheGameOverPictureOfAWatchedGameCarriesIt) {
    {
        TempWorkspace played;
        played.LinkDataSet();
        ResetGameState();
        headless::Reset();
        shots.clear();
        ScriptShortGame();  // its game-over picture is up from 9 to 10 seconds
        Take(9500);
        WinMain(nullptr, nullptr, nullptr, SW_SHOWDEFAULT);
        EXPECT_EQ(shots[9500].left, BoxRight) << "a game played";
    }
    TempWorkspace ws;
    ReplayShortGameInTheWindowNext(ws);
    shots.clear();
    Take(1000);
    Take(9000);  // the watch ended before 7 seconds
    headless::TapKey(VK_ESCAPE, 9200);
    Take(9500);
    headless::CloseWindow(10000);
    EXPECT_EQ(WinMain(nullptr, nullptr, nullptr, SW_SHOWDEFAULT), 0);
    EXPECT_LT(shots[9000].left, BoxRight - 50) << "the watched game's game-over picture";
    EXPECT_GT(shots[9000].left, shots[1000].left + 50) << "without the key";
    EXPECT_EQ(shots[9500].left, BoxRight) << "the title";
}

}  // namespace
