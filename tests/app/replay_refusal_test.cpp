// --replay FILE in the window with a file that cannot be watched: the
// player, who may have no terminal, is told why in a box, in the player's
// language, and the program ends with exit status 1 as the check does.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/entry.h"
#include "app/replay_launch.h"
#include "platform/headless/headless.h"
#include "records/game_recording.h"
#include "records/journal_files.h"
#include "support/fresh_state.h"
#include "support/temp_workspace.h"

namespace {

TEST(ReplayRefusal, AFileThatCannotBeWatchedSaysWhyInTheWindow) {
    struct Case {
        const char* lang;
        const char* opening;
    };
    const Case cases[] = {
        {"en_GB.UTF-8", "This game cannot be watched:"},
        {"de_DE.UTF-8", "Dieses Spiel l\xE4sst sich nicht ansehen:"},
    };
    for (const Case& c : cases) {
        TempWorkspace ws;
        ws.LinkDataSet();
        ws.WriteFile("notes.qrec", "not a journal at all");
        unsetenv("LC_ALL");
        unsetenv("LC_MESSAGES");
        setenv("LANG", c.lang, 1);
        ResetGameState();
        headless::Reset();
        GameJournal journal;
        std::string why;
        ASSERT_FALSE(LoadJournalFile("notes.qrec", &journal, &why));
        RefuseReplay("notes.qrec", why);
        headless::CloseWindow(5000);
        EXPECT_EQ(WinMain(nullptr, nullptr, nullptr, SW_SHOWDEFAULT), 1) << c.lang;
        ASSERT_EQ(headless::MessageBoxes().size(), 1u) << c.lang;
        EXPECT_EQ(headless::MessageBoxes()[0].text,
                  std::string(c.opening) + "\n\nnotes.qrec: " + why);
        EXPECT_LT(headless::Now(), 5000u) << c.lang << ": it ends once the box is answered";
        EXPECT_FALSE(ReplayRunning());
        EXPECT_FALSE(ReplayRequested()) << c.lang << ": the next start is the title's";
    }
    setenv("LANG", "en_US.UTF-8", 1);
}

}  // namespace
