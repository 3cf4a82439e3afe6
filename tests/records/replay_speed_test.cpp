// Watching a recorded game with Tab held: the same frames in the same
// order, four times as fast, to the same end; a recorded pause is cut to a
// second.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/entry.h"
#include "game/game_frame.h"
#include "game/playfield.h"
#include "platform/events.h"
#include "platform/headless/headless.h"
#include "platform/module_player.h"
#include "records/game_outcome.h"
#include "records/game_recording.h"
#include "records/replay_speed.h"
#include "screens/game_over_screen.h"
#include "shared/app_state.h"
#include "support/recorded_session.h"

namespace {

// The replay mark's corner is left out: it shows the speed.
constexpr int MarkLeft = 400, MarkTop = 440;

std::uint64_t PictureHash() {
    const std::vector<std::uint16_t> pixels = headless::VisiblePixels();
    std::uint64_t hash = 1469598103934665603ull;
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        if (i % 640 >= MarkLeft && i / 640 >= MarkTop) continue;
        hash = (hash ^ pixels[i]) * 1099511628211ull;
    }
    return hash;
}

struct Watch {
    std::vector<std::uint64_t> frames;  // the picture after each frame
    DWORD endedAt = 0;                  // when the game-over picture came
    std::string outcome;
    std::string recorded;
    bool fastSeen = false;
    bool musicFollowed = true;  // four times its tempo while fast, its own after
};

Watch watch;
std::int64_t lastFrame = -1;

// Looked at whenever the program waits, so between any two frames that
// do not come in a burst.
void Look(DWORD now) {
    if (!ReplayRunning()) {
        if (ScreenHandler == GameOverHandler && watch.endedAt == 0) watch.endedAt = now;
        watch.musicFollowed = watch.musicFollowed && (watch.endedAt == 0 || ModuleSpeed() == 1);
        return;
    }
    watch.fastSeen = watch.fastSeen || ReplayFastForward();
    watch.musicFollowed = watch.musicFollowed && ModuleSpeed() == (ReplayFastForward() ? 4u : 1u);
    const std::int64_t frame = std::int64_t{LevelIndex} << 32 | std::uint32_t(FrameCounter);
    if (frame == lastFrame) return;
    lastFrame = frame;
    watch.frames.push_back(PictureHash());
}

// Watches the short game in the window, Tab held from tabAt on (0: never).
Watch WatchShortGame(DWORD tabAt, void (*change)(GameJournal*) = nullptr) {
    TempWorkspace ws;
    const GameJournal journal = ReplayShortGameInTheWindowNext(ws, change);
    headless::Config silent;  // its clock listener is ours
    silent.audioDevice = false;
    headless::Reset(silent);
    headless::SetClockListener([](DWORD from, DWORD) { Look(from); });
    watch = Watch();
    lastFrame = -1;
    watch.recorded = OutcomeReport(journal.outcome);
    if (tabAt) headless::PressKey(VK_TAB, tabAt);
    headless::CloseWindow(12000);
    EXPECT_EQ(WinMain(nullptr, nullptr, nullptr, SW_SHOWDEFAULT), 0);
    EXPECT_TRUE(ReplayFinished()) << "Tab does not end the watch";
    watch.outcome = OutcomeReport(ReplayOutcome());
    return watch;
}

TEST(ReplaySpeed, TabShowsTheSameFramesFourTimesAsFastToTheSameEnd) {
    const Watch own = WatchShortGame(0);
    const Watch fast = WatchShortGame(300);
    EXPECT_EQ(own.outcome, own.recorded);
    EXPECT_EQ(fast.outcome, own.recorded);
    EXPECT_FALSE(own.fastSeen);
    EXPECT_TRUE(fast.fastSeen);
    EXPECT_TRUE(own.musicFollowed);
    EXPECT_TRUE(fast.musicFollowed);
    ASSERT_GT(own.frames.size(), 200u);
    EXPECT_TRUE(fast.frames == own.frames)
        << own.frames.size() << " frames, " << fast.frames.size() << " fast";
    ASSERT_GT(own.endedAt, 0u);
    ASSERT_GT(fast.endedAt, 0u);
    const double expected = 300 + (own.endedAt - 300) / 4.0;
    EXPECT_NEAR(fast.endedAt, expected, 60) << own.endedAt;
}

// Switched away with Tab still held, the watch stops fast-forwarding, the
// music with it; back again with Tab held, it goes on fast.
TEST(ReplaySpeed, SwitchingAwayEndsTheFastForward) {
    TempWorkspace ws;
    ReplayShortGameInTheWindowNext(ws);
    static std::vector<bool> fast, musicFast;
    fast.clear();
    musicFast.clear();
    const auto look = [] {
        fast.push_back(ReplayFastForward());
        musicFast.push_back(ModuleSpeed() == 4);
    };
    headless::PressKey(VK_TAB, 500);
    headless::At(1000, look);
    headless::At(1100, [] { PostActivation(false); });  // as a backend that keeps the keys held
    headless::At(1500, look);
    headless::Activate(true, 2000);
    headless::At(2500, look);
    headless::CloseWindow(3000);
    EXPECT_EQ(WinMain(nullptr, nullptr, nullptr, SW_SHOWDEFAULT), 0);
    EXPECT_EQ(fast, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(musicFast, fast);
}

void LongPause(GameJournal* journal) {
    for (JournalEvent& event : journal->events)
        if (event.kind == JournalEventKind::PauseEnded) event.value = 10 * 60 * 1000;
}

void NoPause(GameJournal* journal) {
    for (JournalEvent& event : journal->events)
        if (event.kind == JournalEventKind::PauseEnded) event.value = 0;
}

// The short game paused about a second; ten minutes of pause (or time
// away in it) are watched as one second, at either speed.
TEST(ReplaySpeed, ARecordedPauseLastsASecondAtMost) {
    const DWORD unpaused = WatchShortGame(0, NoPause).endedAt;
    struct Case {
        DWORD tabAt;
        DWORD pauseMs;
    };
    for (const Case& c : {Case{0, 1000}, Case{300, 250}}) {
        const Watch paused = WatchShortGame(c.tabAt, LongPause);
        EXPECT_EQ(paused.outcome, paused.recorded);
        const DWORD playing = c.tabAt ? 300 + (unpaused - 300) / 4 : unpaused;
        EXPECT_NEAR(paused.endedAt, playing + c.pauseMs, 60) << c.tabAt;
    }
}

}  // namespace
