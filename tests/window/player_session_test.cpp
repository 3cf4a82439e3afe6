// A whole session as a player meets it: the real program in a window of
// its own X server, real key presses, its screendumps read back and its
// mixed sound output measured.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "disk_audio.h"
#include "screen_checks.h"
#include "support/temp_workspace.h"
#include "x_session.h"

namespace fs = std::filesystem;

namespace {

constexpr double kMusicRms = 1000;  // the modules play well above this
constexpr double kSilenceRms = 50;  // music off and nothing else sounding

// Silence, as opposed to no output at all (-1).
bool IsSilence(double rms) { return rms >= 0 && rms < kSilenceRms; }

// The checks tell every screen of the session from the others.
TEST(ScreenChecks, TellTheScreensApart) {
    std::string error;
    const ReferencePictures& p = Pictures(&error);
    ASSERT_EQ(error, "");
    const std::pair<const Screen*, const char*> screens[] = {
        {&p.title, "title"},  {&p.menu1, "menu 1"}, {&p.menu2, "menu 2"},
        {&p.menu3, "menu 3"}, {&p.start, "start"},  {&p.gameOver, "game over"}};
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

    // Starts the game and waits for its window and title picture.
    void StartAtTheTitle() {
        StartGame();
        ASSERT_TRUE(game_->Started());
        ASSERT_TRUE(game_->WaitForWindow(20000)) << "no window titled \"Quillory - Shareware\"";
        ASSERT_EQ(ScreenShows(Shows(pictures_->title, "title picture")), "");
    }

    // From the title through the menu and the start picture into play.
    void EnterPlay() {
        game_->PressKey("Return");
        ASSERT_EQ(ScreenShows(Shows(pictures_->menu1, "menu, first item")), "");
        game_->PressKey("Return");
        ASSERT_EQ(ScreenShows(Shows(pictures_->start, "start picture")), "");
        game_->PressKey("Return");
        ASSERT_EQ(ScreenShows(ShowsPlay(pictures_->info)), "");
    }

    // F11 until this session's next screendump passes the check.
    std::string ScreenShows(const ScreenCheck& check) {
        return ::ScreenShows(*game_, workspace_->Path(), &dumps_, check);
    }

    // The loudness of what is played over the next stretch of time.
    double SoundLevel(int ms) {
        const long begin = FileSize(audioFile_);
        SleepMs(ms);
        return RmsBetween(audioFile_, begin, FileSize(audioFile_));
    }

    // Whether the output falls silent within the time (a busy machine may
    // take a moment to handle the key).
    bool FallsSilent(int timeoutMs) {
        for (int waited = 0; waited < timeoutMs; waited += 200)
            if (IsSilence(SoundLevel(200))) return true;
        return false;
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
    ASSERT_NO_FATAL_FAILURE(StartAtTheTitle());
    EXPECT_GT(SoundLevel(1500), kMusicRms) << "title music";
    ASSERT_NO_FATAL_FAILURE(EnterPlay());

    SleepMs(1000);  // the start sound has ended
    EXPECT_GT(SoundLevel(1500), kMusicRms) << "game music";
    game_->PressKey("F8");
    EXPECT_TRUE(FallsSilent(5000)) << "F8 turns the music off";
    const double quiet = SoundLevel(1200);
    EXPECT_TRUE(IsSilence(quiet)) << "the music stays off; level " << quiet;
    game_->PressKey("F8");

    // Straight down from the start on the top edge: a line into the free field.
    // Every run seeds its monsters afresh, so one may hit the line before the
    // screen is read (which ends the line with a life); then draw again.
    std::string line;
    for (int attempt = 0; attempt < 3; ++attempt) {
        game_->PressKey("Down", 700);
        line = ScreenShows(ShowsPlay(p.info, 15));
        if (line.empty()) break;
    }
    ASSERT_EQ(line, "");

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

    // The music switches were stored in the configuration directory, the
    // game that ended in the records of the data directory and its journal
    // in the state directory; the directory
    // the game started in got its screendumps and nothing else.
    bool optionsStored = false;
    for (const auto& entry : fs::recursive_directory_iterator(workspace_->ConfigDir()))
        optionsStored = optionsStored || entry.is_regular_file();
    EXPECT_TRUE(optionsStored) << "no options under " << workspace_->ConfigDir();
    EXPECT_TRUE(fs::is_regular_file(workspace_->DataHome() + "/quillory/records")) << "no records";
    EXPECT_TRUE(fs::is_regular_file(workspace_->StateDir() + "/quillory/last.qrec"))
        << "no journal";
    for (const auto& entry : fs::directory_iterator(workspace_->Path())) {
        const std::string name = entry.path().filename().string();
        const bool dump =
            name.size() == 12 && name.rfind("ZBDMP", 0) == 0 && name.substr(8) == ".BMP";
        const bool archive = name.size() > 4 && name.substr(name.size() - 4) == ".ONE";
        const bool ours = name == "config" || name == "share" || name == "state" ||
                          name == "mixed.raw" || archive;
        EXPECT_TRUE(dump || ours) << "unexpected file " << name;
    }
}

// Another X client destroys the window during a game: the program ends as
// on a close of the window (X's errors about the vanished window once ended
// it with a crash) and keeps the game, its journal and its line.
TEST_F(PlayerSessionTest, AWindowDestroyedFromOutsideEndsLikeAClose) {
    ASSERT_NO_FATAL_FAILURE(StartAtTheTitle());
    ASSERT_NO_FATAL_FAILURE(EnterPlay());
    ASSERT_TRUE(game_->DestroyWindowFromOutside());
    EXPECT_EQ(game_->WaitForExit(15000), 0);
    EXPECT_TRUE(fs::is_regular_file(workspace_->StateDir() + "/quillory/last.qrec"))
        << "no journal";
    EXPECT_TRUE(fs::is_regular_file(workspace_->DataHome() + "/quillory/records")) << "no records";
}

}  // namespace
