// Small WAV and module files built by the tests, and measures of the sound
// the headless backend captured.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

void Put16(Bytes& out, std::uint16_t value);
void Put32(Bytes& out, std::uint32_t value);
// One RIFF chunk: tag, length, body, and the pad byte after an odd body.
Bytes Chunk(const char* tag, const Bytes& body);
Bytes Chunk(const char* tag, std::uint32_t claimedLength, const Bytes& body);
// "RIFF", the length of what follows, "WAVE", then the chunks.
Bytes Riff(const std::vector<Bytes>& chunks);
// A format chunk body of 14, 16 or 18 bytes.
Bytes FormatBody(std::uint16_t channels, std::uint32_t rate, std::uint16_t bits,
                 std::size_t length = 16);
// A whole PCM WAV file.
Bytes Wave(std::uint16_t channels, std::uint32_t rate, std::uint16_t bits, const Bytes& data);
// 16-bit samples as little-endian bytes.
Bytes Samples16(const std::vector<std::int16_t>& samples);
// A 16-bit stereo 44100 Hz WAV (no conversion needed) holding one value on
// every sample, for frames frames.
Bytes ConstantWave(std::int16_t value, std::size_t frames);
// Square-wave samples, 16-bit mono, as a data chunk body.
Bytes ToneSamples(std::size_t frames, std::size_t period, std::int16_t level);
// A tone: square wave of the given period in frames, 16-bit mono.
Bytes ToneWave(std::uint32_t rate, std::size_t frames, std::size_t period, std::int16_t level);

// A 4-channel "M.K." module: one looping square-wave sample held by a note
// on channel 1 for one pattern of 64 rows (7.68 s at speed 6), named title.
// With cutRow, the note is cut there: silence to the pattern's end.
Bytes TinyModule(const std::string& title, int cutRow = -1);

std::string AsString(const Bytes& bytes);

// Root mean square of the captured samples in frames [from, to).
double CapturedLevel(std::size_t fromFrame, std::size_t toFrame);
std::size_t CapturedFrames();
