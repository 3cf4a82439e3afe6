// RIFF/WAVE encoding of the synthesised effects.
#pragma once

#include <cstdint>
#include <vector>

// 16-bit signed PCM, mono: a 44-byte header ("RIFF", "WAVE", a 16-byte
// "fmt " chunk, a "data" chunk) and the samples, each clamped to -1..1.
std::vector<std::uint8_t> EncodeWave16(const std::vector<float>& samples, int sampleRate);
