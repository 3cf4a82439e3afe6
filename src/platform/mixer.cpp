#include "platform/mixer.h"

#include <algorithm>
#include <limits>

#include "platform/audio_backend.h"

namespace {

int openCount = 0;                    // MixerOpen calls not yet closed
std::vector<MixerVoice*> voices;      // voices that may play
MusicRenderer music = nullptr;
std::vector<std::int32_t> sums;       // the mixing accumulator
std::vector<std::int16_t> musicFrames;

std::int16_t Clamp(std::int32_t value) {
    const std::int32_t low = std::numeric_limits<std::int16_t>::min();
    const std::int32_t high = std::numeric_limits<std::int16_t>::max();
    return static_cast<std::int16_t>(std::clamp(value, low, high));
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
    for (std::size_t i = 0; i < sums.size(); ++i) out[i] = Clamp(sums[i]);
}
