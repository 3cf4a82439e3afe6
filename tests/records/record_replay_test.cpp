// Games recorded on the headless backend replay to exactly the state they
// ended in: the same score, lives, level and playfield, in either pixel
// layout, every time.
#include <gtest/gtest.h>

#include "app/entry.h"
#include "game/game_frame.h"
#include "platform/headless/headless.h"
#include "records/game_journal.h"
#include "records/game_outcome.h"
#include "records/game_recording.h"
#include "screens/game_over_screen.h"
#include "screens/title_screen.h"
#include "shared/app_state.h"
#include "support/recorded_session.h"

namespace {

GameJournal Decoded(const std::vector<std::uint8_t>& bytes) {
    GameJournal journal;
    std::string why;
    EXPECT_TRUE(DecodeJournal(bytes.data(), bytes.size(), &journal, &why)) << why;
    return journal;
}

// Records a scripted game and checks that a journal was kept.
GameJournal Recorded(const TempWorkspace& ws, void (*script)(), std::vector<std::uint8_t>* bytes) {
    ws.LinkDataSet();
    *bytes = RecordSession(ws, script);
    EXPECT_FALSE(bytes->empty()) << "no last.qrec saved";
    return Decoded(*bytes);
}

bool HasEvent(const GameJournal& journal, JournalEventKind kind, std::uint32_t value) {
    for (const JournalEvent& event : journal.events)
        if (event.kind == kind && (kind == JournalEventKind::PauseEnded || event.value == value))
            return true;
    return false;
}

TEST(RecordReplay, AGameWithPauseAndLostSurfacesReplaysExactly) {
    TempWorkspace ws;
    std::vector<std::uint8_t> bytes;
    const GameJournal journal = Recorded(ws, ScriptShortGame, &bytes);
    EXPECT_TRUE(HasEvent(journal, JournalEventKind::Restore, 1));
    EXPECT_TRUE(HasEvent(journal, JournalEventKind::PauseEnded, 0));
    EXPECT_TRUE(HasEvent(journal, JournalEventKind::GraphicsToggled, 0));
    EXPECT_GT(journal.outcome.score, 0);
    EXPECT_GT(JournalFrameCount(journal), 200u);

    std::string first, second, in555, why;
    EXPECT_TRUE(VerifyOnHeadless(bytes, &first, &why)) << why << "\n" << first;
    EXPECT_EQ(first, OutcomeReport(journal.outcome));
    EXPECT_TRUE(VerifyOnHeadless(bytes, &second, &why)) << why;
    EXPECT_EQ(second, first);
    EXPECT_TRUE(VerifyOnHeadless(bytes, &in555, &why, 5)) << why;
    EXPECT_EQ(in555, first);
}

// A level picture that cannot be shown is told in a box between two frames
// of the game: a switch away while the box waits is one of the journal's,
// between the same frames, and the game replays exactly.
TEST(RecordReplay, ASwitchAwayWhileAPictureBoxWaitsReplaysExactly) {
    TempWorkspace ws;
    ws.LinkDataSet();
    ws.WriteFile("FELD1.JPG", "not a picture at all");
    headless::Config config;
    config.boxesWaitForKeys = true;
    const std::vector<std::uint8_t> bytes = RecordSession(
        ws,
        [] {
            ScriptStartGame();
            headless::Activate(false, 2000);
            headless::LoseSurfaces(2001);
            headless::Activate(true, 2500);
            headless::TapKey(VK_RETURN, 3000);  // answers the box
            headless::PressKey(VK_DOWN, 3500);
            headless::ReleaseKey(VK_DOWN, 3800);
            headless::TapKey(VK_ESCAPE, 5000);  // game over
            headless::TapKey(VK_ESCAPE, 6000);  // title
            headless::CloseWindow(7000);
        },
        config);
    ASSERT_EQ(headless::MessageBoxes().size(), 1u);
    EXPECT_EQ(headless::MessageBoxes()[0].caption, "Picture not shown");
    EXPECT_EQ(headless::MessageBoxes()[0].answer, IDOK);
    const GameJournal journal = Decoded(bytes);
    EXPECT_TRUE(HasEvent(journal, JournalEventKind::Restore, 1));
    std::string report, why;
    EXPECT_TRUE(VerifyOnHeadless(bytes, &report, &why)) << why;
    EXPECT_EQ(report, OutcomeReport(journal.outcome));
}

TEST(RecordReplay, AGameClosedDuringAPauseIsKeptAndReplays) {
    TempWorkspace ws;
    std::vector<std::uint8_t> bytes;
    const GameJournal journal = Recorded(ws, ScriptClosedInPause, &bytes);
    EXPECT_GE(journal.outcome.lives, 0);  // not over: the program was closed
    std::string report, why;
    EXPECT_TRUE(VerifyOnHeadless(bytes, &report, &why)) << why << "\n" << report;
    EXPECT_EQ(report, OutcomeReport(journal.outcome));
}

// A journal whose keys were changed after the game replays to another end,
// and the verification says so.
TEST(RecordReplay, ATamperedJournalEndsDifferently) {
    TempWorkspace ws;
    std::vector<std::uint8_t> bytes;
    GameJournal journal = Recorded(ws, ScriptShortGame, &bytes);
    journal.runs.insert(journal.runs.begin() + 1, KeyRun{0x0008, 40});  // 40 frames of down
    std::string report, why;
    EXPECT_FALSE(VerifyOnHeadless(EncodeJournal(journal), &report, &why));
    EXPECT_EQ(why, "the replay ends differently from the recorded game");
    EXPECT_NE(report, OutcomeReport(journal.outcome));
}

// --replay in the window: the program starts into the recorded game, plays
// it at its pace to the game-over picture, and keeps no journal of it.
TEST(RecordReplay, AReplayInTheWindowEndsOnTheGameOverPicture) {
    TempWorkspace ws;
    const GameJournal journal = ReplayShortGameInTheWindowNext(ws);
    static bool replayingAtStart;
    static HandlerFunction handlerAtEnd;
    headless::At(1000, [] { replayingAtStart = ReplayRunning() && ScreenHandler == GameFrame; });
    headless::At(20000, [] { handlerAtEnd = ScreenHandler; });
    headless::CloseWindow(21000);
    EXPECT_EQ(WinMain(nullptr, nullptr, nullptr, SW_SHOWDEFAULT), 0);
    EXPECT_TRUE(replayingAtStart);
    EXPECT_EQ(handlerAtEnd, &GameOverHandler);
    ASSERT_TRUE(ReplayFinished());
    EXPECT_EQ(OutcomeReport(ReplayOutcome()), OutcomeReport(journal.outcome));
    EXPECT_FALSE(ws.Exists("state/quillory/last.qrec"));
}

// The hot keys work during a replay; any other key ends it on the title.
TEST(RecordReplay, AKeyEndsTheReplayOnTheTitle) {
    TempWorkspace ws;
    ReplayShortGameInTheWindowNext(ws);
    static bool replayingAfterF2, replayingAfterSpace, gameLeft;
    static HandlerFunction handlerAfterSpace;
    headless::TapKey(VK_F2, 2000);
    headless::At(2500, [] { replayingAfterF2 = ReplayRunning(); });
    headless::TapKey(VK_SPACE, 3000);
    headless::At(3500, [] {
        replayingAfterSpace = ReplayRunning();
        handlerAfterSpace = ScreenHandler;
        gameLeft = !GameInProgress;
    });
    headless::CloseWindow(4000);
    EXPECT_EQ(WinMain(nullptr, nullptr, nullptr, SW_SHOWDEFAULT), 0);
    EXPECT_TRUE(replayingAfterF2);
    EXPECT_FALSE(replayingAfterSpace);
    EXPECT_EQ(handlerAfterSpace, &TitleHandler)
        << "the key that ended the replay is not the title's";
    EXPECT_TRUE(gameLeft);
    EXPECT_FALSE(ReplayFinished());
}

// Surfaces really lost during a replay cannot be rebuilt as the recorded
// game went on: the replay ends on the game-over picture.
TEST(RecordReplay, ASurfaceLostDuringAReplayEndsIt) {
    TempWorkspace ws;
    ReplayShortGameInTheWindowNext(ws);
    static bool replaying;
    static HandlerFunction handler;
    headless::Activate(false, 2000);
    headless::LoseSurfaces(2001);
    headless::Activate(true, 2500);
    headless::At(3000, [] {
        replaying = ReplayRunning();
        handler = ScreenHandler;
    });
    headless::CloseWindow(3500);
    EXPECT_EQ(WinMain(nullptr, nullptr, nullptr, SW_SHOWDEFAULT), 0);
    EXPECT_FALSE(replaying);
    EXPECT_EQ(handler, &GameOverHandler);
}

}  // namespace
