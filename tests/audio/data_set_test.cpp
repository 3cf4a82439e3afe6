// The built data set: its six effects and both modules load and sound.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "audio_fixtures.h"
#include "audio_test.h"
#include "platform/module_player.h"

namespace {

// Copies the two built archives into the test's workspace and then drives the same loading and
// playing calls as the other audio tests, but on real content. Levels are therefore checked
// against loose lower bounds, not exact samples. Without the archives the tests are skipped.
const std::string kDataDir = QUILLORY_BUILD_DIR "/data";

class DataSet : public AudioTest {
protected:
    void SetUp() override {
        // Must come first: GTEST_SKIP returns from SetUp at once, and TearDown still runs after a
        // skip.
        AudioTest::SetUp();
        for (const char* archive : {"ONLY.ONE", "AUDIO.ONE"}) {
            const std::string from = kDataDir + "/" + archive;
            if (!std::filesystem::exists(from)) GTEST_SKIP() << "the data set is not built yet";
            std::ifstream in(from, std::ios::binary);
            std::ostringstream bytes;
            bytes << in.rdbuf();
            workspace.WriteFile(archive, bytes.str());
        }
    }
};

TEST_F(DataSet, TheSixEffectsAreWavesTheDeviceTakes) {
    for (const char* name :
         {"CLICK.WAV", "MONSTER.WAV", "GEFUELLT.WAV", "LOS.WAV", "TOT.WAV", "LEBEN.WAV"}) {
        WaveInfo info;
        std::uint8_t* block = ReadWholeFile(name, &info);
        ASSERT_NE(block, nullptr) << name;
        EXPECT_GT(info.dataSize, 1000u) << name;
        EXPECT_TRUE(IsPlayableFormat(ReadWaveFormat(info))) << name;
        // The caller owns the block, so it is freed once the checks on info are done.
        delete[] block;
    }
    EXPECT_TRUE(headless::MessageBoxes().empty());
}

TEST_F(DataSet, EveryTriggerSounds) {
    ASSERT_TRUE(InitSoundEffects());
    // The loop below has no trigger for this sixth effect, so only its loading is checked.
    EXPECT_NE(MonsterBuffer, nullptr);
    for (void (*trigger)() :
         {PlayClickSound, PlayFilledSound, PlayGoSound, PlayDeadSound, PlayLifeSound}) {
        headless::ClearCapturedAudio();
        trigger();
        Listen(100);
        EXPECT_GT(CapturedLevel(0, FramesIn(100)), 300.0);
        Listen(5000);  // let it end before the next one
    }
}

TEST_F(DataSet, BothModulesHaveFourChannelsAndAMinuteBeforeTheyLoop) {
    StartMusicSystem();
    for (void (*play)() : {PlayTitleMusic, PlayGameMusic}) {
        play();
        ASSERT_NE(CurrentModule, nullptr);
        EXPECT_EQ(CurrentModule->nTracks, 4);
        EXPECT_GE(CurrentModule->nDurationMs, 60000u);
        // Clears the previous tune's sound, so the level measured is this module's alone.
        headless::ClearCapturedAudio();
        Listen(3000);
        EXPECT_GT(CapturedLevel(0, FramesIn(3000)), 500.0);
    }
    EXPECT_TRUE(headless::MessageBoxes().empty());
}

}  // namespace
