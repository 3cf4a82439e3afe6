// Effects played from their sound buffers sound exactly as when every
// effect was first converted to 16-bit stereo at the mixer's rate: each
// case plays a buffer and, at the same time, that stereo conversion
// negated, through the same steps (play, seek, stop, loop); the mix must
// be silent sample for sample. Also: a buffer being written is silent.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio_backend.h"
#include "platform/headless/headless.h"
#include "platform/mixer.h"
#include "platform/sound.h"
#include "support/pcm_format.h"

namespace {

// The name becomes the suffix of a generated test name in the Sources list, so there it must be
// unique and made of letters, digits or underscores. Cases used only for their format leave it
// empty.
struct SourceCase {
    const char* name;
    WORD channels;
    WORD bits;
    DWORD rate;
};

WAVEFORMATEX FormatOf(const SourceCase& source) {
    return PcmFormat(source.channels, source.rate, source.bits);
}

// Noise over the whole range, with the extreme values in the middle.
std::vector<std::uint8_t> NoiseBytes(std::size_t count) {
    std::vector<std::uint8_t> bytes(count);
    // A fixed seed gives the same noise on each run, so a failing sample index can be reproduced.
    std::uint32_t state = 12345;
    for (std::uint8_t& byte : bytes) {
        state = state * 1103515245u + 12345u;
        // Takes bits 16 to 23, because the low bits of a generator of this kind repeat after a few
        // steps; the lowest one merely alternates.
        byte = static_cast<std::uint8_t>(state >> 16);
    }
    // Read as little-endian 16-bit samples from an even offset, these are -32768, 32767, 1, -1, 0,
    // -32767, 32766 and 2. Read as 8-bit samples, they include both ends of the range and the 0x80
    // of silence.
    const std::uint8_t extremes[] = {0x00, 0x80, 0xFF, 0x7F, 0x01, 0x00, 0xFF, 0xFF,
                                     0x00, 0x00, 0x01, 0x80, 0xFE, 0x7F, 0x02, 0x00};
    // Sixteen bytes go in from count / 2 on, so count must be at least 31. The shortest sound
    // used, 8-bit mono at 11025 Hz, has 1379.
    for (std::size_t i = 0; i < sizeof extremes; ++i) bytes[count / 2 + i] = extremes[i];
    return bytes;
}

// What the mixer played for a source before: all of it converted to
// stereo. Here it is negated, to cancel the buffer's sound, and split over
// two voices, so that -(-32768) fits.
struct ConvertedBefore {
    ConvertedBefore(const WAVEFORMATEX& format, const std::vector<std::uint8_t>& bytes)
        : format(format) {
        std::vector<std::int16_t> stereo;
        EXPECT_TRUE(ConvertWave(format, bytes.data(), bytes.size(), MixChannels, &stereo));
        std::vector<std::int16_t> rest(stereo.size());
        for (std::size_t i = 0; i < stereo.size(); ++i) {
            // The arithmetic is done in int, where 32768 fits, and the second half takes what the
            // division drops. -32768 becomes 16384 and 16384; 7 becomes -3 and -4, which still add
            // up to -7.
            const int negated = -stereo[i];
            stereo[i] = static_cast<std::int16_t>(negated / 2);
            rest[i] = static_cast<std::int16_t>(negated - negated / 2);
        }
        halves[0].Own(std::move(stereo), MixChannels);
        halves[1].Own(std::move(rest), MixChannels);
        // The mixer is given the address of each half, so this object must stay where it is until
        // the destructor takes both out again. They are added only once they own their samples.
        for (MixerVoice& half : halves) MixerAddVoice(&half);
    }
    ~ConvertedBefore() {
        for (MixerVoice& half : halves) MixerRemoveVoice(&half);
    }

    void Play(bool looping) {
        for (MixerVoice& half : halves) {
            half.playing = true;
            half.looping = looping;
        }
    }
    // Leaves the frame alone, so a later Play goes on from where the sound stopped. The buffer has
    // to do the same to stay cancelled.
    void Stop() {
        for (MixerVoice& half : halves) half.playing = false;
    }
    void Seek(DWORD position) {
        for (MixerVoice& half : halves) {
            // Dividing by the block size first drops a part frame, so a position inside a frame
            // means that frame's start. Byte 1838 of 16-bit mono at 22050 Hz is frame 919, and so
            // mixer frame 1838 at 44100 Hz. The product is 64-bit because at 44100 it would pass
            // 32 bits from frame 97392 on.
            half.frame =
                position / format.nBlockAlign * std::uint64_t{MixRate} / format.nSamplesPerSec;
        }
    }

