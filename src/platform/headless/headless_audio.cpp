#include "platform/headless/headless_audio.h"

#include <algorithm>

#include "platform/audio_backend.h"
#include "platform/headless/headless.h"
#include "platform/mixer.h"

namespace {

constexpr std::size_t kKeptSamples = 2u * 60u * MixRate * MixChannels;

bool deviceOpen = false;
std::vector<std::int16_t> captured;
std::vector<std::int16_t> block;

std::uint64_t FramesUntil(DWORD ms) { return std::uint64_t{ms} * MixRate / 1000; }

void Capture(int frames) {
    block.assign(static_cast<std::size_t>(frames) * MixChannels, 0);
    MixAudio(block.data(), frames);
    captured.insert(captured.end(), block.begin(), block.end());
    // Drop the oldest in large steps, so long sessions stay cheap.
    if (captured.size() > kKeptSamples + kKeptSamples / 2) {
        captured.erase(captured.begin(), captured.end() - kKeptSamples);
    }
}

// Each stretch of virtual time becomes that many mixed frames.
void OnClock(DWORD fromMs, DWORD toMs) {
    if (!deviceOpen || toMs <= fromMs) return;
    std::uint64_t frames = FramesUntil(toMs) - FramesUntil(fromMs);
    while (frames > 0) {
        const int chunk = static_cast<int>(std::min<std::uint64_t>(frames, MixRate));
        Capture(chunk);
        frames -= static_cast<std::uint64_t>(chunk);
    }
}

std::int16_t SampleAt(const WAVEFORMATEX& format, const std::uint8_t* frame, int channel) {
    const int which = format.nChannels == 2 ? channel : 0;
    if (format.wBitsPerSample == 8) {
        return static_cast<std::int16_t>((frame[which] - 128) * 256);
    }
    const std::uint8_t* at = frame + which * 2;
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(at[0] | at[1] << 8));
}

}  // namespace

namespace headless {

const std::vector<std::int16_t>& CapturedAudio() { return captured; }

void ClearCapturedAudio() { captured.clear(); }

bool AudioDeviceOpen() { return deviceOpen; }

}  // namespace headless

bool BackendOpenAudio() {
    if (!headless::CurrentConfig().audioDevice) return false;
    deviceOpen = true;
    headless::SetClockListener(OnClock);
    return true;
}

void BackendCloseAudio() {
    deviceOpen = false;
    headless::SetClockListener(nullptr);
}

// The mixer runs on the program's own thread here: nothing to keep apart.
void BackendLockAudio() {}

void BackendUnlockAudio() {}

// Linear interpolation onto the device rate (the real backend uses SDL's
// converter; this one only has to sound alike for the tests).
bool BackendConvertWave(const WAVEFORMATEX& format, const std::uint8_t* data, std::size_t bytes,
                        std::vector<std::int16_t>* out) {
    const std::size_t frames = bytes / format.nBlockAlign;
    if (frames == 0 || format.nSamplesPerSec == 0) return false;
    const std::uint64_t rate = format.nSamplesPerSec;
    const std::uint64_t outFrames = (frames * std::uint64_t{MixRate} + rate - 1) / rate;
    out->assign(static_cast<std::size_t>(outFrames) * MixChannels, 0);
    for (std::uint64_t j = 0; j < outFrames; ++j) {
        const std::uint64_t where = j * rate;
        const std::size_t i = static_cast<std::size_t>(where / MixRate);
        const std::size_t next = std::min(i + 1, frames - 1);
        const std::int64_t fraction = static_cast<std::int64_t>(where % MixRate);
        for (int c = 0; c < MixChannels; ++c) {
            const std::int64_t a = SampleAt(format, data + i * format.nBlockAlign, c);
            const std::int64_t b = SampleAt(format, data + next * format.nBlockAlign, c);
            (*out)[j * MixChannels + c] =
                static_cast<std::int16_t>(a + (b - a) * fraction / MixRate);
        }
    }
    return true;
}
