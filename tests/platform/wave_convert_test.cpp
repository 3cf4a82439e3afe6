// Effects converted to 16-bit at the mixer's rate: lengths, channels,
// and rates that make nothing or too much.
#include <gtest/gtest.h>

#include <vector>

#include "platform/audio_backend.h"
#include "platform/mixer.h"
#include "support/pcm_format.h"

namespace {

struct ConvertCase {
    const char* name;
    std::uint32_t rate;
    std::uint16_t bits;
    std::uint16_t channels;
    std::size_t frames;
    bool converts;
};

class WaveConversion : public testing::TestWithParam<ConvertCase> {};

TEST_P(WaveConversion, GivesWholeFramesAtTheMixRateOrNothing) {
    const ConvertCase& c = GetParam();
    const WAVEFORMATEX format = PcmFormat(c.channels, c.rate, c.bits);
    std::vector<std::uint8_t> data(c.frames * format.nBlockAlign, 0x40);
    std::vector<std::int16_t> out = {1, 2, 3};
    EXPECT_EQ(ConvertWave(format, data.data(), data.size(), c.channels, &out), c.converts);
    if (!c.converts) {
        EXPECT_TRUE(out.empty());
        return;
    }
    const double expected = static_cast<double>(c.frames) * MixRate / c.rate;
    // As many channels as the source, and no room kept beyond the samples.
    EXPECT_EQ(out.size() % c.channels, 0u);
    EXPECT_EQ(out.capacity(), out.size());
    EXPECT_NEAR(static_cast<double>(out.size() / c.channels), expected, expected / 100 + 64);
}

INSTANTIATE_TEST_SUITE_P(
    Rates, WaveConversion,
    testing::Values(ConvertCase{"SameFormat", 44100, 16, 2, 1000, true},
                    ConvertCase{"Mono8Bit11025", 11025, 8, 1, 11025, true},
                    ConvertCase{"OneSecondAt100Hz", 100, 16, 1, 100, true},
                    ConvertCase{"StereoAt200000Hz", 200000, 16, 2, 100000, true},
                    // Fewer than one frame once converted.
                    ConvertCase{"OneFrameAt109636Hz", 109636, 16, 1, 1, false},
                    ConvertCase{"NoWholeFrame", 44100, 16, 2, 0, false},
                    // More than the budget of a converted effect, refused before converting.
                    ConvertCase{"FiveMinutesAt100Hz", 100, 8, 1, 30000, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
