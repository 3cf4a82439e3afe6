// Effects are converted once to the device format with SDL's audio
// converter, the same for both backends (it needs no initialised SDL).
#include <SDL.h>

#include <cstring>

#include "platform/audio_backend.h"
#include "platform/mixer.h"

namespace {

SDL_AudioFormat SdlFormatOf(const WAVEFORMATEX& format) {
    return format.wBitsPerSample == 8 ? AUDIO_U8 : AUDIO_S16LSB;
}

}  // namespace

bool ConvertWave(const WAVEFORMATEX& format, const std::uint8_t* data, std::size_t bytes,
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
