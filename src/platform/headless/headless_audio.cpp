/*
 * Turns virtual time into mixed sound. Opening the device hooks OnClock to the headless clock, and
 * each advance then pulls the matching number of frames through MixAudio into captured. Closing
 * unhooks the clock but keeps the samples.
 */
#include "platform/headless/headless_audio.h"

#include <algorithm>
#include <utility>

#include "platform/audio_backend.h"
#include "platform/headless/headless.h"
#include "platform/mixer.h"

namespace {

// Two minutes, 10,584,000 samples; the buffer may reach three before it is cut back to this.
constexpr std::size_t kKeptSamples = 2u * 60u * MixRate * MixChannels;

bool deviceOpen = false;
std::function<void()> openListener;
std::vector<std::int16_t> captured;
std::vector<std::int16_t> block;

// Counting from time zero keeps rounding from piling up: ten 1 ms steps give 441 frames, not 440.
// 64 bits are needed after about 97 seconds.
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
        // At most one second per pass bounds the block: 2500 ms mixes 44100, 44100 and 22050
        // frames.
        const int chunk = static_cast<int>(std::min<std::uint64_t>(frames, MixRate));
        Capture(chunk);
        frames -= static_cast<std::uint64_t>(chunk);
    }
}

}  // namespace

namespace headless {

const std::vector<std::int16_t>& CapturedAudio() { return captured; }

void ClearCapturedAudio() { captured.clear(); }

bool AudioDeviceOpen() { return deviceOpen; }

void SetAudioOpenListener(std::function<void()> listener) { openListener = std::move(listener); }

// The clock listener is cleared by Reset itself.
void ResetAudioCapture() {
    deviceOpen = false;
    captured.clear();
    openListener = nullptr;
}

}  // namespace headless

bool BackendOpenAudio() {
    if (!headless::CurrentConfig().audioDevice) return false;
    deviceOpen = true;
    headless::SetClockListener(OnClock);
    if (openListener) openListener();
    return true;
}

void BackendCloseAudio() {
    deviceOpen = false;
    headless::SetClockListener(nullptr);
}

// The mixer runs on the program's own thread here: nothing to keep apart.
void BackendLockAudio() {}

void BackendUnlockAudio() {}
