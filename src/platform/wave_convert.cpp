// Effects are converted once to the device format with SDL's audio stream,
// the same for both backends (it needs no initialised SDL). The samples go
// in by pieces of about a tenth of a second, so the converter's own buffers
// stay small whatever the rates; only the result grows, to its own length.
#include <SDL.h>

#include <algorithm>

#include "platform/audio_backend.h"
#include "platform/mixer.h"

namespace {

constexpr std::uint64_t kPieceFrames = 4096;  // converted frames per piece
// What comes out beyond the sound's own length: the silence put after it.
constexpr std::uint64_t kSlackFrames = 2 * kPieceFrames + 1024;

SDL_AudioFormat SdlFormatOf(const WAVEFORMATEX& format) {
    return format.wBitsPerSample == 8 ? AUDIO_U8 : AUDIO_S16LSB;
}

// Source bytes that make about kPieceFrames converted frames.
std::size_t PieceBytes(const WAVEFORMATEX& format) {
    const std::uint64_t frames = kPieceFrames * format.nSamplesPerSec / MixRate;
    return static_cast<std::size_t>(std::max<std::uint64_t>(frames, 1) * format.nBlockAlign);
}

// Appends what the stream has converted so far.
bool Drain(SDL_AudioStream* stream, std::vector<std::int16_t>* out) {
    const int available = SDL_AudioStreamAvailable(stream);
    if (available <= 0) return available == 0;
    const std::size_t had = out->size();
    out->resize(had + static_cast<std::size_t>(available) / sizeof(std::int16_t));
    const int got = SDL_AudioStreamGet(stream, out->data() + had, available);
    if (got < 0) return false;
    out->resize(had + static_cast<std::size_t>(got) / sizeof(std::int16_t));
    return true;
}

}  // namespace

std::uint64_t ConvertedWaveFrames(const WAVEFORMATEX& format, std::size_t bytes) {
    if (format.nBlockAlign == 0 || format.nSamplesPerSec == 0) return 0;
    return std::uint64_t{bytes / format.nBlockAlign} * MixRate / format.nSamplesPerSec;
}

bool ConvertWave(const WAVEFORMATEX& format, const std::uint8_t* data, std::size_t bytes,
                 std::vector<std::int16_t>* out) {
    out->clear();
    if (format.nBlockAlign == 0 || bytes < format.nBlockAlign) return false;
    const std::size_t usable = bytes / format.nBlockAlign * format.nBlockAlign;
    const std::uint64_t frames = ConvertedWaveFrames(format, usable);
    if (frames * MixChannels * sizeof(std::int16_t) > MaxConvertedWaveBytes) return false;
    SDL_AudioStream* stream =
        SDL_NewAudioStream(SdlFormatOf(format), static_cast<Uint8>(format.nChannels),
                           static_cast<int>(format.nSamplesPerSec), AUDIO_S16SYS, MixChannels,
                           MixRate);
    if (stream == nullptr) return false;
    // Room for the whole result up front: growing it would double its peak.
    out->reserve(static_cast<std::size_t>(frames + kSlackFrames) * MixChannels);
    const std::size_t piece = PieceBytes(format);
    bool ok = true;
    for (std::size_t at = 0; ok && at < usable; at += piece) {
        const int length = static_cast<int>(std::min(piece, usable - at));
        ok = SDL_AudioStreamPut(stream, data + at, length) == 0 && Drain(stream, out);
    }
    // The resampler holds back the last frames until more come, and its flush
    // may not give them up: a piece of silence pushes them out, and the sound
    // is then cut where its own samples end.
    const std::vector<std::uint8_t> silence(piece, format.wBitsPerSample == 8 ? 0x80 : 0);
    ok = ok && SDL_AudioStreamPut(stream, silence.data(), static_cast<int>(piece)) == 0 &&
         SDL_AudioStreamFlush(stream) == 0 && Drain(stream, out);
    SDL_FreeAudioStream(stream);
    // Whole frames only; a wave that converts to less than one has nothing to play.
    out->resize(std::min<std::size_t>(out->size(), frames * MixChannels) / MixChannels * MixChannels);
    if (!ok || out->empty()) {
        out->clear();
        return false;
    }
    return true;
}