    WAVEFORMATEX format;
    MixerVoice halves[2];
};

class EffectVoices : public testing::Test {
protected:
    void SetUp() override {
        // Must come before the sound device is made, so that each test starts from a fresh
        // platform state.
        headless::Reset(headless::Config());
        ASSERT_EQ(DirectSoundCreate(nullptr, &sound, nullptr), DSResult::Ok);
    }
    void TearDown() override {
        // Still null when creation was refused or never reached. The buffer goes before the device
        // that made it.
        if (buffer != nullptr) buffer->Release();
        sound->Release();
    }

    // Leaves the new buffer in the fixture, where TearDown releases it, so call it at most once
    // per test: a second call would overwrite the first pointer. A refusal is returned before
    // anything is locked.
    DSResult Fill(const WAVEFORMATEX& format, const std::vector<std::uint8_t>& bytes) {
        const DSBUFFERDESC desc{sizeof(DSBUFFERDESC), DSBCAPS_STATIC,
                                static_cast<DWORD>(bytes.size()), 0, &format};
        const DSResult made = sound->CreateSoundBuffer(&desc, &buffer, nullptr);
        if (made != DSResult::Ok) return made;
        void* region = nullptr;
        DWORD length = 0;
        // EXPECT rather than ASSERT, since gtest's ASSERT macros work only in functions returning
        // void. The lock starts at 0 and covers the whole buffer, so it cannot wrap and no second
        // region is asked for.
        EXPECT_EQ(buffer->Lock(0, desc.dwBufferBytes, &region, &length, nullptr, nullptr, 0),
                  DSResult::Ok);
        std::copy(bytes.begin(), bytes.end(), static_cast<std::uint8_t*>(region));
        return buffer->Unlock(region, length, nullptr, 0);
    }

    // Mixes in uneven pieces, so that they end anywhere in the sound.
    static std::vector<std::int16_t> Mix(int frames) {
        std::vector<std::int16_t> out(std::size_t(frames) * MixChannels);
        // Each call goes on where the last one ended, and the last piece is shorter: 3000 frames
        // are mixed as 1021, 1021 and 958.
        for (int done = 0; done < frames; done += 1021) {
            MixAudio(out.data() + std::size_t(done) * MixChannels, std::min(1021, frames - done));
        }
        return out;
    }

    IDirectSound* sound = nullptr;
    IDirectSoundBuffer* buffer = nullptr;
};

class SameAsConvertedToStereo : public EffectVoices,
                                public testing::WithParamInterface<SourceCase> {};

TEST_P(SameAsConvertedToStereo, ThroughPlaySeekStopAndLoop) {
    const WAVEFORMATEX format = FormatOf(GetParam());
    // An eighth of a second, and an odd byte more.
    const std::vector<std::uint8_t> bytes = NoiseBytes(format.nAvgBytesPerSec / 8 + 1);
    ASSERT_EQ(Fill(format, bytes), DSResult::Ok);
    ConvertedBefore before(format, bytes);
    // A byte position just past one third; twice this is still inside the sound. For 16-bit mono
    // at 44100 Hz, 11026 bytes give 3676, which is frame 1838 of 5513.
    const DWORD third = static_cast<DWORD>(bytes.size() / 3 + 1);
    // The steps run in order on the same buffer and copy, each starting from the state the last
    // one left. With 5513 frames: play reaches 3000, the seek goes back to 1838 and on to 4338,
    // stop holds there, and playing on passes the end after 1175 more. The loop starts at 3676 and
    // wraps three times within its 14000 frames.
    const struct {
        const char* what;
        void (*step)(IDirectSoundBuffer&, ConvertedBefore&, DWORD);
        int frames;
    } steps[] = {
        {"play",
         [](IDirectSoundBuffer& b, ConvertedBefore& c, DWORD) {
             b.Play(0, 0, 0);
             c.Play(false);
         },
         3000},
        {"seek",
         [](IDirectSoundBuffer& b, ConvertedBefore& c, DWORD at) {
             b.SetCurrentPosition(at);
             c.Seek(at);
         },
         2500},
        {"stop",
         [](IDirectSoundBuffer& b, ConvertedBefore& c, DWORD) {
             b.Stop();
             c.Stop();
         },
         700},
        {"play on to the end",
         [](IDirectSoundBuffer& b, ConvertedBefore& c, DWORD) {
             b.Play(0, 0, 0);
             c.Play(false);
         },
         9000},
        {"loop from two thirds",
         [](IDirectSoundBuffer& b, ConvertedBefore& c, DWORD at) {
             b.SetCurrentPosition(2 * at);
             c.Seek(2 * at);
             b.Play(0, 0, DSBPLAY_LOOPING);
             c.Play(true);
         },
         14000},
    };
    // Silence alone would also pass if neither side ever played, so the buffer must report that it
    // is playing after at least one step.
    bool heard = false;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.step(*buffer, before, third);
        const std::vector<std::int16_t> out = Mix(step.frames);
        for (std::size_t i = 0; i < out.size(); ++i) ASSERT_EQ(out[i], 0) << "sample " << i;
        DWORD status = 0;
        buffer->GetStatus(&status);
        heard = heard || (status & DSBSTATUS_PLAYING) != 0;
    }
    EXPECT_TRUE(heard);
    // The cancelling copy alone is not silent: the comparison has something to compare.
    buffer->Stop();
    bool sounds = false;
    // The last step left the copy looping, so with the buffer stopped it is the only one still
    // sounding.
    for (std::int16_t sample : Mix(2000)) sounds = sounds || sample != 0;
    EXPECT_TRUE(sounds);
}

