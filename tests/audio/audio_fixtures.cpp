/*
 * Builds WAV and module files byte by byte in memory and measures the sound that the headless
 * backend captured. The WAV side is layered: the Put functions append little-endian numbers, Chunk
 * and Riff wrap bodies with their lengths, and Wave joins a format and a data chunk for the
 * constant and tone builders. TinyModule instead fills a zeroed buffer at fixed offsets, with
 * big-endian numbers. The measures count in frames of two interleaved samples, left then right.
 */
#include "audio_fixtures.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/headless/headless_audio.h"

void Put16(Bytes& out, std::uint16_t value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

// The low half goes first, so 44100 (0xAC44) becomes 44 AC 00 00.
void Put32(Bytes& out, std::uint32_t value) {
    Put16(out, static_cast<std::uint16_t>(value));
    Put16(out, static_cast<std::uint16_t>(value >> 16));
}

// The length written is the caller's and need not match the body, so a test can build a chunk that
// claims too much or too little. The pad byte is not counted in it.
Bytes Chunk(const char* tag, std::uint32_t claimedLength, const Bytes& body) {
    Bytes out(tag, tag + 4);
    Put32(out, claimedLength);
    out.insert(out.end(), body.begin(), body.end());
    if (body.size() % 2 == 1) out.push_back(0);
    return out;
}

Bytes Chunk(const char* tag, const Bytes& body) {
    return Chunk(tag, static_cast<std::uint32_t>(body.size()), body);
}

Bytes Riff(const std::vector<Bytes>& chunks) {
    Bytes rest{'W', 'A', 'V', 'E'};
    for (const Bytes& chunk : chunks) rest.insert(rest.end(), chunk.begin(), chunk.end());
    Bytes out{'R', 'I', 'F', 'F'};
    // Counts "WAVE" and the chunks but not the 8 bytes of tag and length before them.
    Put32(out, static_cast<std::uint32_t>(rest.size()));
    out.insert(out.end(), rest.begin(), rest.end());
    return out;
}

Bytes FormatBody(std::uint16_t channels, std::uint32_t rate, std::uint16_t bits,
                 std::size_t length) {
    // Bytes per frame: 2 channels of 16 bits give 4, and at 44100 Hz a byte rate of 176400.
    const std::uint16_t align = static_cast<std::uint16_t>(channels * bits / 8);
    Bytes out;
    Put16(out, 1);
    Put16(out, channels);
    Put32(out, rate);
    Put32(out, rate * align);
    Put16(out, align);
    Put16(out, bits);
    Put16(out, 0);
    // 18 bytes are written and then cut to length: 16 drops the last field, 14 the bits per sample
    // as well.
    out.resize(length);
    return out;
}

Bytes Wave(std::uint16_t channels, std::uint32_t rate, std::uint16_t bits, const Bytes& data) {
    return Riff({Chunk("fmt ", FormatBody(channels, rate, bits)), Chunk("data", data)});
}

Bytes Samples16(const std::vector<std::int16_t>& samples) {
    Bytes out;
    for (std::int16_t sample : samples) Put16(out, static_cast<std::uint16_t>(sample));
    return out;
}

Bytes ConstantWave(std::int16_t value, std::size_t frames) {
    return Wave(2, 44100, 16, Samples16(std::vector<std::int16_t>(frames * 2, value)));
}

Bytes ToneSamples(std::size_t frames, std::size_t period, std::int16_t level) {
    std::vector<std::int16_t> samples(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        // Integer division sets the high part: period 4 gives two samples up and two down, period
        // 5 two up and three down. The period must not be 0.
        samples[i] = (i % period) < period / 2 ? level : static_cast<std::int16_t>(-level);
    }
    return Samples16(samples);
}

Bytes ToneWave(std::uint32_t rate, std::size_t frames, std::size_t period, std::int16_t level) {
    return Wave(1, rate, 16, ToneSamples(frames, period, level));
}

namespace {

// Overwrites two bytes in place, high byte first as module files store them; both must already
// exist in the buffer.
void PutBig16(Bytes& out, std::size_t at, std::uint16_t value) {
    out[at] = static_cast<std::uint8_t>(value >> 8);
    out[at + 1] = static_cast<std::uint8_t>(value);
}

}  // namespace

Bytes TinyModule(const std::string& title, int cutRow) {
    // 64 rows of 4 channels at 4 bytes a cell make 1024 bytes of pattern; with the header and 64
    // sample bytes the file is 2172 bytes long.
    constexpr std::size_t kHeader = 1084, kPattern = 64 * 4 * 4, kSampleWords = 32;
    Bytes out(kHeader + kPattern, 0);
    std::memcpy(out.data(), title.data(), std::min<std::size_t>(title.size(), 20));
    const std::size_t sample = 20;  // the first of 31 sample records
    std::memcpy(out.data() + sample, "square", 6);
    PutBig16(out, sample + 22, kSampleWords);  // length in words
    out[sample + 25] = 64;                     // volume
    PutBig16(out, sample + 26, 0);             // loop start
    PutBig16(out, sample + 28, kSampleWords);  // loop length: the whole sample
    out[950] = 1;                              // song length
    out[951] = 127;
    std::memcpy(out.data() + 1080, "M.K.", 4);
    const std::uint16_t period = 428;  // C-2
    const std::size_t cell = kHeader;  // row 0, channel 1
    out[cell] = static_cast<std::uint8_t>(period >> 8);
    out[cell + 1] = static_cast<std::uint8_t>(period & 0xFF);
    out[cell + 2] = 0x10;  // sample 1, no effect
    // Row 0 is left out because its cell holds the note itself. A row takes 16 bytes, so row 32
    // lies 512 bytes after the first.
    if (cutRow > 0 && cutRow < 64) {
        out[cell + std::size_t(cutRow) * 16 + 2] = 0x0E;  // note cut (ECx) at its first tick
        out[cell + std::size_t(cutRow) * 16 + 3] = 0xC0;
    }
    for (std::size_t i = 0; i < kSampleWords * 2; ++i) {
        out.push_back(static_cast<std::uint8_t>(i < kSampleWords ? 100 : -100));
    }
    return out;
}

std::string AsString(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

std::size_t CapturedFrames() { return headless::CapturedAudio().size() / 2; }

double CapturedLevel(std::size_t fromFrame, std::size_t toFrame) {
    const std::vector<std::int16_t>& audio = headless::CapturedAudio();
    toFrame = std::min(toFrame, audio.size() / 2);
    // An empty range, or one that starts past the end of the capture, measures 0, the same as
    // silence.
    if (fromFrame >= toFrame) return 0.0;
    double sum = 0.0;
    // Summed as double: two full-scale squares would already overflow a 32-bit int.
    for (std::size_t i = fromFrame * 2; i < toFrame * 2; ++i) sum += double(audio[i]) * audio[i];
    return std::sqrt(sum / double((toFrame - fromFrame) * 2));
}
