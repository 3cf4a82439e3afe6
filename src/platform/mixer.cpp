#include "platform/mixer.h"

#include <algorithm>
#include <cmath>

#include "platform/audio_backend.h"

namespace {

int openCount = 0;                    // MixerOpen calls not yet closed
std::vector<MixerVoice*> voices;      // voices that may play
MusicRenderer music = nullptr;
std::vector<std::int32_t> sums;       // the mixing accumulator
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

void AddVoice(MixerVoice& voice, std::size_t frames) {
    const std::size_t total = voice.samples.size() / MixChannels;
    std::size_t done = 0;
    while (voice.playing && done < frames) {
        if (voice.frame >= total) {
            if (voice.looping && total > 0) {
                voice.frame = 0;
            } else {
                voice.playing = false;
                break;
            }
        }
        const std::size_t count = std::min(frames - done, total - voice.frame);
        const std::int16_t* from = voice.samples.data() + voice.frame * MixChannels;
        std::int32_t* to = sums.data() + done * MixChannels;
        for (std::size_t i = 0; i < count * MixChannels; ++i) to[i] += from[i];
        voice.frame += count;
        done += count;
    }
}

}  // namespace

bool MixerOpen() {
    if (openCount == 0 && !BackendOpenAudio()) return false;
    ++openCount;
    return true;
}

void MixerClose() {
    if (openCount == 0) return;
    if (--openCount == 0) BackendCloseAudio();
}

bool MixerDeviceOpen() { return openCount > 0; }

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
