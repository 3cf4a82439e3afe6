// The real SDL audio thread mixing the game's music and effects while the
// game thread switches the music, triggers effects and refills one, all
// through the device lock. Runs on SDL's disk driver, whose output the test reads
// back; the ThreadSanitizer stage of the checks runs it to watch the locking.
#include <gtest/gtest.h>

#include <SDL.h>
#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "audio/music.h"
#include "audio/sound_effects.h"
#include "disk_audio.h"
#include "shared/options_state.h"
#include "support/temp_workspace.h"

namespace {

long FileSize(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 ? static_cast<long>(info.st_size) : 0;
}

// The device thread writes at its own pace: waits until the output reaches
// `size` bytes, with a bound far above what it needs.
bool WaitForOutput(const std::string& path, long size) {
    for (int i = 0; i < 4000 && FileSize(path) < size; ++i) SDL_Delay(5);
    return FileSize(path) >= size;
}

class AudioThread : public ::testing::Test {
protected:
    void SetUp() override {
        workspace.LinkDataSet();
        output = workspace.Path() + "/mixed.raw";
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
        MusicOff = 0;
        SoundEffectsOff = 0;
        StartMusicSystem();
        ASSERT_TRUE(InitSoundEffects());
    }

    void TearDown() override {
        StopMusic();
        ReleaseSoundEffects();
        CloseMusicSystem();
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        unsetenv("SDL_DISKAUDIOFILE");
    }

    TempWorkspace workspace;
    std::string output;
};

TEST_F(AudioThread, MixesWhileTheGameSwitchesMusicAndTriggersEffects) {
    for (int round = 0; round < 40; ++round) {
        if (round % 10 == 0) (round % 20 == 0 ? PlayTitleMusic : PlayGameMusic)();
        PlayClickSound();
        PlayFilledSound();
        PlayGoSound();
        PlayDeadSound();
        PlayLifeSound();
        SDL_Delay(3);
    }
    const long heard = FileSize(output);
    ASSERT_TRUE(WaitForOutput(output, heard + 32768));
    EXPECT_GT(RmsBetween(output, heard, heard + 32768), 500.0);

    StopMusic();
    ReleaseSoundEffects();
    // What the device had mixed before the stop may still be on its way.
    const long quiet = FileSize(output) + 16384;
    ASSERT_TRUE(WaitForOutput(output, quiet + 16384));
    EXPECT_EQ(RmsBetween(output, quiet, quiet + 16384), 0.0);
}

TEST_F(AudioThread, RefillsAnEffectWhileTheDeviceMixesIt) {
    // The game writes the buffer's bytes between Lock and Unlock while the
    // device thread may be mixing that effect: it must not read them then.
    ASSERT_NE(ClickBuffer, nullptr);
    ASSERT_EQ(ClickBuffer->Play(0, 0, DSBPLAY_LOOPING), DSResult::Ok);
    for (int round = 0; round < 40; ++round) {
        void* region = nullptr;
        DWORD length = 0;
        ASSERT_EQ(ClickBuffer->Lock(0, 4000, &region, &length, nullptr, nullptr, 0), DSResult::Ok);
        // Through the library's memset, which ThreadSanitizer watches.
        std::memset(region, 0x40 + round, length);
        ASSERT_EQ(ClickBuffer->Unlock(region, length, nullptr, 0), DSResult::Ok);
        ASSERT_EQ(ClickBuffer->Play(0, 0, DSBPLAY_LOOPING), DSResult::Ok);
        SDL_Delay(3);
    }
    const long heard = FileSize(output);
    ASSERT_TRUE(WaitForOutput(output, heard + 32768));
    EXPECT_GT(RmsBetween(output, heard, heard + 32768), 500.0);
}

}  // namespace
