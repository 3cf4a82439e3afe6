// The synthesised effects are well-formed, moderate, click-free WAV files
// with the shapes the game's events call for.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "byte_reading.h"
#include "sound_set.h"

namespace {

// The format fields stay 0 until a "fmt " chunk is read, and the two flags tell a missing chunk
// from one with odd contents.
struct Wave {
    int format = 0, channels = 0, rate = 0, bits = 0, blockAlign = 0;
    std::uint32_t byteRate = 0;
    bool hasFormat = false, hasData = false;
    std::vector<double> samples;  // -1..1
};

// Walks the RIFF chunks; any fault in the layout fails the calling test.
Wave ReadWave(const Bytes& file) {
    Wave wave;
    EXPECT_EQ(ReadTag(file, 0), "RIFF");
    // The RIFF length leaves out the tag and the length field themselves, 8 bytes together.
    EXPECT_EQ(ReadLe(file, 4, 4), file.size() - 8);
    EXPECT_EQ(ReadTag(file, 8), "WAVE");
    std::size_t at = 12;
    while (at + 8 <= file.size()) {
        const std::string id = ReadTag(file, at);
        const std::uint32_t length = ReadLe(file, at + 4, 4);
        const std::size_t body = at + 8;
        EXPECT_LE(body + length, file.size()) << id << " runs past the end";
        // EXPECT_LE only records the failure and goes on, so the walk must stop here before it
        // reads samples outside the file.
        if (body + length > file.size()) break;
        if (id == "fmt ") {
            EXPECT_EQ(length, 16u);
            wave.hasFormat = true;
            wave.format = ReadLe(file, body, 2);
            wave.channels = ReadLe(file, body + 2, 2);
            wave.rate = ReadLe(file, body + 4, 4);
            wave.byteRate = ReadLe(file, body + 8, 4);
            wave.blockAlign = ReadLe(file, body + 12, 2);
            wave.bits = ReadLe(file, body + 14, 2);
        } else if (id == "data") {
            wave.hasData = true;
            // The sample width comes from the "fmt " chunk, so that chunk has to stand before
            // "data".
            const int step = wave.bits == 8 ? 1 : 2;
            // 8-bit samples are unsigned with silence at 128, 16-bit ones signed with silence at
            // 0; both are scaled to -1..1. An odd byte at the end of 16-bit data is left out.
            for (std::size_t i = body; i + step <= body + length; i += step)
                wave.samples.push_back(step == 1 ? (file[i] - 128) / 128.0
                                                 : static_cast<std::int16_t>(ReadLe(file, i, 2)) /
                                                       32768.0);
        }
        // Chunks start at even offsets, and the padding byte is not part of the length: a 5-byte
        // body moves on by 6.
        at = body + length + (length & 1);
    }
    EXPECT_EQ(at, file.size()) << "bytes left after the last chunk";
    return wave;
}

// Zero crossings per second over a stretch, a rough measure of pitch.
double CrossingRate(const std::vector<double>& s, std::size_t from, std::size_t to, int rate) {
    // A plain tone crosses zero twice in each period, so 440 Hz gives about 880. A sample of
    // exactly 0 counts as positive.
    int crossings = 0;
    for (std::size_t i = from + 1; i < to; ++i)
        if ((s[i - 1] < 0.0) != (s[i] < 0.0)) ++crossings;
    return crossings * static_cast<double>(rate) / static_cast<double>(to - from);
}

// The order matters: the first test compares it entry by entry with the generated list.
const char* const EffectNames[] = {"CLICK.WAV", "MONSTER.WAV", "GEFUELLT.WAV",
                                   "LOS.WAV",   "TOT.WAV",     "LEBEN.WAV"};

}  // namespace

TEST(SoundEffects, AreTheSixFilesInTheGamesOrder) {
    const std::vector<NamedFile> effects = MakeSoundEffects();
    ASSERT_EQ(effects.size(), 6u);
    for (std::size_t i = 0; i < effects.size(); ++i) EXPECT_EQ(effects[i].first, EffectNames[i]);
}

TEST(SoundEffects, AreMonoPcmWaveFilesOfSaneLength) {
    for (const NamedFile& effect : MakeSoundEffects()) {
        SCOPED_TRACE(effect.first);
        const Wave wave = ReadWave(effect.second);
        ASSERT_TRUE(wave.hasFormat);
        ASSERT_TRUE(wave.hasData);
        EXPECT_EQ(wave.format, 1);
        EXPECT_EQ(wave.channels, 1);
        EXPECT_TRUE(wave.rate == 22050 || wave.rate == 44100);
        EXPECT_TRUE(wave.bits == 8 || wave.bits == 16);
        EXPECT_EQ(wave.blockAlign, wave.bits / 8);
        // Bytes per second: 22050 Hz with 2-byte mono samples gives 44100.
        EXPECT_EQ(wave.byteRate, static_cast<std::uint32_t>(wave.rate * wave.blockAlign));
        const double seconds = static_cast<double>(wave.samples.size()) / wave.rate;
        EXPECT_GE(seconds, 0.1);
        EXPECT_LE(seconds, 1.5);
    }
}

TEST(SoundEffects, PeakNearMinusThreeDecibelsAndStartAndEndInSilence) {
    for (const NamedFile& effect : MakeSoundEffects()) {
        SCOPED_TRACE(effect.first);
        const Wave wave = ReadWave(effect.second);
        // Also keeps front() and back() below from being called on an empty vector.
        ASSERT_GT(wave.samples.size(), 100u);
        double peak = 0.0;
        for (double s : wave.samples) peak = std::max(peak, std::fabs(s));
        // The limits of -4 and -2 dB mean a peak between about 0.63 and 0.79 of full scale. A
        // silent effect gives minus infinity and fails the lower limit.
        const double decibels = 20.0 * std::log10(peak);
        EXPECT_GT(decibels, -4.0);
        EXPECT_LT(decibels, -2.0);
        // A first or last sample far from zero would be heard as a click.
        EXPECT_LT(std::fabs(wave.samples.front()), 0.01);
        EXPECT_LT(std::fabs(wave.samples.back()), 0.01);
    }
}

TEST(SoundEffects, CapturedRisesAndLifeLostFalls) {
    struct Case {
        const char* name;
        bool rising;
    };
    const Case cases[] = {{"GEFUELLT.WAV", true}, {"TOT.WAV", false}};
    const std::vector<NamedFile> effects = MakeSoundEffects();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto found = std::find_if(effects.begin(), effects.end(),
                                        [&](const NamedFile& f) { return f.first == c.name; });
        // Fatal, because found is dereferenced below.
        ASSERT_NE(found, effects.end());
        const Wave wave = ReadWave(found->second);
        const std::size_t n = wave.samples.size();
        // Compares 10-40% of the length with 60-90%, leaving out the start, the middle and the
        // end. With an early rate of 1000 crossings, a rising effect needs more than 1300 later
        // and a falling one less than about 769.
        const double early = CrossingRate(wave.samples, n / 10, n * 4 / 10, wave.rate);
        const double late = CrossingRate(wave.samples, n * 6 / 10, n * 9 / 10, wave.rate);
        if (c.rising)
            EXPECT_GT(late, early * 1.3);
        else
            EXPECT_LT(late, early / 1.3);
    }
}

// Two calls in the same process have to agree byte for byte, names included.
TEST(SoundEffects, AreTheSameOnEveryRun) { EXPECT_EQ(MakeSoundEffects(), MakeSoundEffects()); }
