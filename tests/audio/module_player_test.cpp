// The module player on the headless backend: loading at an offset, playing
// in the background, looping, volume, stopping, and damaged files.
#include <cmath>

#include "audio_fixtures.h"
#include "audio_test.h"
#include "platform/module_player.h"

namespace {

// The least root mean square that counts as music being heard; silence is tested against 1 or
// exactly 0 instead.
constexpr double kAudible = 500.0;

// Holds the one module a test has loaded. A test that frees it must set the pointer back to null,
// or TearDown would free it a second time.
class ModulePlayer : public AudioTest {
protected:
    void TearDown() override {
        // The module goes first, while the output is still open, and the base class then releases
        // the game's own music and effects.
        if (module != nullptr) AFreeModuleFile(module);
        module = nullptr;
        ACloseAudio();
        AudioTest::TearDown();
    }

    // A failed ASSERT leaves only this helper, not the test that called it, so the test's own
    // checks still run after it.
    void OpenAudio() {
        const AUDIOINFO info{AUDIO_DEVICE_MAPPER, AUDIO_FORMAT_16BITS | AUDIO_FORMAT_STEREO, 44100};
        ASSERT_EQ(AOpenAudio(&info), AUDIO_ERROR_NONE);
    }

    // Loads TinyModule from a file with `before` bytes of something else first.
    void LoadTiny(std::size_t before = 0) {
        Bytes file(before, 0x5A);
        const Bytes tiny = TinyModule("tiny tune");
        file.insert(file.end(), tiny.begin(), tiny.end());
        workspace.WriteFile("MUSIC.BIN", AsString(file));
        ASSERT_EQ(ALoadModuleFile("MUSIC.BIN", &module, static_cast<DWORD>(before)),
                  AUDIO_ERROR_NONE);
        ASSERT_NE(module, nullptr);
    }

    // Level of one second of the module at the given volume.
    double LevelAt(UINT volume) {
        // Clearing first puts the start of the measured second at frame 0, whatever was played
        // before.
        headless::ClearCapturedAudio();
        EXPECT_EQ(ASetModuleVolume(volume), AUDIO_ERROR_NONE);
        EXPECT_EQ(APlayModule(module), AUDIO_ERROR_NONE);
        Listen(1000);
        AStopModule();
        return CapturedLevel(0, FramesIn(1000));
    }

