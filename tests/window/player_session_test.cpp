// A whole session as a player meets it: the real program in a window of
// its own X server, real key presses, its screendumps read back and its
// mixed sound output measured.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "disk_audio.h"
#include "screen_dump.h"
#include "support/temp_workspace.h"
#include "x_session.h"

namespace {

constexpr double kMusicRms = 1000;   // the modules play well above this
constexpr double kSilenceRms = 50;   // music off and nothing else sounding
constexpr double kPictureMatch = 0.98;
constexpr int kScreenTimeoutMs = 15000;
constexpr long kDumpBytes = 54 + DumpWidth * DumpHeight * 2;

// What is wrong with a screen; empty when it shows what it should.
using ScreenCheck = std::function<std::string(const Screen&)>;

ScreenCheck Shows(const Screen& picture, const char* name) {
    return [&picture, name](const Screen& shown) {
        const double share = MatchShare(shown, picture);
        return share >= kPictureMatch ? std::string()
                                      : std::string(name) + " matches in " + std::to_string(share * 100) + " % of the pixels";
    };
}

ScreenCheck ShowsPlay(const Screen& info, int minTrail = 0) {
    return [&info, minTrail](const Screen& shown) {
        const double frame = BlueFrameShare(shown), strip = StatusStripShare(shown, info);
        const int trail = TrailPixels(shown);
        if (frame >= 0.95 && strip >= 0.98 && trail >= minTrail) return std::string();
        return "blue frame " + std::to_string(frame * 100) + " %, status strip " + std::to_string(strip * 100) +
               " %, line " + std::to_string(trail) + " pixels";
    };
}

// The pictures, decoded once; before any workspace of a test exists.
const ReferencePictures& Pictures(std::string* error) {
    static std::string loadError;
    static ReferencePictures pictures;
    static const bool loaded = LoadReferencePictures(&pictures, &loadError);
    *error = loaded ? "" : loadError;
    return pictures;
}

// The checks tell every screen of the session from the others.
TEST(ScreenChecks, TellTheScreensApart) {
    std::string error;
    const ReferencePictures& p = Pictures(&error);
    ASSERT_EQ(error, "");
    const std::pair<const Screen*, const char*> screens[] = {
        {&p.title, "title"}, {&p.menu1, "menu 1"}, {&p.menu2, "menu 2"},
        {&p.menu3, "menu 3"}, {&p.start, "start"}, {&p.gameOver, "game over"}};
    for (const auto& [a, aName] : screens) {
        EXPECT_NE(ShowsPlay(p.info)(*a), "") << aName << " passes as play";
        for (const auto& [b, bName] : screens) {
            if (a != b) {
                EXPECT_NE(Shows(*b, bName)(*a), "") << aName << " passes as " << bName;
            }
        }
    }
}

class PlayerSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        pictures_ = &Pictures(&error);
        ASSERT_EQ(error, "");
        ASSERT_TRUE(IsExecutable("/usr/bin/Xvfb") && IsExecutable("/usr/bin/xdotool"))
            << "Xvfb and xdotool are needed (scripts/setup.sh installs them)";
        workspace_ = std::make_unique<TempWorkspace>();
        workspace_->LinkDataSet();
        server_ = std::make_unique<XServer>();
        ASSERT_FALSE(server_->Name().empty()) << "Xvfb did not start";
    }

    void StartGame() {
        audioFile_ = workspace_->Path() + "/mixed.raw";
        game_ = std::make_unique<GameProcess>(
            *server_, std::string(QUILLORY_BUILD_DIR) + "/quillory", workspace_->Path(),
            std::vector<std::string>{"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + audioFile_});
    }

    // Presses F11 until a screendump passes the check; the last problem otherwise.
    std::string ScreenShows(const ScreenCheck& check) {
        std::string problem = "no screendump";
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kScreenTimeoutMs);
        while (std::chrono::steady_clock::now() < deadline) {
            char name[32];
            std::snprintf(name, sizeof name, "/ZBDMP%03d.BMP", dumps_);
            const std::string path = workspace_->Path() + name;
            game_->PressKey("F11");
            if (!WaitForFile(path, kDumpBytes, 5000)) return problem;
            ++dumps_;
            Screen shown;
            if (!ReadBmpDump(path, &shown, &problem)) return problem;
            problem = check(shown);
            if (problem.empty()) return problem;
            SleepMs(250);
        }
        return problem;
    }

    // The loudness of what is played over the next stretch of time.
    double SoundLevel(int ms) {
        const long begin = FileSize(audioFile_);
        SleepMs(ms);
        return RmsBetween(audioFile_, begin, FileSize(audioFile_));
    }

    const ReferencePictures* pictures_ = nullptr;
    std::unique_ptr<TempWorkspace> workspace_;
    std::unique_ptr<XServer> server_;
    std::unique_ptr<GameProcess> game_;
    std::string audioFile_;
    int dumps_ = 0;
};

TEST_F(PlayerSessionTest, FromTheTitleThroughAGameToQuit) {
    const ReferencePictures& p = *pictures_;
    StartGame();
    ASSERT_TRUE(game_->Started());
    ASSERT_TRUE(game_->WaitForWindow(20000)) << "no window titled \"Quillory - Shareware\"";

    ASSERT_EQ(ScreenShows(Shows(p.title, "title picture")), "");
    EXPECT_GT(SoundLevel(1500), kMusicRms) << "title music";

    game_->PressKey("Return");
    ASSERT_EQ(ScreenShows(Shows(p.menu1, "menu, first item")), "");
    game_->PressKey("Return");
    ASSERT_EQ(ScreenShows(Shows(p.start, "start picture")), "");
    game_->PressKey("Return");
    ASSERT_EQ(ScreenShows(ShowsPlay(p.info)), "");

    SleepMs(1000);  // the start sound has ended
    EXPECT_GT(SoundLevel(1500), kMusicRms) << "game music";
    game_->PressKey("F8");
    SleepMs(300);
    EXPECT_LT(SoundLevel(1200), kSilenceRms) << "F8 turns the music off";
    game_->PressKey("F8");

    // Straight down from the start on the top edge: a line into the free field.
    game_->PressKey("Down", 700);
    ASSERT_EQ(ScreenShows(ShowsPlay(p.info, 15)), "");

    game_->PressKey("Escape");
    ASSERT_EQ(ScreenShows(Shows(p.gameOver, "game-over picture")), "");
    game_->PressKey("Escape");
    ASSERT_EQ(ScreenShows(Shows(p.title, "title picture")), "");
    game_->PressKey("Return");
    ASSERT_EQ(ScreenShows(Shows(p.menu1, "menu, first item")), "");
    game_->PressKey("Down");
    ASSERT_EQ(ScreenShows(Shows(p.menu2, "menu, second item")), "");
    game_->PressKey("Down");
    ASSERT_EQ(ScreenShows(Shows(p.menu3, "menu, last item")), "");
    game_->PressKey("Return");
    EXPECT_EQ(game_->WaitForExit(15000), 0);
}

}  // namespace