INSTANTIATE_TEST_SUITE_P(Sources, SameAsConvertedToStereo,
                         testing::Values(SourceCase{"Mono16BitAtMixRate", 1, 16, 44100},
                                         SourceCase{"Stereo16BitAtMixRate", 2, 16, 44100},
                                         SourceCase{"Mono8BitAtMixRate", 1, 8, 44100},
                                         SourceCase{"Stereo8BitAtMixRate", 2, 8, 44100},
                                         SourceCase{"Mono16Bit22050", 1, 16, 22050},
                                         SourceCase{"Stereo16Bit48000", 2, 16, 48000},
                                         SourceCase{"Mono8Bit11025", 1, 8, 11025},
                                         SourceCase{"Stereo8Bit22050", 2, 8, 22050}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EffectVoices, EveryMonoSampleSoundsAtTheLevelOfItsStereoCopy) {
    const WAVEFORMATEX format = FormatOf({"", 1, 16, 44100});
    // Every value, then a few small ones in the last part group of four
    // frames, where SDL's plain code took over from its vector code.
    std::vector<int> values;
    // These are 65536 frames, a multiple of four, so the three values added next are exactly the
    // part group at the end.
    for (int value = 32767; value >= -32768; --value) values.push_back(value);
    values.insert(values.end(), {1, -1, -32768});
    std::vector<std::uint8_t> bytes;
    for (int value : values) {
        // Low byte first, as 16-bit PCM is stored: -32768 becomes 0x00, 0x80.
        bytes.push_back(static_cast<std::uint8_t>(value & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
    }
    ASSERT_EQ(Fill(format, bytes), DSResult::Ok);
    ConvertedBefore before(format, bytes);
    buffer->Play(0, 0, 0);
    before.Play(false);
    // Longer than the 65539 frames of sound, so the silence after the end is compared too.
    const std::vector<std::int16_t> out = Mix(66000);
    for (std::size_t i = 0; i < out.size(); ++i) ASSERT_EQ(out[i], 0) << "sample " << i;
}

// Frames of sound from the start until the end (or the given limit).
int FramesHeard(IDirectSoundBuffer& buffer, int limit) {
    buffer.SetCurrentPosition(0);
    buffer.Play(0, 0, 0);
    std::vector<std::int16_t> out(std::size_t(limit) * MixChannels);
    MixAudio(out.data(), limit);
    // Counts up to the first frame whose left sample is zero. The sound must therefore hold no
    // zero sample, and no other voice may be playing.
    int frames = 0;
    while (frames < limit && out[std::size_t(frames) * MixChannels] != 0) ++frames;
    return frames;
}

TEST_F(EffectVoices, ABufferBeingWrittenIsSilentUntilUnlocked) {
    const SourceCase mono{"", 1, 16, 44100};
    ASSERT_EQ(Fill(FormatOf(mono), std::vector<std::uint8_t>(2000, 0x10)), DSResult::Ok);
    // Looping, so that without the lock the sound would go on through all of the mixing below.
    ASSERT_EQ(buffer->Play(0, 0, DSBPLAY_LOOPING), DSResult::Ok);
    EXPECT_EQ(Mix(10)[0], 0x1010);
    void* region = nullptr;
    DWORD length = 0;
    ASSERT_EQ(buffer->Lock(0, 2000, &region, &length, nullptr, nullptr, 0), DSResult::Ok);
    // Starts as a value the call should not give, so the 0 below shows that GetStatus wrote it.
    DWORD status = 99;
    EXPECT_EQ(buffer->GetStatus(&status), DSResult::Ok);
    EXPECT_EQ(status, 0u);
    EXPECT_EQ(buffer->Play(0, 0, 0), DSResult::InvalidCall);
    // Changes only the first frame, to 0x0020; the other 999 keep their old bytes, which the last
    // check relies on.
    static_cast<std::uint8_t*>(region)[0] = 0x20;
    static_cast<std::uint8_t*>(region)[1] = 0x00;
    for (std::int16_t sample : Mix(2000)) ASSERT_EQ(sample, 0);
    ASSERT_EQ(buffer->Unlock(region, length, nullptr, 0), DSResult::Ok);
    EXPECT_EQ(buffer->GetStatus(&status), DSResult::Ok);
    EXPECT_EQ(status, 0u) << "filled again, not yet played";
    ASSERT_EQ(buffer->Play(0, 0, 0), DSResult::Ok);
    // Ten frames had been played before the lock, so finding the new first frame here also shows
    // that playback starts again from the beginning. Index 2 is the left sample of the second
    // frame.
    const std::vector<std::int16_t> out = Mix(2);
    EXPECT_EQ(out[0], 0x20) << "the new bytes";
    EXPECT_EQ(out[2], 0x1010);
}

struct SizeCase {
    const char* name;
    SourceCase source;
    DWORD bytes;
    // What CreateSoundBuffer must return; frames is compared only when this is Ok.
    DSResult made;
    int frames;  // heard, when made
};

class BufferSizes : public EffectVoices, public testing::WithParamInterface<SizeCase> {};

TEST_P(BufferSizes, PlayWholeFramesOnlyOrAreRefused) {
    const SizeCase& size = GetParam();
    const WAVEFORMATEX format = FormatOf(size.source);
    const DSBUFFERDESC desc{sizeof(DSBUFFERDESC), DSBCAPS_STATIC, size.bytes, 0, &format};
    ASSERT_EQ(sound->CreateSoundBuffer(&desc, &buffer, nullptr), size.made);
    if (size.made != DSResult::Ok) {
        // A refusal must leave the pointer null, because TearDown releases whatever is there.
        EXPECT_EQ(buffer, nullptr);
        return;
    }
    void* region = nullptr;
    DWORD length = 0;
    ASSERT_EQ(buffer->Lock(0, size.bytes, &region, &length, nullptr, nullptr, 0), DSResult::Ok);
    // Not silence in either width: 0x70 lies below the 8-bit midpoint 0x80, and 16-bit samples
    // become 0x7070. FramesHeard needs that.
    std::fill_n(static_cast<std::uint8_t*>(region), length, 0x70);
    ASSERT_EQ(buffer->Unlock(region, length, nullptr, 0), DSResult::Ok);
    // The limit is well above the longest case, so the count ends where the sound does. 2001 bytes
    // of 16-bit mono are 1000 frames with one byte left over, which must not be heard.
    EXPECT_EQ(FramesHeard(*buffer, 4000), size.frames);
}

constexpr SourceCase kMono16{"", 1, 16, 44100};
constexpr SourceCase kStereo16{"", 2, 16, 44100};

// LongerThanTheLimit is mono, which doubles as stereo: half the limit plus 4 bytes would convert
// to 8 bytes more than MaxConvertedWaveBytes. Too little data for one frame is a bad parameter,
// too much is a lack of memory.
INSTANTIATE_TEST_SUITE_P(
    Sizes, BufferSizes,
    testing::Values(SizeCase{"OddBytesMono", kMono16, 2001, DSResult::Ok, 1000},
                    SizeCase{"OddBytesStereo", kStereo16, 4003, DSResult::Ok, 1000},
                    SizeCase{"OneFrame", kStereo16, 4, DSResult::Ok, 1},
                    SizeCase{"Mono8Bit", {"", 1, 8, 44100}, 999, DSResult::Ok, 999},
                    SizeCase{"Empty", kMono16, 0, DSResult::InvalidParam, 0},
                    SizeCase{"LessThanAFrame", kStereo16, 3, DSResult::InvalidParam, 0},
                    SizeCase{"LongerThanTheLimit", kMono16,
                             static_cast<DWORD>(MaxConvertedWaveBytes / 2 + 4),
                             DSResult::OutOfMemory, 0},
                    SizeCase{"Huge", kStereo16, 0xFFFFFFFFu, DSResult::OutOfMemory, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
