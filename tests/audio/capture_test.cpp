// The headless capture: what the mixer produced on the virtual clock.
#include "audio_fixtures.h"
#include "audio_test.h"

namespace {

// Advances the virtual clock in chosen steps and checks how many stereo frames the capture holds,
// with the effects' init and release calls opening and closing the device around it.
class Capture : public AudioTest {};

TEST_F(Capture, FollowsTheClockToTheSample) {
    workspace.WriteFile("CLICK.WAV", AsString(ConstantWave(1000, 100)));
    ASSERT_TRUE(InitSoundEffects());
    // Rounding each step down by itself would give 44 + 132 + 308 + 441 + 44100 = 45025, one frame
    // short.
    for (DWORD step : {1u, 3u, 7u, 10u, 1000u}) Listen(step);
    // 1021 ms at 44100 Hz, counted from the clock's start, never rounded twice.
    EXPECT_EQ(CapturedFrames(), 45026u);
}

TEST_F(Capture, LongRunsKeepTheMostRecentMinutes) {
    workspace.WriteFile("CLICK.WAV", AsString(ConstantWave(1000, 44100)));
    ASSERT_TRUE(InitSoundEffects());
    Listen(200 * 1000);
    PlayClickSound();
    Listen(100);
    // 200 s would be 8820000 frames, so staying under 7938000 means old sound was dropped.
    const std::size_t frames = CapturedFrames();
    EXPECT_GE(frames, 120u * 44100);
    EXPECT_LE(frames, 180u * 44100);
    EXPECT_EQ(headless::CapturedAudio().back(), 1000);
    EXPECT_EQ(CapturedLevel(frames - FramesIn(100), frames), 1000.0);
}

TEST_F(Capture, NothingIsCapturedWhileTheDeviceIsClosed) {
    Listen(100);
    EXPECT_TRUE(headless::CapturedAudio().empty());
    ASSERT_TRUE(InitSoundEffects());
    Listen(100);
    EXPECT_EQ(CapturedFrames(), FramesIn(100));
    ReleaseSoundEffects();
    Listen(100);
    EXPECT_EQ(CapturedFrames(), FramesIn(100));
}

}  // namespace
