// The table of the ten best games in scripted runs of the whole program:
// F3 opens it over the title, menu, start and game-over pictures and gives
// the screen back exactly as it was; Return watches a game's journal and
// the table comes back after it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/display.h"
#include "engine/files/pixels.h"
#include "game/game_frame.h"
#include "records/game_journal.h"
#include "records/game_outcome.h"
#include "records/game_recording.h"
#include "records/table_screen.h"
#include "screens/game_over_screen.h"
#include "screens/logo_screen.h"
#include "screens/title_screen.h"
#include "shared/app_state.h"
#include "support/fresh_state.h"
#include "support/screen_session.h"

namespace {

const char* const RecordsFile = "share/quillory/records";
const char* const Journals = "share/quillory/journals/";
const char* const GoldenName = "20261201T100000Z-5000.qrec";

std::string GoldenJournal() {
    std::ifstream in(std::string(QUILLORY_SOURCE_DIR) + "/tests/replays/short_game.qrec",
                     std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// What the program showed at a moment.
struct Shot {
    std::vector<std::uint16_t> pixels;
    HandlerFunction handler = nullptr;
    int row = -1;
    bool replaying = false;
    bool marked = false;  // the replay mark's red in the bottom right corner
};

class TableTest : public ::testing::Test {
protected:
    void SetUp() override { Fresh(); }
    // A new workspace and a program as if just started, for each case of a table.
    void Fresh() {
        shots.clear();
        workspace.reset();
        workspace = std::make_unique<TempWorkspace>();
        workspace->LinkDataSet();
        unsetenv("LC_ALL");
        unsetenv("LC_MESSAGES");
        setenv("LANG", "en_US.UTF-8", 1);
        ResetGameState();
        headless::Reset();
    }
    void Take(DWORD atMs) {
        headless::At(atMs, [this, atMs] {
            Shot& shot = shots[atMs];
            shot.pixels = headless::VisiblePixels();
            shot.handler = ScreenHandler;
            shot.row = TableChosenRow();
            shot.replaying = ReplayRunning();
            shot.marked = headless::VisiblePixel(ScreenWidth - 12, ScreenHeight - 20) ==
                          SamplePixel(176, 16, 40);
        });
    }
    void Run(DWORD closeAtMs) {
        headless::CloseWindow(closeAtMs);
        EXPECT_EQ(RunProgram(), 0);
    }
    // Three games better than any quick one; the best keeps the golden journal.
    void WriteThreeGames(const std::string& bestJournal = GoldenName) {
        workspace->WriteFile(RecordsFile,
                             "quillory records 1\n"
                             "5000 2 2026-12-01T10:00:00Z " +
                                 bestJournal +
                                 "\n"
                                 "4000 2 2026-12-02T10:00:00Z 20261202T100000Z-4000.qrec\n"
                                 "3000 1 2026-12-03T10:00:00Z -\n");
    }

    std::unique_ptr<TempWorkspace> workspace;
    std::map<DWORD, Shot> shots;
};

void Tap(int key, DWORD atMs) { headless::TapKey(key, atMs); }

// Return three times from the title into a game, Escape at once: the game-over picture.
void PlayAQuickGame() {
    Tap(VK_RETURN, 500);
    Tap(VK_RETURN, 1000);
    Tap(VK_RETURN, 1500);
    Tap(VK_ESCAPE, 2500);
}

TEST_F(TableTest, F3OpensTheTableAndClosingGivesTheScreenBackAsItWas) {
    struct Case {
        const char* from;
        std::vector<int> keys;  // from the title, half a second apart
        HandlerFunction screen;
        int closeKey;
    };
    const Case cases[] = {
        {"title", {}, &TitleHandler, VK_ESCAPE},
        {"item 1", {VK_RETURN}, &MenuHandler1, VK_F3},
        {"item 2", {VK_RETURN, VK_DOWN}, &MenuHandler2, VK_ESCAPE},
        {"item 3", {VK_RETURN, VK_DOWN, VK_DOWN}, &MenuHandler3, VK_ESCAPE},
        {"start picture", {VK_RETURN, VK_RETURN}, &StartHandler, VK_F3},
        {"game over", {VK_RETURN, VK_RETURN, VK_RETURN, VK_ESCAPE}, &GameOverHandler, VK_ESCAPE},
    };
    for (const Case& c : cases) {
        Fresh();
        WriteThreeGames();
        DWORD at = 500;
        for (int key : c.keys) Tap(key, at), at += 500;
        Take(at + 500);
        Tap(VK_F3, at + 600);
        Take(at + 1000);
        Tap(c.closeKey, at + 1200);
        Take(at + 1600);
        Run(at + 2000);
        const Shot &before = shots[at + 500], &open = shots[at + 1000], &after = shots[at + 1600];
        EXPECT_EQ(before.handler, c.screen) << c.from;
        EXPECT_EQ(open.handler, &TableHandler) << c.from;
        EXPECT_NE(open.pixels, before.pixels) << c.from;
        EXPECT_EQ(after.handler, c.screen) << c.from << ": the screen's state is back";
        EXPECT_TRUE(after.pixels == before.pixels) << c.from << ": its picture is back";
        // The key that closed the table was not taken by the screen behind it.
        EXPECT_GE(headless::Now(), at + 2000) << c.from;
    }
}

// A switch away while the table is up: the table is drawn again, and the
// screen behind it comes back as its own restore rebuilds it when its
// picture was lost with the other surfaces, or exactly as it was otherwise.
TEST_F(TableTest, AfterASwitchAwayTheTableAndTheScreenBehindItComeBack) {
    struct Case {
        const char* what;
        bool everySurface;
        const char* after;  // "same": the picture from before the table
    };
    const Case cases[] = {
        {"every surface lost", true, "EMENU2.PIX"},
        {"the screen's surfaces lost", false, "same"},
    };
    const PictureCatalogue catalogue(EnglishScreens);
    for (const Case& c : cases) {
        Fresh();
        WriteThreeGames();
        static std::string shown;
        Take(400);
        Tap(VK_F3, 500);
        headless::Activate(false, 800);
        if (c.everySurface)
            headless::LoseSurfaces(801);
        else
            headless::LoseScreenSurfaces(801);
        headless::Activate(true, 1000);
        Take(1300);
        Tap(VK_ESCAPE, 1500);
        Take(2000);
        headless::At(2000, [&catalogue] { shown = catalogue.OnScreen(); });
        Run(2500);
        EXPECT_EQ(shots[1300].handler, &TableHandler) << c.what;
        EXPECT_EQ(shots[1300].row, 0) << c.what;
        EXPECT_EQ(shots[2000].handler, &TitleHandler) << c.what;
        if (std::string(c.after) == "same")
            EXPECT_TRUE(shots[2000].pixels == shots[400].pixels) << c.what;
        else
            EXPECT_EQ(shown, c.after) << c.what;
    }
}

TEST_F(TableTest, F3DoesNothingInPlayPauseAndTheLogos) {
    struct Case {
        const char* where;
        std::vector<int> keys;
        HandlerFunction screen;
    };
    const Case cases[] = {
        {"play", {VK_RETURN, VK_RETURN, VK_RETURN}, &GameFrame},
        {"pause", {VK_RETURN, VK_RETURN, VK_RETURN, 0x50}, &PauseHandler},
        {"logos", {VK_RETURN, VK_DOWN, VK_RETURN}, &LogoHandler},
    };
    for (const Case& c : cases) {
        Fresh();
        DWORD at = 500;
        for (int key : c.keys) Tap(key, at), at += 500;
        at += 1000;  // the first logo's wipe takes its time
        Tap(VK_F3, at);
        Take(at + 400);
        Run(at + 600);
        EXPECT_EQ(shots[at + 400].handler, c.screen) << c.where;
    }
}

TEST_F(TableTest, HoldingF3OpensTheTableOnce) {
    headless::PressKey(VK_F3, 500);
    for (DWORD at = 600; at < 1000; at += 50) headless::RepeatKey(VK_F3, at);
    headless::ReleaseKey(VK_F3, 1000);
    Take(1200);
    Run(1500);
    EXPECT_EQ(shots[1200].handler, &TableHandler);
}

TEST_F(TableTest, UpAndDownChooseARowAndStayInTheTable) {
    WriteThreeGames();
    Tap(VK_F3, 500);
    Take(700);
    Tap(VK_UP, 800);  // nothing above the best
    Take(1100);
    Tap(VK_DOWN, 1200);
    Take(1500);
    Tap(VK_DOWN, 1600);
    Tap(VK_DOWN, 2000);  // nothing below the last game
    Take(2300);
    Tap(VK_UP, 2400);
    Take(2700);
    Run(3000);
    EXPECT_EQ(shots[700].row, 0);
    EXPECT_EQ(shots[1100].row, 0);
    EXPECT_EQ(shots[1500].row, 1);
    EXPECT_EQ(shots[2300].row, 2);
    EXPECT_EQ(shots[2700].row, 1);
    EXPECT_NE(shots[700].pixels, shots[1500].pixels) << "the chosen row is shown";
    EXPECT_EQ(shots[2700].pixels, shots[1500].pixels);
    EXPECT_EQ(shots[2700].handler, &TableHandler);
}

TEST_F(TableTest, TheGameJustPlayedIsChosenAndMarked) {
    WriteThreeGames();
    PlayAQuickGame();
    Tap(VK_F3, 3500);
    Take(3800);
    Run(4000);
    EXPECT_EQ(GameOverNumbers.place, 3);
    EXPECT_EQ(shots[3800].handler, &TableHandler);
    EXPECT_EQ(shots[3800].row, 3);
}

TEST_F(TableTest, AnEmptyTableSaysSoAndReturnWatchesNothing) {
    const PictureCatalogue catalogue({"ETABLE.PIX"});
    ResetGameState();
    headless::Reset();
    static std::string shown;
    Tap(VK_F3, 500);
    headless::At(800, [&catalogue] { shown = catalogue.OnScreen(); });
    Tap(VK_RETURN, 1000);
    Take(1500);
    Run(2000);
    EXPECT_EQ(shown, "?") << "more than the bare picture";
    EXPECT_EQ(shots[1500].handler, &TableHandler);
    EXPECT_FALSE(shots[1500].replaying);
}

// Watched from the game-over picture: the golden game plays to its end
// with the mark on screen and ends as recorded, the table comes back with
// its row chosen, and Escape gives back the game-over picture.
TEST_F(TableTest, AGameWatchedFromTheTableEndsAsRecordedAndTheTableComesBack) {
    WriteThreeGames();
    workspace->WriteFile(Journals + std::string(GoldenName), GoldenJournal());
    PlayAQuickGame();
    Take(3400);
    Tap(VK_F3, 3500);
    Tap(VK_UP, 4000);
    Tap(VK_UP, 4400);
    Tap(VK_UP, 4800);
    Tap(VK_RETURN, 5200);
    Take(6000);
    Take(60000);
    Tap(VK_ESCAPE, 60500);
    Take(61000);
    Run(61500);
    EXPECT_TRUE(shots[6000].replaying);
    EXPECT_EQ(shots[6000].handler, &GameFrame);
    EXPECT_TRUE(shots[6000].marked);
    GameJournal golden;
    std::string why;
    const std::string bytes = GoldenJournal();
    ASSERT_TRUE(DecodeJournal(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(),
                              &golden, &why));
    ASSERT_TRUE(ReplayFinished());
    EXPECT_EQ(OutcomeReport(ReplayOutcome()), OutcomeReport(golden.outcome));
    EXPECT_EQ(shots[60000].handler, &TableHandler);
    EXPECT_EQ(shots[60000].row, 0);
    EXPECT_FALSE(shots[60000].marked);
    EXPECT_EQ(shots[61000].handler, &GameOverHandler);
    EXPECT_TRUE(shots[61000].pixels == shots[3400].pixels) << "the game-over picture is back";
}

TEST_F(TableTest, AKeyEndsTheWatchOnTheTableWithTheRowStillChosen) {
    WriteThreeGames();
    workspace->WriteFile(Journals + std::string(GoldenName), GoldenJournal());
    Tap(VK_F3, 500);
    Tap(VK_RETURN, 1000);
    Tap(VK_F2, 2000);  // a hot key: the game goes on
    Take(2400);
    Tap(VK_SPACE, 2500);
    Take(3000);
    Tap(VK_ESCAPE, 3500);
    Take(4000);
    Run(4500);
    EXPECT_TRUE(shots[2400].replaying);
    EXPECT_FALSE(shots[3000].replaying);
    EXPECT_EQ(shots[3000].handler, &TableHandler);
    EXPECT_EQ(shots[3000].row, 0);
    EXPECT_FALSE(GameInProgress);
    EXPECT_EQ(shots[4000].handler, &TitleHandler)
        << "Space and Escape were the table's, not the title's";
}

TEST_F(TableTest, AMissingOrRefusedJournalGivesOneLineInTheTable) {
    struct Case {
        const char* what;
        int row;
        const char* note;
    };
    const Case cases[] = {
        {"named, but not there", 0, "The journal of this game is missing."},
        {"damaged", 1, "The journal of this game cannot be played."},
        {"none kept", 2, "The journal of this game is missing."},
    };
    for (const Case& c : cases) {
        Fresh();
        WriteThreeGames();
        workspace->WriteFile(Journals + std::string("20261202T100000Z-4000.qrec"),
                             "QREC\x07 damaged");
        Tap(VK_F3, 500);
        DWORD at = 800;
        for (int i = 0; i < c.row; ++i) Tap(VK_DOWN, at), at += 400;
        Tap(VK_RETURN, at);
        Take(at + 600);
        Run(at + 1000);
        EXPECT_EQ(shots[at + 600].handler, &TableHandler) << c.what;
        EXPECT_FALSE(shots[at + 600].replaying) << c.what;
        EXPECT_EQ(TableNote(), c.note) << c.what;
    }
}

// S saves the chosen game's journal where the game was started, under its
// own name, and never over a file of that name.
TEST_F(TableTest, SSavesTheChosenJournalBesideTheGameAndReplacesNothing) {
    WriteThreeGames();
    workspace->WriteFile(Journals + std::string(GoldenName), GoldenJournal());
    Tap(VK_F3, 500);
    Tap('S', 900);
    headless::At(1300, [] { EXPECT_EQ(TableNote(), std::string("Saved as ") + GoldenName); });
    Tap('S', 1600);
    Tap(VK_DOWN, 2100);
    Tap('S', 2500);
    Run(3200);
    EXPECT_EQ(workspace->ReadFile(GoldenName), GoldenJournal());
    EXPECT_EQ(TableNote(), "The journal of this game is missing.");

    Fresh();
    WriteThreeGames();
    workspace->WriteFile(Journals + std::string(GoldenName), GoldenJournal());
    workspace->WriteFile(GoldenName, "the player's own file");
    Tap(VK_F3, 500);
    Tap('S', 900);
    Run(1500);
    EXPECT_EQ(TableNote(), std::string(GoldenName) + " is there already.");
    EXPECT_EQ(workspace->ReadFile(GoldenName), "the player's own file");
}

// The program started after a run killed between writing the table and
// best.qrec: best.qrec is the table's best game again at once.
TEST_F(TableTest, AStartSetsBestJournalRightBehindTheTable) {
    WriteThreeGames();
    workspace->WriteFile(Journals + std::string(GoldenName), GoldenJournal());
    workspace->WriteFile("state/quillory/best.qrec", "an older best game");
    Run(500);
    EXPECT_EQ(workspace->ReadFile("state/quillory/best.qrec"), GoldenJournal());
}

}  // namespace
