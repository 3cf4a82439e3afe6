// The headless backend's sound: the mixer runs on the virtual clock and
// its output is kept for tests to read.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace headless {

// Interleaved 16-bit stereo frames at 44100 Hz mixed since the last clear,
// while the device was open (at most the last two minutes).
const std::vector<std::int16_t>& CapturedAudio();
void ClearCapturedAudio();
// Whether the program has the audio device open.
bool AudioDeviceOpen();
// Called each time the program opens the audio device (null: nobody).
void SetAudioOpenListener(std::function<void()> listener);
// No device open and nothing captured (part of Reset).
void ResetAudioCapture();

}  // namespace headless
