// The mixer's output stage: loud sums are limited below full scale without
// wrapping, quiet ones pass unchanged.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <vector>

#include "platform/mixer.h"

namespace {

// Feeds the mixer signals whose true sum is known at each sample and compares the rendered block
// with it. The fixture lends the mixer pointers to its own voices and a music callback, and Mix
// renders one block for the checks. The music level and the callback outlive a test, so TearDown
// unhooks the voices and the music.
constexpr int kFrames = 4410;
constexpr std::int16_t kFull = 32767;

// Music: a square wave of the given level, the same in both ears.
std::int16_t musicLevel = 0;
bool SquareMusic(std::int16_t* out, int frames) {
    for (int i = 0; i < frames; ++i) {
        // The sign flips every 50 frames: 0 to 49 positive, 50 to 99 negative. Each call begins at
        // the positive half, so the tests can work out the phase from the output index.
        const std::int16_t value = (i / 50) % 2 == 0 ? musicLevel : std::int16_t(-musicLevel);
        out[2 * i] = value;
        out[2 * i + 1] = value;
    }
    return true;
}

class Mixer : public testing::Test {
protected:
    void TearDown() override {
        StopEffects();
        MixerSetMusic(nullptr);
    }

    void StopEffects() {
        // The mixer was handed the addresses of these elements, so they are taken out before clear
        // destroys them.
        for (MixerVoice& voice : voices) MixerRemoveVoice(&voice);
        voices.clear();
    }

    // count effects, each a constant of the given value on both channels.
    void PlayEffects(int count, std::int16_t value) {
        StopEffects();
        // Sized before the first MixerAddVoice: growing the vector later could move the voices and
        // leave the mixer with stale pointers.
        voices.resize(static_cast<std::size_t>(count));
        for (MixerVoice& voice : voices) {
            voice.Own(std::vector<std::int16_t>(2 * kFrames, value), MixChannels);
            voice.playing = true;
            MixerAddVoice(&voice);
        }
    }

    std::vector<std::int16_t> Mix() {
        std::vector<std::int16_t> out(2 * kFrames);
        MixAudio(out.data(), kFrames);
        return out;
    }

    std::vector<MixerVoice> voices;
};

struct WorstCase {
    const char* name;
    std::int16_t music;
    int effects;
    std::int16_t effectValue;
};

std::ostream& operator<<(std::ostream& out, const WorstCase& loud) { return out << loud.name; }

class LoudMix : public Mixer, public testing::WithParamInterface<WorstCase> {};

TEST_P(LoudMix, StaysBelowFullScaleWithoutWrapping) {
    const WorstCase& loud = GetParam();
    musicLevel = loud.music;
    MixerSetMusic(SquareMusic);
    PlayEffects(loud.effects, loud.effectValue);
    const std::vector<std::int16_t> out = Mix();
    // The effects outweigh the music in each case, so the sum has their sign even against it:
    // -8000 + 2 * 32767 = 57534.
    const int sign = loud.effectValue > 0 ? 1 : -1;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const std::int16_t music = (i / 2 / 50) % 2 == 0 ? loud.music : std::int16_t(-loud.music);
        // Computed in long, as the sum leaves the 16-bit range: 32767 + 6 * -32768 = -163841.
        const long sum = long{music} + long{loud.effects} * loud.effectValue;
        ASSERT_LT(std::abs(out[i]), kFull) << "sample " << i;
        ASSERT_GE(out[i] * sign, 0) << "sample " << i << " wrapped";
        // What would have clipped is still loud.
        if (sum * sign > 32767) {
            ASSERT_GT(std::abs(out[i]), 24000) << "sample " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(WorstCases, LoudMix,
                         testing::Values(WorstCase{"FullMusicAndSixFullEffects", kFull, 6, kFull},
                                         WorstCase{"FullMusicAndSixFullNegativeEffects", kFull, 6,
                                                   -32768},
                                         WorstCase{"QuietMusicAndTwoFullEffects", 8000, 2, kFull},
                                         WorstCase{"NoMusicAndOneFullEffect", 0, 1, -32768}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Mixer, LouderSumsGiveLouderOutput) {
    std::int16_t last = 0;
    for (int effects = 1; effects <= 6; ++effects) {
        PlayEffects(effects, 20000);
        // The effects are constant, so one sample will do. The sums run from 20000 to 120000, and
        // a plain clip would give 32767 again from the third effect on.
        const std::int16_t now = Mix()[0];
        EXPECT_GT(now, last) << effects << " effects";
        last = now;
    }
}

TEST_F(Mixer, QuietSoundPassesUnchanged) {
    // The music alone peaks near half of full scale; with an effect
    // on top it must not be touched either.
    musicLevel = 12000;
    MixerSetMusic(SquareMusic);
    PlayEffects(1, 6000);
    const std::vector<std::int16_t> out = Mix();
    for (std::size_t i = 0; i < out.size(); ++i) {
        const int music = (i / 2 / 50) % 2 == 0 ? 12000 : -12000;
        // The sums are 18000 in the positive half and -6000 in the negative one.
        ASSERT_EQ(out[i], music + 6000) << "sample " << i;
    }
}

}  // namespace
