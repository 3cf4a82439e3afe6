// The game-over picture with the game's final numbers, read back from the
// screen: each digit of the test font is one flat colour of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>

#include "engine/display/picture.h"
#include "engine/display/surfaces.h"
#include "engine/files/picture_loader.h"
#include "game/game_frame.h"
#include "game/level_setup.h"
#include "game/player.h"
#include "game/playfield.h"
#include "records/game_journal.h"
#include "records/game_replay.h"
#include "records/record_files.h"
#include "screens/game_over_layout.h"
#include "screens/game_over_screen.h"
#include "shared/app_state.h"
#include "support/display_fixture.h"
#include "support/frame_driver.h"
#include "support/pix_fixture.h"
#include "support/text_font_fixture.h"

namespace {

// FNTS.PIX whose digit cells (codes 48 to 57: row 1, columns 0 to 9) are
// filled with colours 1 to 10; every other cell is black.
std::string DigitFont() {
    return MakePix(
        176, 84, [](int x, int y) { return y >= 14 && y < 28 && x < 110 ? x / 11 + 1 : 0; },
        [](int i) {
            // Only the ten digit colours are used.
            return i >= 1 && i <= 10
                       ? static_cast<std::uint32_t>(i * 5 << 16 | (63 - i * 5) << 8 | 0x30)
                       : 0u;
        });
}

std::string Backdrop(std::uint32_t colour) {
    return MakePix(
        640, 480, [](int, int) { return 1; }, [colour](int i) { return i ? colour : 0u; });
}

// The colour each digit shows on this display.
std::map<std::uint16_t, char> DigitColours() {
    IDirectDrawSurface* font = nullptr;
    LoadPicture("FNTS.PIX", &font, nullptr);
    std::map<std::uint16_t, char> colours;
    for (int digit = 0; digit < 10 && font; ++digit)
        colours[ReadPixel(font, digit * 11 + 5, 20)] = char('0' + digit);
    ReleaseSurface(&font);
    return colours;
}

// The digits shown along the middle row of a column: runs of one colour,
// each digit as wide as two cells of the font.
std::string ShownNumber(int column) {
    const std::map<std::uint16_t, char> colours = DigitColours();
    const int y = GameOverNumberTop + 14 * GameOverDigitScale / 2;
    std::string digits;
    int x = GameOverColumns[column] - 80;
    while (x < GameOverColumns[column] + 80) {
        const std::uint16_t pixel = headless::VisiblePixel(x, y);
        int run = 0;
        while (x < GameOverColumns[column] + 80 && headless::VisiblePixel(x, y) == pixel)
            ++x, ++run;
        const auto digit = colours.find(pixel);
        if (digit != colours.end())
            digits += std::string(run / (11 * GameOverDigitScale), digit->second);
    }
    return digits;
}

struct EndCase {
    const char* what;
    bool english;
    std::int32_t score, levelIndex;
    const char* shownScore;
    const char* shownLevel;
    const char* shownBest;
    int place;
};

TEST(GameOverScreen, ShowsScoreLevelAndBestInThePlayersLanguage) {
    const EndCase cases[] = {
        {"German, below the best", false, 1234, 2, "001234", "003", "005000", 1},
        {"English, a new best", true, 9000, 0, "009000", "001", "009000", 0},
        {"seven digits", false, 1234567, 11, "1234567", "012", "1234567", 0},
    };
    for (const EndCase& c : cases) {
        HeadlessDisplay display;
        display.Workspace().WriteFile("FNTS.PIX", DigitFont());
        display.Workspace().WriteFile("GAMEOVER.PIX", Backdrop(0x200000));
        display.Workspace().WriteFile("EGAMEOVER.PIX", Backdrop(0x000020));
        KeepFinishedGame(5000, 7, {});
        EnglishTexts = c.english;
        SeedRandom(1);
        StartNewGame();
        PlayerState.score = c.score;
        LevelIndex = c.levelIndex;
        TapNow(VK_ESCAPE);
        RunFrame();
        ASSERT_EQ(ScreenHandler, &GameOverHandler) << c.what;
        IDirectDrawSurface* picture = nullptr;
        LoadPicture(c.english ? "EGAMEOVER.PIX" : "GAMEOVER.PIX", &picture, nullptr);
        EXPECT_EQ(headless::VisiblePixel(10, 10), ReadPixel(picture, 0, 0)) << c.what;
        ReleaseSurface(&picture);
        EXPECT_EQ(ShownNumber(0), c.shownScore) << c.what;
        EXPECT_EQ(ShownNumber(1), c.shownLevel) << c.what;
        EXPECT_EQ(ShownNumber(2), c.shownBest) << c.what;
        EXPECT_EQ(GameOverNumbers.place, c.place) << c.what;
        // Back after a switch of windows, the numbers are drawn again.
        ClearBackBuffer(0);
        PresentFrame();
        RestoreHandler();
        EXPECT_EQ(ShownNumber(0), c.shownScore) << c.what << ", restored";
        EXPECT_EQ(ShownNumber(2), c.shownBest) << c.what << ", restored";
        EXPECT_EQ(BestScore(), std::max<std::int32_t>(c.score, 5000)) << c.what;
        delete GameOverPicture;
        GameOverPicture = nullptr;
    }
}

// A game watched ends on the records' best: it is no new game, whatever
// its score, and it takes no place among the ten.
TEST(GameOverScreen, AWatchedGameShowsTheBestOfTheRecords) {
    struct Case {
        const char* what;
        std::int32_t recordedBest;  // 0: no records
        const char* shownBest;
    };
    const Case cases[] = {
        {"no records", 0, "000000"},
        {"a better game kept", 5000, "005000"},
        {"a worse game kept", 10, "000010"},
    };
    for (const Case& c : cases) {
        HeadlessDisplay display;
        display.Workspace().WriteFile("FNTS.PIX", DigitFont());
        display.Workspace().WriteFile("GAMEOVER.PIX", Backdrop(0x200000));
        display.Workspace().WriteFile("EGAMEOVER.PIX", Backdrop(0x000020));
        if (c.recordedBest) KeepFinishedGame(c.recordedBest, 2, {});
        GameJournal journal;
        AppendFrameKeys(&journal, 1u << 4);  // Escape in its first frame
        BeginReplay(journal, true);
        PlayerState.score = 1234;
        RunFrame();
        ASSERT_EQ(ScreenHandler, &GameOverHandler) << c.what;
        EXPECT_EQ(ShownNumber(0), "001234") << c.what;
        EXPECT_EQ(ShownNumber(2), c.shownBest) << c.what;
        EXPECT_EQ(GameOverNumbers.place, -1) << c.what;
        EXPECT_EQ(BestScore(), c.recordedBest) << c.what << ": nothing kept";
        delete GameOverPicture;
        GameOverPicture = nullptr;
    }
}

// The line is set in the text font, centred below the panel, as the
// table's own lines are.
TEST(GameOverScreen, SaysWhereTheGameRanksInThePlayersLanguage) {
    struct RankCase {
        bool english;
        int place;
        const char* text;
    };
    const RankCase cases[] = {
        {true, -1, ""},
        {false, -1, ""},
        {true, 0, "New best game!"},
        {false, 0, "Neuer Rekord!"},
        {true, 2, "Place 3 among the ten best games"},
        {false, 9, "Platz 10 der zehn besten Spiele"},
    };
    HeadlessDisplay display;
    display.Workspace().WriteFile("TEXTFONT.PIX", TestTextFont());
    for (const RankCase& c : cases) {
        EnglishTexts = c.english;
        GameOverNumbers.place = c.place;
        EXPECT_EQ(GameOverRankText(), c.text) << c.english << " " << c.place;
        ClearBackBuffer(0);
        DrawGameOverNumbers(BackBuffer);
        PresentFrame();
        const int y = GameOverRankTop + TestGlyphMiddle;
        EXPECT_EQ(ShownText(y, 0, 640), c.text) << c.english << " " << c.place;
        int first = 0, last = 639;
        while (first < 640 && TestGlyphCode(headless::VisiblePixel(first, y)) < 0) ++first;
        while (last > first && TestGlyphCode(headless::VisiblePixel(last, y)) < 0) --last;
        if (*c.text) {
            EXPECT_LE(std::abs(first + last + 1 - 2 * GameOverColumns[1]), 1)
                << c.text << ": centred";
        }
    }
}

// A game that does not make the ten says nothing about its rank.
TEST(GameOverScreen, AGameOutsideTheTenGetsNoPlace) {
    HeadlessDisplay display;
    for (int i = 0; i < 10; ++i) KeepFinishedGame(5000, 3, {});
    SeedRandom(1);
    StartNewGame();
    PlayerState.score = 4999;
    TapNow(VK_ESCAPE);
    RunFrame();
    ASSERT_EQ(ScreenHandler, &GameOverHandler);
    EXPECT_EQ(GameOverNumbers.place, -1);
    EXPECT_EQ(GameOverRankText(), "");
    delete GameOverPicture;
    GameOverPicture = nullptr;
}

// A game that could not be kept (no records directory can be made) is
// said so under the numbers, in the player's language; a kept game is not.
TEST(GameOverScreen, SaysWhenTheGameCouldNotBeSaved) {
    struct Case {
        const char* what;
        bool english, blocked;
        const char* notice;
    };
    const Case cases[] = {
        {"kept", true, false, ""},
        {"English, not kept", true, true, "This game could not be saved."},
        {"German, not kept", false, true, "Dieses Spiel konnte nicht gespeichert werden."},
    };
    for (const Case& c : cases) {
        HeadlessDisplay display;
        display.Workspace().WriteFile("TEXTFONT.PIX", TestTextFont());
        display.Workspace().WriteFile("GAMEOVER.PIX", Backdrop(0x200000));
        display.Workspace().WriteFile("EGAMEOVER.PIX", Backdrop(0x000020));
        if (c.blocked) display.Workspace().WriteFile("share/quillory", "a file, not a directory");
        EnglishTexts = c.english;
        SeedRandom(1);
        StartNewGame();
        TapNow(VK_ESCAPE);
        testing::internal::CaptureStderr();
        RunFrame();
        testing::internal::GetCapturedStderr();
        ASSERT_EQ(ScreenHandler, &GameOverHandler) << c.what;
        EXPECT_STREQ(GameOverNoticeText(), c.notice) << c.what;
        EXPECT_EQ(ShownText(GameOverNoticeTop + TestGlyphMiddle, 0, 640), c.notice) << c.what;
        delete GameOverPicture;
        GameOverPicture = nullptr;
    }
}

}  // namespace
