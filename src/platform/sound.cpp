#include "platform/sound.h"

#include <cstring>
#include <new>

#include "platform/audio_backend.h"
#include "platform/mixer.h"

namespace {

bool HasRoomForConversion(const WAVEFORMATEX& format, DWORD bytes) {
    const std::uint64_t outFrames = ConvertedWaveFrames(format, bytes) + 1;
    return outFrames * MixChannels * sizeof(std::int16_t) <= MaxConvertedWaveBytes;
}

// The 14-byte form of the format block ends before the bits per sample;
// for PCM they follow from the block size.
WAVEFORMATEX Completed(const WAVEFORMATEX& format) {
    WAVEFORMATEX full = format;
    if (full.wFormatTag == WAVE_FORMAT_PCM && full.wBitsPerSample == 0 && full.nChannels != 0) {
        full.wBitsPerSample = static_cast<WORD>(full.nBlockAlign * 8 / full.nChannels);
    }
    return full;
}

}  // namespace

bool IsPlayableFormat(const WAVEFORMATEX& format) {
    if (format.wFormatTag != WAVE_FORMAT_PCM) return false;
    if (format.nChannels != 1 && format.nChannels != 2) return false;
    if (format.wBitsPerSample != 8 && format.wBitsPerSample != 16) return false;
    if (format.nSamplesPerSec < 100 || format.nSamplesPerSec > 200000) return false;
    return format.nBlockAlign == format.nChannels * format.wBitsPerSample / 8;
}

IDirectSoundBuffer::IDirectSoundBuffer(DWORD bytes, const WAVEFORMATEX& format)
    : format_(format), bytes_(bytes) {}

IDirectSoundBuffer::~IDirectSoundBuffer() {
    delete[] data_;
    delete voice_;
}

DSResult IDirectSoundBuffer::Lock(DWORD offset, DWORD bytes, void** region1, DWORD* length1,
                                  void** region2, DWORD* length2, DWORD /*flags*/) {
    if (region1 == nullptr || length1 == nullptr || data_ == nullptr) {
        return DSResult::InvalidParam;
    }
    if (locked_ || offset >= bytes_ || bytes == 0 || bytes > bytes_) {
        return DSResult::InvalidParam;
    }
    const DWORD first = bytes_ - offset < bytes ? bytes_ - offset : bytes;
    *region1 = data_ + offset;
    *length1 = first;
    if (region2 != nullptr) *region2 = first < bytes ? data_ : nullptr;
    if (length2 != nullptr) *length2 = bytes - first;
    locked_ = true;
    return DSResult::Ok;
}

DSResult IDirectSoundBuffer::Unlock(void* /*region1*/, DWORD /*length1*/, void* /*region2*/,
                                    DWORD /*length2*/) {
    if (!locked_) return DSResult::InvalidCall;
    locked_ = false;
    auto* voice = new (std::nothrow) MixerVoice;
    if (voice == nullptr) return DSResult::OutOfMemory;
    if (!ConvertWave(format_, data_, bytes_, &voice->samples)) {
        delete voice;
        return DSResult::BadFormat;
    }
    MixerLock();
    MixerVoice* old = voice_;
    if (old != nullptr) MixerRemoveVoice(old);
    voice_ = voice;
    MixerAddVoice(voice_);
    MixerUnlock();
    delete old;
    return DSResult::Ok;
}

DSResult IDirectSoundBuffer::SetCurrentPosition(DWORD position) {
    if (voice_ == nullptr) return DSResult::InvalidCall;
    // From a byte offset in the file's format to a frame of the converted data.
    const std::uint64_t sourceFrame = position / format_.nBlockAlign;
    const std::uint64_t frame = sourceFrame * MixRate / format_.nSamplesPerSec;
    MixerLock();
    voice_->frame = static_cast<std::size_t>(frame);
    MixerUnlock();
    return DSResult::Ok;
}

DSResult IDirectSoundBuffer::Play(DWORD /*reserved*/, DWORD /*priority*/, DWORD flags) {
    if (voice_ == nullptr) return DSResult::InvalidCall;
    MixerLock();
    voice_->looping = (flags & DSBPLAY_LOOPING) != 0;
    voice_->playing = true;
    MixerUnlock();
    return DSResult::Ok;
}

DSResult IDirectSoundBuffer::Stop() {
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
    if (voice_->playing && voice_->looping) *status |= DSBSTATUS_LOOPING;
    MixerUnlock();
    return DSResult::Ok;
}

void IDirectSoundBuffer::Release() {
    if (voice_ != nullptr) {
        MixerLock();
        MixerRemoveVoice(voice_);
        MixerUnlock();
    }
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
    const WAVEFORMATEX format = Completed(*desc->lpwfxFormat);
    if (!IsPlayableFormat(format)) return DSResult::BadFormat;
    if (desc->dwBufferBytes < format.nBlockAlign) return DSResult::InvalidParam;
    if (!HasRoomForConversion(format, desc->dwBufferBytes)) return DSResult::OutOfMemory;
    auto* made = new (std::nothrow) IDirectSoundBuffer(desc->dwBufferBytes, format);
    if (made == nullptr) return DSResult::OutOfMemory;
    made->data_ = new (std::nothrow) std::uint8_t[desc->dwBufferBytes];
    if (made->data_ == nullptr) {
        delete made;
        return DSResult::OutOfMemory;
    }
    std::memset(made->data_, 0, desc->dwBufferBytes);
    *buffer = made;
    return DSResult::Ok;
}

void IDirectSound::Release() {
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