    LPAUDIOMODULE module = nullptr;
};

TEST_F(ModulePlayer, LoadsFromAnOffsetWithTheChannelCountAtByte38) {
    LoadTiny(1000);
    const auto* record = reinterpret_cast<const std::uint8_t*>(module);
    // Reads the count from the raw bytes, low byte first, besides the named field below, so a
    // change to the record's layout that moved the field would show up here.
    EXPECT_EQ(record[38] | record[39] << 8, 4);
    EXPECT_EQ(module->nTracks, 4);
    EXPECT_STREQ(module->szModuleName, "tiny tune");
    EXPECT_EQ(module->nOrders, 1);
    // 64 rows of 120 ms each make 7680 ms.
    EXPECT_NEAR(module->nDurationMs, 7680, 50);
}

// Loading from 0 puts the format's mark at byte 2080 of what is read instead of 1080, so nothing
// is recognised and the pointer must stay null.
TEST_F(ModulePlayer, AWrongOffsetDoesNotLoad) {
    Bytes file(1000, 0x5A);
    const Bytes tiny = TinyModule("tiny tune");
    file.insert(file.end(), tiny.begin(), tiny.end());
    workspace.WriteFile("MUSIC.BIN", AsString(file));
    EXPECT_NE(ALoadModuleFile("MUSIC.BIN", &module, 0), AUDIO_ERROR_NONE);
    EXPECT_EQ(module, nullptr);
}

TEST_F(ModulePlayer, ReadsNoMoreThanTheLengthGiven) {
    Bytes file(1000, 0x5A);
    const Bytes tiny = TinyModule("tiny tune");
    file.insert(file.end(), tiny.begin(), tiny.end());
    workspace.WriteFile("MUSIC.BIN", AsString(file));
    // Nothing, and a length that ends before the format's mark at byte 1080.
    for (const DWORD cut : {0u, 600u}) {
        EXPECT_NE(ALoadModuleFile("MUSIC.BIN", &module, 1000, cut), AUDIO_ERROR_NONE) << cut;
        EXPECT_EQ(module, nullptr);
    }
    // The same offset with the module's full 2172 bytes does load, so the failures above come from
    // the length alone.
    ASSERT_EQ(ALoadModuleFile("MUSIC.BIN", &module, 1000, static_cast<DWORD>(tiny.size())),
              AUDIO_ERROR_NONE);
    EXPECT_STREQ(module->szModuleName, "tiny tune");
}

TEST_F(ModulePlayer, PlaysInTheBackgroundAndLoops) {
    OpenAudio();
    LoadTiny();
    ASSERT_EQ(AOpenVoices(module->nTracks), AUDIO_ERROR_NONE);
    ASSERT_EQ(APlayModule(module), AUDIO_ERROR_NONE);
    // One pass lasts 7.68 s, so the last of these 20 seconds falls in the third pass, which began
    // at 15.36 s.
    Listen(20000);
    EXPECT_GT(CapturedLevel(0, FramesIn(1000)), kAudible);
    EXPECT_GT(CapturedLevel(FramesIn(19000), FramesIn(20000)), kAudible) << "past its end it loops";
}

TEST_F(ModulePlayer, VolumeScalesTheMusic) {
    OpenAudio();
    LoadTiny();
    const double full = LevelAt(64);
    const double game = LevelAt(48);
    EXPECT_GT(full, kAudible);
    // 48 of 64 is 0.75: the level follows the volume in a straight line. 64 is the top of the
    // range, and 65 is refused.
    EXPECT_NEAR(game / full, 0.75, 0.08);
    EXPECT_LT(LevelAt(0), 1.0);
    EXPECT_NE(ASetModuleVolume(65), AUDIO_ERROR_NONE);
}

TEST_F(ModulePlayer, AHardPannedVoiceIsHeardInBothEars) {
    // The tiny tune's one note is on channel 1, which Amiga modules pan hard left.
    OpenAudio();
    LoadTiny();
    ASSERT_EQ(APlayModule(module), AUDIO_ERROR_NONE);
    Listen(1000);
    double left = 0, right = 0;
    const auto& audio = headless::CapturedAudio();
    // Left samples have even indexes and right ones odd. The squares are summed per ear, and the
    // root of their quotient is the ratio of the two levels.
    for (std::size_t i = 0; i + 1 < audio.size(); i += 2) {
        left += double(audio[i]) * audio[i];
        right += double(audio[i + 1]) * audio[i + 1];
    }
    // Stops the test before the division if the left ear is silent.
    ASSERT_GT(left, 0.0);
    const double ratio = std::sqrt(right / left);
    EXPECT_GT(ratio, 0.1) << "the right ear hears it too";
    EXPECT_LT(ratio, 0.5) << "still placed on the left";
}

// Zero crossings of the left channel in captured frames [from, to).
int Crossings(std::size_t from, std::size_t to) {
    // Frame i has its left sample at 2 * i, and the loop starts one frame in because each is
    // compared with the one before. Zero counts as positive, so steady silence adds no crossings.
    const auto& audio = headless::CapturedAudio();
    int count = 0;
    for (std::size_t i = from + 1; i < to && 2 * i < audio.size(); ++i)
        count += (audio[2 * i - 2] < 0) != (audio[2 * i] < 0);
    return count;
}

// Faster, the module goes through its rows sooner at its own pitch: the
// cut halfway through the pattern (3.84 s at its own tempo) comes after a
// quarter of the time, or sooner from where the speed was changed; the
// pattern then loops sooner too. The speed holds for a module played later.
TEST_F(ModulePlayer, SpeedPlaysTheRowsSoonerAtTheSamePitch) {
    struct Case {
        const char* what;
        UINT speed;
        DWORD setAtMs;  // when the speed is set; 0: before playing
        DWORD silentFromMs, silentToMs;
    };
    // The cut is at row 32 and the pattern ends at row 64: at 120 ms a row 3840 and 7680, at 30 ms
    // a row 960 and 1920. In the last case 27.83 rows remain to the cut after 500 ms, which take
    // 835 ms and give 1335; the other 32 rows take 960 more and give 2295.
    const Case cases[] = {
        {"its own tempo", 1, 0, 3840, 7680},
        {"four times", 4, 0, 960, 1920},
        // 4.17 rows of 120 ms in, the rest at 30 ms a row.
        {"four times from half a second", 4, 500, 1335, 2295},
    };
    OpenAudio();
    Bytes file = TinyModule("cut", 32);
    workspace.WriteFile("MUSIC.BIN", AsString(file));
    int ownCrossings = 0;
    for (const Case& c : cases) {
        ASSERT_EQ(ALoadModuleFile("MUSIC.BIN", &module, 0), AUDIO_ERROR_NONE);
        // The speed outlasts a module, so a case that changes it midway must first go back to 1;
        // otherwise the 4 of the case before would still hold.
        ASSERT_EQ(ASetModuleSpeed(c.setAtMs == 0 ? c.speed : 1), AUDIO_ERROR_NONE);
        headless::ClearCapturedAudio();
        ASSERT_EQ(APlayModule(module), AUDIO_ERROR_NONE);
        Listen(c.setAtMs);
        ASSERT_EQ(ASetModuleSpeed(c.speed), AUDIO_ERROR_NONE);
        // Together with the first wait this makes silentToMs + 1000 since the start, enough for
        // the look at the second pass below.
        Listen(c.silentToMs + 1000 - c.setAtMs);
        // The margins of 50 ms keep the exact moments of the cut and the loop out of the measured
        // ranges.
        EXPECT_GT(CapturedLevel(FramesIn(100), FramesIn(c.silentFromMs - 50)), kAudible) << c.what;
        EXPECT_LT(CapturedLevel(FramesIn(c.silentFromMs + 50), FramesIn(c.silentToMs - 50)), 1.0)
            << c.what;
        EXPECT_GT(CapturedLevel(FramesIn(c.silentToMs + 50), FramesIn(c.silentToMs + 500)),
                  kAudible)
            << c.what << ": the pattern loops";
        // 100 to 700 ms lies before the earliest cut, at 960, so the note sounds throughout in
        // each case. A raised pitch would raise the count with it.
        const int crossings = Crossings(FramesIn(100), FramesIn(700));
        // The case at speed 1 must stay first in the table, as the later ones are compared with
        // its count.
        if (c.speed == 1) ownCrossings = crossings;
        EXPECT_NEAR(crossings, ownCrossings, 4) << c.what << ": the same pitch";
        AFreeModuleFile(module);
        module = nullptr;
    }
    EXPECT_NE(ASetModuleSpeed(0), AUDIO_ERROR_NONE);
    EXPECT_NE(ASetModuleSpeed(AUDIO_MAX_SPEED + 1), AUDIO_ERROR_NONE);
}

TEST_F(ModulePlayer, StopAndFreeSilenceIt) {
    OpenAudio();
    LoadTiny();
    ASSERT_EQ(APlayModule(module), AUDIO_ERROR_NONE);
    Listen(500);
    EXPECT_EQ(AStopModule(), AUDIO_ERROR_NONE);
    // Drops what was heard before the stop, so that anything captured from here on would be sound
    // that went on after it.
    headless::ClearCapturedAudio();
    Listen(500);
    EXPECT_EQ(CapturedLevel(0, FramesIn(500)), 0.0);
    ASSERT_EQ(APlayModule(module), AUDIO_ERROR_NONE);
    EXPECT_EQ(AFreeModuleFile(module), AUDIO_ERROR_NONE);  // while playing: stops first
    module = nullptr;
    headless::ClearCapturedAudio();
    Listen(500);
    EXPECT_EQ(CapturedLevel(0, FramesIn(500)), 0.0);
}

// OpenAudio is left out on purpose: loading works without it, while playing and opening voices
// report that the output is not open.
TEST_F(ModulePlayer, PlayingNeedsTheOutputOpened) {
    LoadTiny();
    EXPECT_EQ(APlayModule(module), AUDIO_ERROR_NOTOPEN);
    EXPECT_EQ(AOpenVoices(4), AUDIO_ERROR_NOTOPEN);
}

TEST_F(ModulePlayer, VoicesOpenAndClose) {
    OpenAudio();
    EXPECT_EQ(AOpenVoices(4), AUDIO_ERROR_NONE);
    EXPECT_EQ(OpenedVoices(), 4u);
    EXPECT_EQ(AOpenVoices(8), AUDIO_ERROR_NONE);  // again without closing: the new count
    EXPECT_EQ(OpenedVoices(), 8u);
    EXPECT_NE(AOpenVoices(0), AUDIO_ERROR_NONE);
    EXPECT_NE(AOpenVoices(AUDIO_MAX_VOICES + 1), AUDIO_ERROR_NONE);
    EXPECT_EQ(ACloseVoices(), AUDIO_ERROR_NONE);
    EXPECT_EQ(OpenedVoices(), 0u);
}

TEST_F(ModulePlayer, WithoutADeviceItPlaysUnheard) {
    headless::Config config;
    config.audioDevice = false;
    // SetUp has already started a run with the default configuration; this starts it over without
    // a device.
    Start(config);
    const AUDIOINFO info{AUDIO_DEVICE_MAPPER, AUDIO_FORMAT_16BITS | AUDIO_FORMAT_STEREO, 44100};
    EXPECT_EQ(AOpenAudio(&info), AUDIO_ERROR_NODEVICE);
    LoadTiny();
    // An open that found no device still counts as opened: playing succeeds here, where without
    // any open it gives AUDIO_ERROR_NOTOPEN.
    EXPECT_EQ(APlayModule(module), AUDIO_ERROR_NONE);
    Listen(500);
    EXPECT_TRUE(headless::CapturedAudio().empty());
    EXPECT_FALSE(headless::AudioDeviceOpen());
}

TEST_F(ModulePlayer, MixesWithTheEffects) {
    // A constant effect shifts the music's mean by its value: both are heard.
    workspace.WriteFile("LOS.WAV", AsString(ConstantWave(3000, 44100)));
    ASSERT_TRUE(InitSoundEffects());
    OpenAudio();
    LoadTiny();
    ASSERT_EQ(APlayModule(module), AUDIO_ERROR_NONE);
    PlayGoSound();
    Listen(500);
    const auto& audio = headless::CapturedAudio();
    // The square wave spends as long above zero as below and nearly cancels out, which leaves the
    // effect's 3000 as the mean. The spread around that mean is then the music's own level.
    double sum = 0;
    for (std::int16_t sample : audio) sum += sample;
    const double mean = sum / double(audio.size());
    EXPECT_NEAR(mean, 3000.0, 300.0);
    double spread = 0;
    for (std::int16_t sample : audio) spread += (sample - mean) * (sample - mean);
    EXPECT_GT(std::sqrt(spread / double(audio.size())), kAudible) << "the music is there too";
}

// One damaged file and the offset to load it from; the name becomes part of the test's name.
struct DamagedCase {
    const char* name;
    Bytes file;
    DWORD offset;
};

class DamagedModules : public ModulePlayer, public testing::WithParamInterface<DamagedCase> {};

// Either outcome is accepted, as long as a refused file leaves the pointer null and an accepted
// one can be played for a while. TearDown frees a module that did load.
TEST_P(DamagedModules, FailToLoadOrPlaySafely) {
    OpenAudio();
    workspace.WriteFile("BAD.MOD", AsString(GetParam().file));
    const UINT result = ALoadModuleFile("BAD.MOD", &module, GetParam().offset);
    if (result != AUDIO_ERROR_NONE) {
        EXPECT_EQ(module, nullptr);
        return;
    }
    // The library took what was there: it must still play without harm.
    ASSERT_NE(module, nullptr);
    // The result is not checked, since refusing to play is as good as playing; the wait after it
    // makes the player work through the damaged data.
    APlayModule(module);
    Listen(200);
}

// Of the 2172 bytes the header takes 1084 and the pattern runs to 2108. 600 therefore ends in the
// header, 1500 in the pattern, and 2118 leaves 10 of the 64 sample bytes.
Bytes Truncated(std::size_t size) {
    Bytes tiny = TinyModule("cut");
    tiny.resize(size);
    return tiny;
}

Bytes WithHugeSample() {
    Bytes tiny = TinyModule("huge");
    // Only the high byte changes, the low one stays 0x20: 0xFF20 words are 130624 bytes, where the
    // file holds 64. The loop length gets the same value.
    tiny[20 + 22] = 0xFF;  // sample length 0xFFxx words, far past the file
    tiny[20 + 28] = 0xFF;
    return tiny;
}

// The offset at the end equals the file's length, 1084 + 1024 + 64, so no byte is left to read.
// GoogleTest takes only letters, digits and underscores in these names, and they must be unique.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedModules,
    testing::Values(DamagedCase{"Empty", Bytes{}, 0}, DamagedCase{"Noise", Bytes(5000, 0xA7), 0},
                    DamagedCase{"OffsetPastTheEnd", TinyModule("x"), 100000},
                    DamagedCase{"OffsetAtTheEnd", TinyModule("x"), 1084 + 1024 + 64},
                    DamagedCase{"CutInTheHeader", Truncated(600), 0},
                    DamagedCase{"CutInThePattern", Truncated(1500), 0},
                    DamagedCase{"CutInTheSample", Truncated(1084 + 1024 + 10), 0},
                    DamagedCase{"HugeSample", WithHugeSample(), 0}),
    [](const auto& info) { return std::string(info.param.name); });

// A file that is not there has an error of its own; for null arguments only some error is
// required. The pointer stays null, so TearDown has nothing to free.
TEST_F(ModulePlayer, MissingFileAndBadArgumentsFail) {
    EXPECT_EQ(ALoadModuleFile("NOWHERE.MOD", &module, 0), AUDIO_ERROR_FILEOPEN);
    EXPECT_EQ(module, nullptr);
    EXPECT_NE(ALoadModuleFile(nullptr, &module, 0), AUDIO_ERROR_NONE);
    EXPECT_NE(ALoadModuleFile("NOWHERE.MOD", nullptr, 0), AUDIO_ERROR_NONE);
    EXPECT_NE(APlayModule(nullptr), AUDIO_ERROR_NONE);
    EXPECT_NE(AFreeModuleFile(nullptr), AUDIO_ERROR_NONE);
    EXPECT_NE(AOpenAudio(nullptr), AUDIO_ERROR_NONE);
}

}  // namespace
