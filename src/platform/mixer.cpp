#include "platform/mixer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/audio_backend.h"

namespace {

int openCount = 0;                // MixerOpen calls not yet closed
std::vector<MixerVoice*> voices;  // voices that may play
MusicRenderer music = nullptr;
std::vector<std::int32_t> sums;  // the mixing accumulator
std::vector<std::int16_t> musicFrames;

// The output's soft limit. Sums up to kKnee pass unchanged: the music
// alone peaks below it (near -6 dBFS). Louder sums, effects over the
// music, bend smoothly towards kCeiling, a little below full scale, and
// never reach it: x / (1 + x) above the knee, which meets the straight
// line there with the same slope. No state, so it is the same every run.
constexpr double kKnee = 22938.0;     // 0.7 of full scale, -3.1 dBFS
constexpr double kCeiling = 32112.0;  // 0.98 of full scale, -0.2 dBFS

std::int16_t Limit(std::int32_t sum) {
    const double size = std::abs(static_cast<double>(sum));
    if (size <= kKnee) return static_cast<std::int16_t>(sum);
    const double room = kCeiling - kKnee;
    const double over = (size - kKnee) / room;
    const auto bent = static_cast<std::int16_t>(std::lround(kKnee + room * over / (1.0 + over)));
    return static_cast<std::int16_t>(sum < 0 ? -bent : bent);
}

void AddMusic(std::size_t frames) {
    if (music == nullptr) return;
    musicFrames.assign(frames * MixChannels, 0);
    if (!music(musicFrames.data(), static_cast<int>(frames))) return;
    for (std::size_t i = 0; i < musicFrames.size(); ++i) sums[i] += musicFrames[i];
}

// SDL widens 16-bit mono to stereo through floats and back, x / 32768 *
// 32767. Its vector code rounds that to the nearest (ties to even); its
// plain code, which takes the frames after the last whole group of four,
// truncates it and keeps -32768. A borrowed mono sample is mixed at the
// level its stereo copy had, where the group boundaries fell at the
// start of the sound (SDL 2.26; the effect tests compare with SDL itself).
constexpr std::size_t kVectorFrames = 4;

std::int32_t RoundedLevel(std::int16_t sample) {
    // Adding and taking away 1.5 * 2^23 rounds a float of this size to a
    // whole number the way the vector code does, without a library call.
    constexpr float kRounder = 12582912.0f;
    const float level = sample * (1.0f / 32768.0f) * 32767.0f;
    return static_cast<std::int32_t>((level + kRounder) - kRounder);
}

std::int32_t TruncatedLevel(std::int16_t sample) {
    if (sample == -32768) return sample;
    return static_cast<std::int32_t>(sample * (1.0f / 32768.0f) * 32767.0f);
}

template <typename Level>
void AddToBoth(const std::int16_t* from, std::size_t count, std::int32_t* to, Level level) {
    for (std::size_t i = 0; i < count; ++i) {
        const std::int32_t value = level(from[i]);
        to[2 * i] += value;
        to[2 * i + 1] += value;
    }
}

void AddMono(const MixerVoice& voice, std::size_t count, std::int32_t* to) {
    const std::int16_t* from = voice.samples + voice.frame;
    if (!voice.borrowed) {
        AddToBoth(from, count, to, [](std::int16_t sample) { return std::int32_t{sample}; });
        return;
    }
    const std::size_t rounded = voice.frames - voice.frames % kVectorFrames;
    const std::size_t head = voice.frame < rounded ? std::min(count, rounded - voice.frame) : 0;
    AddToBoth(from, head, to, RoundedLevel);
    AddToBoth(from + head, count - head, to + 2 * head, TruncatedLevel);
}

void AddFrames(const MixerVoice& voice, std::size_t count, std::int32_t* to) {
    if (voice.channels == 1) {
        AddMono(voice, count, to);
        return;
    }
    const std::int16_t* from = voice.samples + voice.frame * MixChannels;
    for (std::size_t i = 0; i < count * MixChannels; ++i) to[i] += from[i];
}

void AddVoice(MixerVoice& voice, std::size_t frames) {
    std::size_t done = 0;
    while (voice.playing && done < frames) {
        if (voice.frame >= voice.frames) {
            if (voice.looping && voice.frames > 0) {
                voice.frame = 0;
            } else {
                voice.playing = false;
                break;
            }
        }
        const std::size_t count = std::min(frames - done, voice.frames - voice.frame);
        AddFrames(voice, count, sums.data() + done * MixChannels);
        voice.frame += count;
        done += count;
    }
}

}  // namespace

void MixerVoice::Own(std::vector<std::int16_t> converted, int channelCount) {
    own = std::move(converted);
    samples = own.data();
    channels = channelCount;
    frames = own.size() / static_cast<std::size_t>(channelCount);
    borrowed = false;
}

void MixerVoice::Borrow(const std::int16_t* fileSamples, std::size_t frameCount, int channelCount) {
    own.clear();
    samples = fileSamples;
    frames = frameCount;
    channels = channelCount;
    borrowed = true;
}

bool MixerOpen() {
    if (openCount == 0 && !BackendOpenAudio()) return false;
    ++openCount;
    return true;
}

void MixerClose() {
    if (openCount == 0) return;
    if (--openCount == 0) BackendCloseAudio();
}

void MixerLock() { BackendLockAudio(); }

void MixerUnlock() { BackendUnlockAudio(); }

void MixerAddVoice(MixerVoice* voice) {
    if (voice->added) return;
    voices.push_back(voice);
    voice->added = true;
}

void MixerRemoveVoice(MixerVoice* voice) {
    voices.erase(std::remove(voices.begin(), voices.end(), voice), voices.end());
    voice->added = false;
}

void MixerSetMusic(MusicRenderer renderer) { music = renderer; }

void MixAudio(std::int16_t* out, int frames) {
    if (frames <= 0) return;
    const std::size_t count = static_cast<std::size_t>(frames);
    sums.assign(count * MixChannels, 0);
    AddMusic(count);
    for (MixerVoice* voice : voices) AddVoice(*voice, count);
    for (std::size_t i = 0; i < sums.size(); ++i) out[i] = Limit(sums[i]);
}
