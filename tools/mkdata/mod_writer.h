// ProTracker "M.K." module encoding: 4 channels, 31 samples, 64-row patterns.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

constexpr int ModChannels = 4;
constexpr int ModRows = 64;
constexpr int ModSampleSlots = 31;
constexpr int ModNotes = 36;  // C-1 .. B-3

// One sample: signed 8-bit data of even length; the loop in bytes, even,
// loopLength 0 for a one-shot sample.
struct ModSample {
    std::string name;
    std::vector<std::int8_t> data;
    int volume = 64;
    std::size_t loopStart = 0;
    std::size_t loopLength = 0;
};

// One pattern cell: note 0..35 (C-1..B-3) or -1 for none, sample 1..31 or 0,
// effect command 0..15 and its parameter byte.
struct ModCell {
    int note = -1;
    int sample = 0;
    int effect = 0;
    int param = 0;
};

using ModRow = std::array<ModCell, ModChannels>;
using ModPattern = std::array<ModRow, ModRows>;

struct ModSong {
    std::string title;
    std::vector<ModSample> samples;  // at most 31, slot 1 first
    std::vector<int> orders;         // pattern numbers, 1..128 entries
    std::vector<ModPattern> patterns;
};

// The Amiga period of a note (finetune 0), 856 for C-1 down to 113 for B-3.
int NotePeriod(int note);

// The whole module file. Names are cut to their fields, samples longer than
// the format's 128 KiB are cut, and a loop that runs past its sample's end
// is shortened to fit.
std::vector<std::uint8_t> EncodeModule(const ModSong& song);
