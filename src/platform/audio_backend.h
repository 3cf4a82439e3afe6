// What each backend provides for sound: the output device that pulls from
// the mixer, the lock that keeps the game thread and the mixer apart; and
// (shared by both) the one-time conversion of an effect's samples.
// Game code never includes this file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/sound.h"

// Opens the device (44100 Hz, 16-bit, stereo) that calls MixAudio;
// false when there is none.
bool BackendOpenAudio();
void BackendCloseAudio();

// Keeps MixAudio from running in between; nests with itself.
void BackendLockAudio();
void BackendUnlockAudio();

// A converted effect may take this much memory as stereo (about three
// minutes of sound), so that no effect file makes the game allocate more
// than 64 MB; the same length is the limit for any effect.
constexpr std::uint64_t MaxConvertedWaveBytes = 32ull * 1024 * 1024;

// Frames that bytes of PCM in format become at MixRate (about; the resampler
// may add a few).
std::uint64_t ConvertedWaveFrames(const WAVEFORMATEX& format, std::size_t bytes);
// Shared by both backends: PCM in the given (playable) format to 16-bit
// samples at MixRate, interleaved stereo or (channels 1, mono sources only)
// one channel of that stereo, in a vector of exactly their size. False if the converter refuses it,
// if the result would exceed MaxConvertedWaveBytes, or if it holds no frame.
bool ConvertWave(const WAVEFORMATEX& format, const std::uint8_t* data, std::size_t bytes,
                 int channels, std::vector<std::int16_t>* out);
