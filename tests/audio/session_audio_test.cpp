// Whole runs from WinMain on the headless backend: what the player hears.
#include <filesystem>

#include "app/entry.h"
#include "audio_fixtures.h"
#include "audio_test.h"

namespace {

// Runs the program with the built data set linked into the workspace and checks captured sound,
// globals and boxes after WinMain has returned.
class SessionAudio : public AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        // Skipping returns from SetUp, so nothing is linked and the test body does not run.
        if (!std::filesystem::exists(QUILLORY_BUILD_DIR "/data/ONLY.ONE")) {
            GTEST_SKIP() << "the data set is not built yet";
        }
        workspace.LinkDataSet();
    }

    void RunFor(DWORD ms) {
        // The close is arranged beforehand, because WinMain returns only once the run is over.
        headless::CloseWindow(ms);
        EXPECT_EQ(WinMain(nullptr, nullptr, nullptr, SW_SHOWDEFAULT), 0);
    }
};

TEST_F(SessionAudio, StartUpPlaysTheTitleMusicAndShutDownClosesTheDevice) {
    RunFor(3000);
    // Asking for 2900 of 3000 ms leaves some room at the end.
    EXPECT_GE(CapturedFrames(), FramesIn(2900));
    EXPECT_GT(CapturedLevel(0, FramesIn(1000)), 500.0);
    EXPECT_GT(CapturedLevel(FramesIn(2000), FramesIn(2900)), 500.0);
    EXPECT_FALSE(headless::AudioDeviceOpen());
    EXPECT_EQ(CurrentModule, nullptr);
    EXPECT_EQ(DirectSoundObject, nullptr);
    EXPECT_TRUE(headless::MessageBoxes().empty());
}

TEST_F(SessionAudio, StoredMusicOffStartsSilent) {
    workspace.WriteFile("config/Ostrevane/Quillory/Options", "1 0 0 0");
    RunFor(2000);
    EXPECT_GE(CapturedFrames(), FramesIn(1900));
    EXPECT_EQ(CapturedLevel(0, FramesIn(1900)), 0.0);
}

TEST_F(SessionAudio, WithoutAnAudioDeviceTheProgramRunsSilently) {
    headless::Config config;
    config.audioDevice = false;
    Start(config);
    RunFor(2000);
    EXPECT_TRUE(headless::CapturedAudio().empty());
    EXPECT_TRUE(headless::MessageBoxes().empty());
    // The clock reaches the closing time even with no device.
    EXPECT_EQ(headless::Now(), 2000u);
}

}  // namespace
