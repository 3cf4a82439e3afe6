// The one mixer: adds the playing effect voices and the module music into
// the device's stream of 16-bit stereo frames at 44100 Hz, under a soft
// limit that keeps loud sums below full scale. The backend's
// audio thread calls MixAudio; everything else changes mixer state only
// between MixerLock and MixerUnlock.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

constexpr int MixRate = 44100;
constexpr int MixChannels = 2;

// One effect: 16-bit samples at MixRate, mono or interleaved stereo, and
// where it plays. The samples are the voice's own (converted once) or
// borrowed from the bytes of the buffer the game filled, which then
// outlive the voice and stay unchanged while it is in the mixer.
struct MixerVoice {
    // Takes converted samples of the given channel count.
    void Own(std::vector<std::int16_t> converted, int channelCount);
    // Plays the file's own samples (16-bit at MixRate); mono ones sound in
    // both ears at the level SDL's conversion to stereo gives them.
    void Borrow(const std::int16_t* fileSamples, std::size_t frameCount, int channelCount);

    std::vector<std::int16_t> own;          // converted samples, if any
    const std::int16_t* samples = nullptr;  // own's, or the borrowed ones
    std::size_t frames = 0;
    int channels = MixChannels;
    bool borrowed = false;
    std::size_t frame = 0;  // next frame to play
    bool playing = false;
    bool looping = false;
    bool added = false;  // in the mixer's list
};

// Writes frames of stereo music to out; false when it has nothing to play.
using MusicRenderer = bool (*)(std::int16_t* out, int frames);

// The device is opened on the first MixerOpen and closed on the last
// MixerClose; false when no device can be opened (then nothing is counted).
bool MixerOpen();
void MixerClose();

void MixerLock();
void MixerUnlock();

// Both under MixerLock.
void MixerAddVoice(MixerVoice* voice);
void MixerRemoveVoice(MixerVoice* voice);
void MixerSetMusic(MusicRenderer renderer);

// The audio thread's side: frames of interleaved stereo into out.
void MixAudio(std::int16_t* out, int frames);
