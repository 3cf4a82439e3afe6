// A won level recorded and replayed: the capture of three quarters, the
// viewer with its zoom and drift, the next level and the end of the game
// come out of the journal exactly as they were played.
#include <gtest/gtest.h>

#include "game/game_frame.h"
#include "game/playfield.h"
#include "game/viewer.h"
#include "platform/user_files.h"
#include "records/game_outcome.h"
#include "records/journal_files.h"
#include "screens/game_over_screen.h"
#include "shared/app_state.h"
#include "shared/options_state.h"
#include "support/display_fixture.h"
#include "support/frame_driver.h"
#include "support/game_world.h"
#include "support/level_bot.h"
#include "support/recorded_session.h"

namespace {

// Plays level 1 to the viewer with the bot, zooms, goes on to level 2 and
// ends the game there with Escape.
void PlayIntoLevelTwo() {
    SeedRandom(2024);
    StartNewGame();
    Bot bot;
    for (int frames = 0; !ViewerActive && ScreenHandler == &GameFrame && frames < 6000; ++frames) {
        bot.Keys();
        RunFrame();
    }
    LetAll();
    EXPECT_TRUE(ViewerActive);
    RunFrames(10);
    for (int key : {VK_ADD, VK_RETURN, VK_RETURN}) {
        TapNow(key);
        RunFrames(4);
    }
    EXPECT_EQ(LevelIndex, 1);
    RunFrames(40);
    Hold(VK_DOWN);
    RunFrames(8);
    LetAll();
    RunFrames(20);
    TapNow(VK_ESCAPE);
    RunFrame();
    EXPECT_EQ(ScreenHandler, &GameOverHandler);
}

TEST(ReplayLevel, AWonLevelAndTheNextReplayExactly) {
    std::vector<std::uint8_t> journal;
    {
        HeadlessDisplay display;
        if (!CopyDataSet(display.Workspace())) GTEST_SKIP() << "the data set has not been built";
        PlayIntoLevelTwo();
        ASSERT_TRUE(ReadUserFile(JournalDirectory() + "/last.qrec", JournalMaxFileSize, &journal));
    }
    GameJournal played;
    std::string why;
    ASSERT_TRUE(DecodeJournal(journal.data(), journal.size(), &played, &why)) << why;
    EXPECT_EQ(played.outcome.levelIndex, 1);
    EXPECT_GT(played.outcome.score, 500);

    TempWorkspace ws;
    ws.LinkDataSet();
    HighestLevel = 0;
    std::string report;
    EXPECT_TRUE(VerifyOnHeadless(journal, &report, &why)) << why << "\n" << report;
    EXPECT_EQ(report, OutcomeReport(played.outcome));
    EXPECT_EQ(HighestLevel, 0) << "a replayed game reaches no level for the player";
    EXPECT_FALSE(ws.Exists("config/Ostrevane/Quillory/Options"));
}

}  // namespace
