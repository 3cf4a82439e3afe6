/*
 * Carries a small part of the DirectSound interface over to the mixer. DirectSoundCreate opens the
 * mixer, CreateSoundBuffer checks the format and makes a zeroed buffer, and a round of Lock,
 * writing and Unlock turns its bytes into a mixer voice. Play, Stop, SetCurrentPosition and
 * GetStatus act on that voice, so a buffer must be unlocked once before it can play. Once the
 * mixer has the voice, its fields are read and written under the mixer's lock.
 */
#include "platform/sound.h"

#include <cstring>
#include <new>
#include <utility>
#include <vector>

#include "platform/audio_backend.h"
#include "platform/mixer.h"

namespace {

bool HasRoomForConversion(const WAVEFORMATEX& format, DWORD bytes) {
    // Counted for MixChannels channels whatever the source has, with one frame to spare, and in 64
    // bits so that a large buffer does not wrap the product.
    const std::uint64_t outFrames = ConvertedWaveFrames(format, bytes) + 1;
    return outFrames * MixChannels * sizeof(std::int16_t) <= MaxConvertedWaveBytes;
}

// The 14-byte form of the format block ends before the bits per sample;
// for PCM they follow from the block size.
WAVEFORMATEX Completed(const WAVEFORMATEX& format) {
    WAVEFORMATEX full = format;
    if (full.wFormatTag == WAVE_FORMAT_PCM && full.wBitsPerSample == 0 && full.nChannels != 0) {
        // A block of 4 bytes with 2 channels gives 4 * 8 / 2 = 16 bits. Zero channels are left
        // alone here and refused by IsPlayableFormat.
        full.wBitsPerSample = static_cast<WORD>(full.nBlockAlign * 8 / full.nChannels);
    }
    return full;
}

// 16-bit samples at the mixer's rate, in the host's byte order, need no
// conversion: the mixer reads them from the buffer itself.
bool PlaysInPlace(const WAVEFORMATEX& format) {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    return format.wBitsPerSample == 16 && format.nSamplesPerSec == MixRate;
#else
    return false;
#endif
}

}  // namespace

bool IsPlayableFormat(const WAVEFORMATEX& format) {
    if (format.wFormatTag != WAVE_FORMAT_PCM) return false;
    if (format.nChannels != 1 && format.nChannels != 2) return false;
    if (format.wBitsPerSample != 8 && format.wBitsPerSample != 16) return false;
    if (format.nSamplesPerSec < 100 || format.nSamplesPerSec > 200000) return false;
    // Stereo at 16 bits must have blocks of 4 bytes. A format that passes has a block size and a
    // rate above zero, which the divisions in FillVoice and SetCurrentPosition rely on.
    return format.nBlockAlign == format.nChannels * format.wBitsPerSample / 8;
}

IDirectSoundBuffer::IDirectSoundBuffer(DWORD bytes, const WAVEFORMATEX& format)
    : format_(format), bytes_(bytes) {}

IDirectSoundBuffer::~IDirectSoundBuffer() {
    delete[] words_;
    delete voice_;
}

bool IDirectSoundBuffer::FillVoice(MixerVoice* voice) const {
    const int channels = format_.nChannels;
    if (PlaysInPlace(format_)) {
        // The voice reads words_ itself, so the buffer must outlive it. The division drops an
        // incomplete last frame: 10 bytes in blocks of 4 make 2 frames.
        voice->Borrow(words_, bytes_ / format_.nBlockAlign, channels);
        return true;
    }
    std::vector<std::int16_t> converted;
    if (!ConvertWave(format_, Bytes(), bytes_, channels, &converted)) return false;
    voice->Own(std::move(converted), channels);
    return true;
}

// Out of the mixer before its samples go or the game writes the bytes again.
void IDirectSoundBuffer::DropVoice() {
    if (voice_ == nullptr) return;
    MixerLock();
    // Taken out under the lock first, so that the mixer no longer holds the pointer when the voice
    // is deleted.
    MixerRemoveVoice(voice_);
    MixerUnlock();
    delete voice_;
    voice_ = nullptr;
}

DSResult IDirectSoundBuffer::Lock(DWORD offset, DWORD bytes, void** region1, DWORD* length1,
                                  void** region2, DWORD* length2, DWORD /*flags*/) {
    if (region1 == nullptr || length1 == nullptr || words_ == nullptr) {
        return DSResult::InvalidParam;
    }
    if (locked_ || offset >= bytes_ || bytes == 0 || bytes > bytes_) {
        return DSResult::InvalidParam;
    }
    // A range past the end wraps to the start: in a buffer of 1000 bytes, 300 bytes from offset
    // 900 give a first region of 100 and a second of 200. The subtraction cannot wrap, as offset
    // is below bytes_.
    const DWORD first = bytes_ - offset < bytes ? bytes_ - offset : bytes;
    *region1 = Bytes() + offset;
    *length1 = first;
    if (region2 != nullptr) *region2 = first < bytes ? Bytes() : nullptr;
    if (length2 != nullptr) *length2 = bytes - first;
    locked_ = true;
    // The play state, the loop flag and the position live in the voice and go with it; until
    // Unlock succeeds, GetStatus reports 0 and Play fails.
    DropVoice();
    return DSResult::Ok;
}

