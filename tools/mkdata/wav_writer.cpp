/*
 * Builds a complete WAV file in memory, writing the header field by field, low byte first, and
 * then the samples as 16-bit integers. Both size fields come from the sample count before any byte
 * is written, so nothing needs patching afterwards.
 */
#include "wav_writer.h"

#include <cmath>

namespace {

void PutU16(std::vector<std::uint8_t>& out, unsigned value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    PutU16(out, value & 0xFFFF);
    PutU16(out, value >> 16);
}

// Copies exactly four characters, so a tag must have at least that many; the terminating zero is
// left out.
void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

std::int16_t ToPcm16(float sample) {
    float clamped = sample > 1.0f ? 1.0f : (sample < -1.0f ? -1.0f : sample);
    // Scaling by 32767 keeps both sides symmetric: -1 becomes -32767, and 0.5 becomes 16384 after
    // rounding.
    return static_cast<std::int16_t>(std::lround(clamped * 32767.0f));
}

}  // namespace

std::vector<std::uint8_t> EncodeWave16(const std::vector<float>& samples, int sampleRate) {
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // Counts what follows this field, the header's 44 bytes less the first 8: 100 samples give 36
    // + 200 = 236.
    PutU32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, 16);
    PutU16(out, 1);  // PCM
    PutU16(out, 1);  // mono
    PutU32(out, static_cast<std::uint32_t>(sampleRate));
    PutU32(out, static_cast<std::uint32_t>(sampleRate) * 2);  // bytes per second
    PutU16(out, 2);                                           // block align
    PutU16(out, 16);                                          // bits per sample
    PutTag(out, "data");
    PutU32(out, dataBytes);
    for (float sample : samples) PutU16(out, static_cast<std::uint16_t>(ToPcm16(sample)));
    return out;
}
