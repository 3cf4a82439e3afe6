// Effects are converted once to 16-bit samples at MixRate with SDL's audio
// stream, the same for both backends (it needs no initialised SDL). It
// makes stereo; a mono effect keeps one of its two equal channels. The
// samples go in by pieces of about a tenth of a second, so the converter's
// own buffers stay small whatever the rates; the result is allocated once,
// at its own length.
#include <SDL.h>

#include <algorithm>

#include "platform/audio_backend.h"
#include "platform/mixer.h"

namespace {

constexpr std::uint64_t kPieceFrames = 4096;  // converted frames per piece

SDL_AudioFormat SdlFormatOf(const WAVEFORMATEX& format) {
    return format.wBitsPerSample == 8 ? AUDIO_U8 : AUDIO_S16LSB;
}

// Source bytes that make about kPieceFrames converted frames.
std::size_t PieceBytes(const WAVEFORMATEX& format) {
    const std::uint64_t frames = kPieceFrames * format.nSamplesPerSec / MixRate;
    return static_cast<std::size_t>(std::max<std::uint64_t>(frames, 1) * format.nBlockAlign);
}

// Moves what the stream has converted so far (stereo) into out after its
// first *filled samples, both channels or, for a mono out, the left one
// (the same as the right: the stream widens mono by copying), as far as
// out reaches; the resampler's few frames past the sound's end stay behind.
bool Drain(SDL_AudioStream* stream, int channels, std::vector<std::int16_t>* out,
           std::size_t* filled) {
    constexpr std::size_t kFrames = 1024;
    constexpr std::size_t kFrameBytes = MixChannels * sizeof(std::int16_t);
    std::int16_t frames[kFrames * MixChannels];
    const auto step = static_cast<std::size_t>(channels);
    for (;;) {
        const std::size_t room = std::min((out->size() - *filled) / step, kFrames);
        if (room == 0) return true;
        const int got = SDL_AudioStreamGet(stream, frames, static_cast<int>(room * kFrameBytes));
        if (got < 0) return false;
        const std::size_t count = static_cast<std::size_t>(got) / kFrameBytes;
        std::int16_t* to = out->data() + *filled;
        for (std::size_t i = 0; i < count * step; ++i)
            to[i] = frames[i / step * MixChannels + i % step];
        *filled += count * step;
        if (count < room) return true;
    }
}

}  // namespace

std::uint64_t ConvertedWaveFrames(const WAVEFORMATEX& format, std::size_t bytes) {
    if (format.nBlockAlign == 0 || format.nSamplesPerSec == 0) return 0;
    return std::uint64_t{bytes / format.nBlockAlign} * MixRate / format.nSamplesPerSec;
}

bool ConvertWave(const WAVEFORMATEX& format, const std::uint8_t* data, std::size_t bytes,
                 int channels, std::vector<std::int16_t>* out) {
    out->clear();
    if (format.nBlockAlign == 0 || bytes < format.nBlockAlign) return false;
    if (channels != MixChannels && (channels != 1 || format.nChannels != 1)) return false;
    const std::size_t usable = bytes / format.nBlockAlign * format.nBlockAlign;
    const std::uint64_t frames = ConvertedWaveFrames(format, usable);
    // The limit is on the length, the same for mono as for stereo.
    if (frames == 0 || frames * MixChannels * sizeof(std::int16_t) > MaxConvertedWaveBytes) {
        return false;
    }
    const std::uint64_t samples = frames * static_cast<std::uint64_t>(channels);
    SDL_AudioStream* stream = SDL_NewAudioStream(
        SdlFormatOf(format), static_cast<Uint8>(format.nChannels),
        static_cast<int>(format.nSamplesPerSec), AUDIO_S16SYS, MixChannels, MixRate);
    if (stream == nullptr) return false;
    out->resize(static_cast<std::size_t>(samples));
    std::size_t filled = 0;
    const std::size_t piece = PieceBytes(format);
    bool ok = true;
    for (std::size_t at = 0; ok && at < usable; at += piece) {
        const int length = static_cast<int>(std::min(piece, usable - at));
        ok = SDL_AudioStreamPut(stream, data + at, length) == 0 &&
             Drain(stream, channels, out, &filled);
    }
    // The resampler holds back the last frames until more come, and its flush
    // may not give them up: a piece of silence pushes them out, and the sound
    // is then cut where its own samples end.
    const std::vector<std::uint8_t> silence(piece, format.wBitsPerSample == 8 ? 0x80 : 0);
    ok = ok && SDL_AudioStreamPut(stream, silence.data(), static_cast<int>(piece)) == 0 &&
         SDL_AudioStreamFlush(stream) == 0 && Drain(stream, channels, out, &filled);
    SDL_FreeAudioStream(stream);
    // Drained in whole frames; a wave that converts to less than one has nothing to play.
    if (!ok || filled == 0) {
        *out = std::vector<std::int16_t>();
        return false;
    }
    if (filled < out->size()) {
        out->resize(filled);
        out->shrink_to_fit();
    }
    return true;
}