DSResult IDirectSoundBuffer::Unlock(void* /*region1*/, DWORD /*length1*/, void* /*region2*/,
                                    DWORD /*length2*/) {
    if (!locked_) return DSResult::InvalidCall;
    // Cleared before anything can fail: after an error the buffer has no voice but can be locked
    // again.
    locked_ = false;
    auto* voice = new (std::nothrow) MixerVoice;
    if (voice == nullptr) return DSResult::OutOfMemory;
    // The whole buffer is converted, whichever part was locked, and outside the mixer's lock, so
    // that a long conversion does not hold it.
    if (!FillVoice(voice)) {
        delete voice;
        return DSResult::BadFormat;
    }
    // Lock took the last voice away; the game's writes are done.
    MixerLock();
    voice_ = voice;
    MixerAddVoice(voice_);
    MixerUnlock();
    return DSResult::Ok;
}

DSResult IDirectSoundBuffer::SetCurrentPosition(DWORD position) {
    if (voice_ == nullptr) return DSResult::InvalidCall;
    // From a byte offset in the file's format to a frame of the converted data.
    const std::uint64_t sourceFrame = position / format_.nBlockAlign;
    // For 16-bit stereo at half the mixer's rate, byte 4002 lies in source frame 1000, which
    // becomes frame 2000. The product is taken in 64 bits.
    const std::uint64_t frame = sourceFrame * MixRate / format_.nSamplesPerSec;
    MixerLock();
    voice_->frame = static_cast<std::size_t>(frame);
    MixerUnlock();
    return DSResult::Ok;
}

DSResult IDirectSoundBuffer::Play(DWORD /*reserved*/, DWORD /*priority*/, DWORD flags) {
    if (voice_ == nullptr) return DSResult::InvalidCall;
    MixerLock();
    // The frame is left as it is, so Play after Stop goes on from where the sound halted;
    // SetCurrentPosition is what rewinds it.
    voice_->looping = (flags & DSBPLAY_LOOPING) != 0;
    voice_->playing = true;
    MixerUnlock();
    return DSResult::Ok;
}

DSResult IDirectSoundBuffer::Stop() {
    // Without a voice nothing sounds, so stopping succeeds where Play would fail.
    if (voice_ == nullptr) return DSResult::Ok;
    MixerLock();
    voice_->playing = false;
    MixerUnlock();
    return DSResult::Ok;
}

DSResult IDirectSoundBuffer::GetStatus(DWORD* status) {
    if (status == nullptr) return DSResult::InvalidParam;
    *status = 0;
    if (voice_ == nullptr) return DSResult::Ok;
    MixerLock();
    if (voice_->playing) *status |= DSBSTATUS_PLAYING;
    // Stop leaves the loop flag set, so it is reported only together with playing.
    if (voice_->playing && voice_->looping) *status |= DSBSTATUS_LOOPING;
    MixerUnlock();
    return DSResult::Ok;
}

void IDirectSoundBuffer::Release() {
    // The destructor frees the voice without telling the mixer, so it must be taken out here. No
    // references are counted: one Release ends the buffer.
    DropVoice();
    delete this;
}

DSResult IDirectSound::SetCooperativeLevel(HWND /*window*/, DWORD /*level*/) {
    return DSResult::Ok;
}

DSResult IDirectSound::CreateSoundBuffer(const DSBUFFERDESC* desc, IDirectSoundBuffer** buffer,
                                         void* /*outer*/) {
    if (buffer == nullptr) return DSResult::InvalidParam;
    *buffer = nullptr;
    if (desc == nullptr) return DSResult::InvalidParam;
    if ((desc->dwFlags & DSBCAPS_PRIMARYBUFFER) != 0) {
        // The primary buffer stands for the device's own stream: nothing to fill.
        *buffer = new (std::nothrow) IDirectSoundBuffer(0, WAVEFORMATEX{});
        return *buffer != nullptr ? DSResult::Ok : DSResult::OutOfMemory;
    }
    if (desc->lpwfxFormat == nullptr || desc->dwBufferBytes == 0) return DSResult::InvalidParam;
    // Completed before the check, which would refuse a format with 0 bits per sample.
    const WAVEFORMATEX format = Completed(*desc->lpwfxFormat);
    if (!IsPlayableFormat(format)) return DSResult::BadFormat;
    if (desc->dwBufferBytes < format.nBlockAlign) return DSResult::InvalidParam;
    if (!HasRoomForConversion(format, desc->dwBufferBytes)) return DSResult::OutOfMemory;
    auto* made = new (std::nothrow) IDirectSoundBuffer(desc->dwBufferBytes, format);
    if (made == nullptr) return DSResult::OutOfMemory;
    // Rounded up to whole 16-bit words: 5 bytes take 3 words.
    const std::size_t words = (std::size_t{desc->dwBufferBytes} + 1) / 2;
    made->words_ = new (std::nothrow) std::int16_t[words];
    if (made->words_ == nullptr) {
        delete made;
        return DSResult::OutOfMemory;
    }
    std::memset(made->words_, 0, words * sizeof(std::int16_t));
    *buffer = made;
    return DSResult::Ok;
}

void IDirectSound::Release() {
    // The mixer is closed after the object is gone, which works because MixerClose uses no member.
    // It answers the MixerOpen in DirectSoundCreate.
    delete this;
    MixerClose();
}

DSResult DirectSoundCreate(const void* /*device*/, IDirectSound** object, void* /*outer*/) {
    if (object == nullptr) return DSResult::InvalidParam;
    *object = nullptr;
    if (!MixerOpen()) return DSResult::NoDriver;
    *object = new (std::nothrow) IDirectSound;
    if (*object == nullptr) {
        MixerClose();
        return DSResult::OutOfMemory;
    }
    return DSResult::Ok;
}
