// The six effects on the headless backend: loading, triggers, mixing.
#include <array>
#include <filesystem>

#include "audio_fixtures.h"
#include "audio_test.h"
#include "engine/files/one_format.h"

namespace {

constexpr std::size_t kEffectFrames = 22050;  // half a second

// Each effect holds its own constant value, so the capture tells them apart.
const std::array<std::pair<const char*, std::int16_t>, 6> kEffectFiles = {{
    {"CLICK.WAV", 1000},
    {"MONSTER.WAV", 2000},
    {"GEFUELLT.WAV", 3000},
    {"LOS.WAV", 4000},
    {"TOT.WAV", 5000},
    {"LEBEN.WAV", 6000},
}};

// Tests write the WAV files first and call InitSoundEffects after that, since loading happens
// there. They then fire triggers and compare the capture sample by sample, which works because an
// effect of constant value reaches the output unchanged.
class SoundEffects : public AudioTest {
protected:
    // Writes all six, so that no box about a missing file appears. Tests that need a special file
    // overwrite one of them afterwards, before loading.
    void WriteEffects() {
        for (const auto& [name, value] : kEffectFiles) {
            workspace.WriteFile(name, AsString(ConstantWave(value, kEffectFrames)));
        }
    }

    // Every captured sample in frames [from, to) equals value.
    static bool AllFramesAre(std::size_t from, std::size_t to, std::int16_t value) {
        // The capture holds two interleaved samples for each frame, so frame n sits at indexes 2n
        // and 2n + 1 and both channels are checked.
        const auto& audio = headless::CapturedAudio();
        // A capture that is too short counts as a failure instead of being read past its end.
        if (audio.size() < to * 2) return false;
        for (std::size_t i = from * 2; i < to * 2; ++i) {
            if (audio[i] != value) return false;
        }
        return true;
    }
};

// The value must agree with the entry in kEffectFiles for the file that the trigger plays; it is
// the only sign of which effect was heard.
struct TriggerCase {
    const char* name;
    void (*trigger)();
    std::int16_t value;
};

class EffectTriggers : public SoundEffects, public testing::WithParamInterface<TriggerCase> {};

TEST_P(EffectTriggers, PlaysItsEffectOnceFromTheStart) {
    WriteEffects();
    ASSERT_TRUE(InitSoundEffects());
    Listen(50);
    EXPECT_TRUE(AllFramesAre(0, FramesIn(50), 0)) << "nothing plays before a trigger";
    // Drops the silent lead-in, so that frame 0 below is the moment of the trigger.
    headless::ClearCapturedAudio();
    GetParam().trigger();
    Listen(1000);
    EXPECT_TRUE(AllFramesAre(0, kEffectFrames, GetParam().value));
    EXPECT_TRUE(AllFramesAre(kEffectFrames, FramesIn(1000), 0)) << "it does not loop";
    EXPECT_TRUE(headless::MessageBoxes().empty());
}

// MONSTER.WAV is loaded with the others but has no trigger in this table, so the value 2000 does
// not occur.
INSTANTIATE_TEST_SUITE_P(Effects, EffectTriggers,
                         testing::Values(TriggerCase{"Click", PlayClickSound, 1000},
                                         TriggerCase{"Filled", PlayFilledSound, 3000},
                                         TriggerCase{"Go", PlayGoSound, 4000},
                                         TriggerCase{"Dead", PlayDeadSound, 5000},
                                         TriggerCase{"Life", PlayLifeSound, 6000}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SoundEffects, SameEffectAgainRestartsIt) {
    // A ramp: sample value = frame number, so the capture shows the position.
    std::vector<std::int16_t> ramp;
    // Both channels get the frame number. The highest, 22049, still fits a signed 16-bit sample,
    // so the ramp does not wrap.
    for (std::size_t i = 0; i < kEffectFrames; ++i) {
        ramp.push_back(static_cast<std::int16_t>(i));
        ramp.push_back(static_cast<std::int16_t>(i));
    }
    WriteEffects();
    workspace.WriteFile("CLICK.WAV", AsString(Wave(2, 44100, 16, Samples16(ramp))));
    ASSERT_TRUE(InitSoundEffects());
    PlayClickSound();
    Listen(200);
    PlayClickSound();
    Listen(1000);
    const auto& audio = headless::CapturedAudio();
    // 200 ms are 8820 frames. The sample before the second trigger is 8819 and the next one is 0:
    // the effect jumps back at once, with no gap and no second copy mixed in.
    const std::size_t again = FramesIn(200);
    EXPECT_EQ(audio[(again - 1) * 2], static_cast<std::int16_t>(again - 1));
    EXPECT_EQ(audio[again * 2], 0);
    EXPECT_EQ(audio[(again + 100) * 2], 100);
    EXPECT_EQ(audio[(again + kEffectFrames - 1) * 2], static_cast<std::int16_t>(kEffectFrames - 1));
    // The restarted effect ends at frame 8820 + 22050 = 30870. Silence from there on shows that
    // the first run left nothing behind.
    EXPECT_TRUE(AllFramesAre(again + kEffectFrames, FramesIn(1200), 0));
}

TEST_F(SoundEffects, DifferentEffectsSoundTogether) {
    WriteEffects();
    ASSERT_TRUE(InitSoundEffects());
    PlayClickSound();
    Listen(100);
    PlayGoSound();
    PlayLifeSound();
    Listen(1000);
    // 100 ms are 4410 frames. The click sounds alone up to there, all three add up to 11000 until
    // the click ends at 22050, and the other two give 10000 until 26460.
    const std::size_t second = FramesIn(100);
    EXPECT_TRUE(AllFramesAre(0, second, 1000));
    EXPECT_TRUE(AllFramesAre(second, kEffectFrames, 1000 + 4000 + 6000));
    EXPECT_TRUE(AllFramesAre(kEffectFrames, second + kEffectFrames, 4000 + 6000));
}

// The two add up to 60000, far past the 16-bit limit of 32767. Wrapping would give -5536, and
// plain clipping would give exactly 32767, which the upper bound excludes as well.
TEST_F(SoundEffects, LoudEffectsTogetherAreLimitedNotWrapped) {
    workspace.WriteFile("CLICK.WAV", AsString(ConstantWave(30000, kEffectFrames)));
    workspace.WriteFile("LOS.WAV", AsString(ConstantWave(30000, kEffectFrames)));
    ASSERT_TRUE(InitSoundEffects());
    PlayClickSound();
    PlayGoSound();
    Listen(100);
    const std::int16_t first = headless::CapturedAudio().at(0);
    EXPECT_GT(first, 28000);
    EXPECT_LT(first, 32767);
    // A steady input must give a steady output: the limiter may not drift or pump during the 100
    // ms.
    EXPECT_TRUE(AllFramesAre(0, FramesIn(100), first));
}

TEST_F(SoundEffects, SwitchedOffTriggersDoNothingButPlayingOnesFinish) {
    WriteEffects();
    ASSERT_TRUE(InitSoundEffects());
    PlayDeadSound();
    Listen(100);
    // Set while the dead sound is playing, to show that the switch blocks new triggers but does
    // not cut off what is already running.
    SoundEffectsOff = 255;
    PlayClickSound();
    PlayFilledSound();
    PlayGoSound();
    PlayDeadSound();  // would restart it
    PlayLifeSound();
    Listen(1000);
    EXPECT_TRUE(AllFramesAre(0, kEffectFrames, 5000));
    // A restart at 100 ms would have carried the effect on to frame 26460, so silence from 22050
    // proves that the second PlayDeadSound was ignored.
    EXPECT_TRUE(AllFramesAre(kEffectFrames, FramesIn(1100), 0));
}

// Each box names the file, then where the game looked for its data: the
// directory it was started from and the installed data directory.
TEST_F(SoundEffects, MissingFilesAreReportedByNameAndPlaceAndStaySilent) {
    // Only one of the six files exists, which gives five boxes. They are compared by position, so
    // the order in which the effects are loaded matters to this test.
    workspace.WriteFile("LOS.WAV", AsString(ConstantWave(4000, kEffectFrames)));
    ASSERT_TRUE(InitSoundEffects());
    const auto& boxes = headless::MessageBoxes();
    const std::vector<std::string> missing = {"CLICK.WAV", "MONSTER.WAV", "GEFUELLT.WAV", "TOT.WAV",
                                              "LEBEN.WAV"};
    // The line breaks on both sides make the search match the directory as a whole line, not as
    // the beginning of a longer path.
    const std::string here = "\n" + std::filesystem::current_path().string() + "\n";
    ASSERT_EQ(boxes.size(), missing.size());
    for (std::size_t i = 0; i < missing.size(); ++i) {
        // Searching backwards from position 0 can match only at the very start, so this checks
        // that the text begins with the file name on its own line.
        EXPECT_EQ(boxes[i].text.rfind(missing[i] + "\n", 0), 0u) << boxes[i].text;
        EXPECT_NE(boxes[i].text.find(here), std::string::npos) << boxes[i].text;
        EXPECT_NE(boxes[i].text.find("share/quillory"), std::string::npos) << boxes[i].text;
        EXPECT_EQ(boxes[i].caption, "Error reading file");
    }
    EXPECT_EQ(ClickBuffer, nullptr);
    EXPECT_NE(GoBuffer, nullptr);
    // With its buffer null this trigger must do nothing. Only the 4000 of the go sound may reach
    // the capture.
    PlayClickSound();
    PlayGoSound();
    Listen(100);
    EXPECT_TRUE(AllFramesAre(0, FramesIn(100), 4000));
}

// No loose WAV is written here, so each effect can come only from its member in AUDIO.ONE.
TEST_F(SoundEffects, LoadFromTheAudioArchive) {
    OneInput members;
    for (const auto& [name, value] : kEffectFiles) {
        const Bytes wave = ConstantWave(value, kEffectFrames);
        members.emplace_back(name, wave);
    }
    workspace.WriteFile("AUDIO.ONE", AsString(BuildOneArchive(members)));
    ASSERT_TRUE(InitSoundEffects());
    EXPECT_TRUE(headless::MessageBoxes().empty());
    PlayLifeSound();
    Listen(100);
    EXPECT_TRUE(AllFramesAre(0, FramesIn(100), 6000));
}

TEST_F(SoundEffects, WithoutADeviceTheGameRunsSilently) {
    headless::Config config;
    config.audioDevice = false;
    Start(config);
    WriteEffects();
    // Loading fails as a whole here, while a missing or bad file still lets it return true. The
    // triggers and the release below must cope with buffers that were never made.
    EXPECT_FALSE(InitSoundEffects());
    EXPECT_EQ(DirectSoundObject, nullptr);
    EXPECT_EQ(ClickBuffer, nullptr);
    PlayClickSound();
    PlayFilledSound();
    PlayGoSound();
    PlayDeadSound();
    PlayLifeSound();
    Listen(500);
    EXPECT_TRUE(headless::CapturedAudio().empty());
    EXPECT_FALSE(headless::AudioDeviceOpen());
    EXPECT_TRUE(headless::MessageBoxes().empty());
    ReleaseSoundEffects();
}

// The effect is still playing when the release comes, so closing must not depend on the buffers
// being idle.
TEST_F(SoundEffects, ReleaseClosesTheDevice) {
    WriteEffects();
    ASSERT_TRUE(InitSoundEffects());
    EXPECT_TRUE(headless::AudioDeviceOpen());
    PlayClickSound();
    ReleaseSoundEffects();
    EXPECT_FALSE(headless::AudioDeviceOpen());
    EXPECT_EQ(DirectSoundObject, nullptr);
    EXPECT_EQ(ClickBuffer, nullptr);
    ReleaseSoundEffects();  // a second time does nothing
}

// Files the converter cannot take, or that are no usable WAV: silent, no box.
struct BadEffectCase {
    const char* name;
    Bytes file;
};

class BadEffects : public SoundEffects, public testing::WithParamInterface<BadEffectCase> {};

// Only the click is replaced. The go buffer shows that one unusable file does not keep the others
// from loading, and the missing box sets this case apart from a file that is not there.
TEST_P(BadEffects, StaySilentWithoutAMessage) {
    WriteEffects();
    workspace.WriteFile("CLICK.WAV", AsString(GetParam().file));
    ASSERT_TRUE(InitSoundEffects());
    EXPECT_TRUE(headless::MessageBoxes().empty());
    EXPECT_EQ(ClickBuffer, nullptr);
    EXPECT_NE(GoBuffer, nullptr);
    PlayClickSound();
    Listen(100);
    EXPECT_TRUE(AllFramesAre(0, FramesIn(100), 0));
}

// Builds a file whose chunks are in order, so that only the format values can be the reason for
// refusing it. The data bytes are not silence: if the file were played after all, the capture
// would show it.
Bytes WithFormat(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate,
                 std::uint16_t bits) {
    Bytes format = FormatBody(channels, rate, bits);
    // The tag fills the first two bytes of the format, low byte first, so a tag of 3 is stored as
    // 3, 0.
    format[0] = static_cast<std::uint8_t>(tag);
    format[1] = static_cast<std::uint8_t>(tag >> 8);
    return Riff({Chunk("fmt ", format), Chunk("data", Bytes(4000, 0x40))});
}

// LessThanOneFrame holds three bytes where a 16-bit stereo frame needs four, so not a single frame
// is complete. EmptyData has a valid format but nothing to play.
INSTANTIATE_TEST_SUITE_P(
    Files, BadEffects,
    testing::Values(BadEffectCase{"Empty", Bytes{}}, BadEffectCase{"NotRiff", Bytes(100, 'x')},
                    BadEffectCase{"FormatOf12Bytes",
                                  Riff({Chunk("fmt ", FormatBody(1, 8000, 8, 12)),
                                        Chunk("data", Bytes(100, 0x40))})},
                    BadEffectCase{"EmptyData", Riff({Chunk("fmt ", FormatBody(1, 8000, 8)),
                                                     Chunk("data", Bytes{})})},
                    BadEffectCase{"FloatSamples", WithFormat(3, 1, 44100, 32)},
                    BadEffectCase{"AdpcmSamples", WithFormat(2, 1, 22050, 4)},
                    BadEffectCase{"TwentyFourBits", WithFormat(1, 2, 44100, 24)},
                    BadEffectCase{"ThreeChannels", WithFormat(1, 3, 44100, 16)},
                    BadEffectCase{"NoChannels", WithFormat(1, 0, 44100, 16)},
                    BadEffectCase{"RateZero", WithFormat(1, 1, 0, 16)},
                    BadEffectCase{"RateAbsurd", WithFormat(1, 1, 4000000000u, 16)},
                    BadEffectCase{"LessThanOneFrame", Riff({Chunk("fmt ", FormatBody(2, 44100, 16)),
                                                            Chunk("data", Bytes{1, 2, 3})})}),
    [](const auto& info) { return std::string(info.param.name); });

// Formats the converter takes: each becomes sound of the right length.
struct FormatCase {
    const char* name;
    Bytes file;
    // Playing time of the file at its own rate. It must stay the same after conversion, whatever
    // that rate is.
    double seconds;
};

class ConvertedEffects : public SoundEffects, public testing::WithParamInterface<FormatCase> {};

TEST_P(ConvertedEffects, SoundForTheirWholeLength) {
    WriteEffects();
    workspace.WriteFile("CLICK.WAV", AsString(GetParam().file));
    ASSERT_TRUE(InitSoundEffects());
    ASSERT_NE(ClickBuffer, nullptr);
    PlayClickSound();
    Listen(2000);
    // Length in output frames: 0.5 seconds give 22050. The sound is then checked up to 21550 and
    // again from 20550 to 21550, and silence is expected from 22550. The 500 frames left out on
    // either side of the end allow for conversion blurring the edge.
    const std::size_t length = static_cast<std::size_t>(GetParam().seconds * 44100);
    EXPECT_GT(CapturedLevel(0, length - 500), 2000.0);
    EXPECT_GT(CapturedLevel(length - 1500, length - 500), 2000.0) << "sounds to its end";
    EXPECT_EQ(CapturedLevel(length + 500, FramesIn(2000)), 0.0) << "and then stops";
}

// Makes a square wave that changes sides after 20 frames. Unsigned 8-bit samples rest at 0x80, so
// 0xE0 and 0x20 lie 96 above and below silence.
Bytes Unsigned8Tone(std::uint16_t channels, std::uint32_t rate, std::size_t frames) {
    Bytes data;
    for (std::size_t i = 0; i < frames * channels; ++i) {
        // Dividing by the channel count first turns the sample index into a frame number, so both
        // channels of a frame get the same value. In stereo, samples 40 and 41 are both frame 20,
        // the first low one.
        data.push_back(((i / channels) / 20) % 2 ? 0x20 : 0xE0);
    }
    return Wave(channels, rate, 8, data);
}

// The seconds are frames divided by rate: 11025 frames last 1.0 at 11025 and 0.5 at 22050. The
// 14-byte format has no bits-per-sample field, yet its 16-bit samples must still play at the right
// length.
INSTANTIATE_TEST_SUITE_P(
    Formats, ConvertedEffects,
    testing::Values(FormatCase{"Mono8Bit11025", Unsigned8Tone(1, 11025, 11025), 1.0},
                    FormatCase{"Stereo8Bit22050", Unsigned8Tone(2, 22050, 11025), 0.5},
                    FormatCase{"Mono16Bit22050", ToneWave(22050, 22050, 50, 8000), 1.0},
                    FormatCase{"Mono16Bit48000", ToneWave(48000, 24000, 100, 8000), 0.5},
                    FormatCase{"FormatOf14Bytes",
                               Riff({Chunk("fmt ", FormatBody(1, 22050, 16, 14)),
                                     Chunk("data", ToneSamples(11025, 50, 8000))}),
                               0.5}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
