// Our stand-in for DirectSound: one device object, a primary buffer that
// plays nothing of its own, and static secondary buffers that hold one
// effect each. A buffer is filled once through Lock/Unlock; at Unlock it
// becomes playable (16-bit samples at the mixer's rate are played where
// they lie, others are converted once to 16-bit at that rate), and Play
// starts it from its current position. Different buffers sound together.
// Between Lock and Unlock a buffer is silent and has nothing to play.
#pragma once

#include <cstdint>

#include "platform/win_types.h"

enum class DSResult {
    Ok,
    NoDriver,   // no audio device can be opened
    BadFormat,  // not PCM the converter takes
    InvalidParam,
    InvalidCall,  // e.g. Play on a buffer never filled
    OutOfMemory,
};

inline bool Succeeded(DSResult result) { return result == DSResult::Ok; }

constexpr WORD WAVE_FORMAT_PCM = 1;

// The "fmt " chunk of a WAV file. The 14-byte form ends before
// wBitsPerSample: copy what the file has into a zeroed record, and a PCM
// buffer takes its bits per sample from nBlockAlign.
struct WAVEFORMATEX {
    WORD wFormatTag;
    WORD nChannels;
    DWORD nSamplesPerSec;
    DWORD nAvgBytesPerSec;
    WORD nBlockAlign;
    WORD wBitsPerSample;
    WORD cbSize;
};

constexpr DWORD DSSCL_NORMAL = 1;

constexpr DWORD DSBCAPS_PRIMARYBUFFER = 0x01;
constexpr DWORD DSBCAPS_STATIC = 0x02;
constexpr DWORD DSBCAPS_CTRLFREQUENCY = 0x20;
constexpr DWORD DSBCAPS_CTRLPAN = 0x40;
constexpr DWORD DSBCAPS_CTRLVOLUME = 0x80;

constexpr DWORD DSBPLAY_LOOPING = 0x01;

constexpr DWORD DSBSTATUS_PLAYING = 0x01;
constexpr DWORD DSBSTATUS_LOOPING = 0x04;

struct DSBUFFERDESC {
    DWORD dwSize;
    DWORD dwFlags;
    DWORD dwBufferBytes;
    DWORD dwReserved;
    const WAVEFORMATEX* lpwfxFormat;
};

struct MixerVoice;

class IDirectSoundBuffer {
public:
    // Bytes [offset, offset + bytes) of the buffer as up to two regions;
    // the second is used only when the range wraps past the end.
    DSResult Lock(DWORD offset, DWORD bytes, void** region1, DWORD* length1, void** region2,
                  DWORD* length2, DWORD flags);
    // The data are complete: converted here if they need it.
    DSResult Unlock(void* region1, DWORD length1, void* region2, DWORD length2);
    // position is a byte offset into the buffer's own format.
    DSResult SetCurrentPosition(DWORD position);
    DSResult Play(DWORD reserved, DWORD priority, DWORD flags);
    DSResult Stop();
    DSResult GetStatus(DWORD* status);
    void Release();

private:
    friend class IDirectSound;
    IDirectSoundBuffer(DWORD bytes, const WAVEFORMATEX& format);
    ~IDirectSoundBuffer();

    std::uint8_t* Bytes() const { return reinterpret_cast<std::uint8_t*>(words_); }
    bool FillVoice(MixerVoice* voice) const;
    void DropVoice();

    WAVEFORMATEX format_;
    // The bytes as the game wrote them, held in 16-bit words so that a
    // voice may read its samples from them in place.
    std::int16_t* words_ = nullptr;
    DWORD bytes_;
    bool locked_ = false;
    MixerVoice* voice_ = nullptr;  // what plays; null until filled and while locked
};

class IDirectSound {
public:
    DSResult SetCooperativeLevel(HWND window, DWORD level);
    DSResult CreateSoundBuffer(const DSBUFFERDESC* desc, IDirectSoundBuffer** buffer, void* outer);
    void Release();

private:
    friend DSResult DirectSoundCreate(const void*, IDirectSound**, void*);
    IDirectSound() = default;
    ~IDirectSound() = default;
};

// device: null for the default device. Fails with NoDriver when no audio
// device can be opened; the program then runs silent.
DSResult DirectSoundCreate(const void* device, IDirectSound** object, void* outer);

// Whether the format is PCM we can play: 8-bit unsigned or 16-bit signed,
// mono or stereo, a rate between 100 and 200000 Hz.
bool IsPlayableFormat(const WAVEFORMATEX& format);
