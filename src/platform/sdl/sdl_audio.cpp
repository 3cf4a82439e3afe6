// Sound output through one SDL audio device; effect conversion with SDL's
// audio converter.
#include <SDL.h>

#include <cstring>

#include "platform/audio_backend.h"
#include "platform/mixer.h"

namespace {

SDL_AudioDeviceID device = 0;

void SDLCALL FillStream(void* /*user*/, Uint8* stream, int bytes) {
    const int frameBytes = MixChannels * static_cast<int>(sizeof(std::int16_t));
    std::memset(stream, 0, static_cast<std::size_t>(bytes));
    MixAudio(reinterpret_cast<std::int16_t*>(stream), bytes / frameBytes);
}

SDL_AudioFormat SdlFormatOf(const WAVEFORMATEX& format) {
    return format.wBitsPerSample == 8 ? AUDIO_U8 : AUDIO_S16LSB;
}

}  // namespace

bool BackendOpenAudio() {
    if (device != 0) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    SDL_AudioSpec wanted;
    SDL_zero(wanted);
    wanted.freq = MixRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = MixChannels;
    wanted.samples = 1024;
    wanted.callback = FillStream;
    SDL_AudioSpec obtained;
    device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    SDL_PauseAudioDevice(device, 0);
    return true;
}

void BackendCloseAudio() {
    if (device == 0) return;
    SDL_CloseAudioDevice(device);
    device = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void BackendLockAudio() {
    if (device != 0) SDL_LockAudioDevice(device);
}

void BackendUnlockAudio() {
    if (device != 0) SDL_UnlockAudioDevice(device);
}

bool BackendConvertWave(const WAVEFORMATEX& format, const std::uint8_t* data, std::size_t bytes,
                        std::vector<std::int16_t>* out) {
    const std::size_t frames = bytes / format.nBlockAlign;
    const std::size_t usable = frames * format.nBlockAlign;
    if (usable == 0) return false;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, SdlFormatOf(format), static_cast<Uint8>(format.nChannels),
                          static_cast<int>(format.nSamplesPerSec), AUDIO_S16SYS, MixChannels,
                          MixRate) < 0) {
        return false;
    }
    if (usable > static_cast<std::size_t>(SDL_MAX_SINT32 / cvt.len_mult)) return false;
    cvt.len = static_cast<int>(usable);
    std::vector<Uint8> work(usable * static_cast<std::size_t>(cvt.len_mult));
    std::memcpy(work.data(), data, usable);
    cvt.buf = work.data();
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) return false;
    const std::size_t converted = cvt.needed ? static_cast<std::size_t>(cvt.len_cvt) : usable;
    const std::size_t frameBytes = MixChannels * sizeof(std::int16_t);
    out->assign(converted / frameBytes * MixChannels, 0);
    std::memcpy(out->data(), work.data(), out->size() * sizeof(std::int16_t));
    return true;
}
