/*
 * Serialises a song into a module by appending to one byte vector, so the order of the calls is
 * the layout of the file: title, sample headers, order table, tag, patterns, sample data. Headers
 * and data take their sizes from the same rounding function, because a reader finds each sample
 * only by adding up the lengths before it. Numbers outside a field's range are mostly clamped or
 * turned into "none" rather than refused.
 */
#include "mod_writer.h"

#include <algorithm>

namespace {

// Twelve notes to the octave, indexed by note number: 0 gives 856, 12 gives 428 and 24 gives 214,
// each octave halving the period.
constexpr int PeriodTable[ModNotes] = {
    856, 808, 762, 720, 678, 640, 604, 570, 538, 508, 480, 453, 428, 404, 381, 360, 339, 320,
    302, 285, 269, 254, 240, 226, 214, 202, 190, 180, 170, 160, 151, 143, 135, 127, 120, 113,
};

// The header counts 16-bit words in a 16-bit field, hence 131070 bytes at most.
constexpr std::size_t MaxSampleBytes = 0xFFFF * 2;

void PutU16BE(std::vector<std::uint8_t>& out, std::size_t value) {
    out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
}

// Writes exactly field bytes, cutting or padding with zeros, which keeps later offsets fixed. A
// text that fills the field has no terminating zero.
void PutText(std::vector<std::uint8_t>& out, const std::string& text, std::size_t field) {
    for (std::size_t i = 0; i < field; ++i)
        out.push_back(i < text.size() ? static_cast<std::uint8_t>(text[i]) : 0);
}

std::size_t StoredLength(const ModSample& sample) {
    return std::min(sample.data.size(), MaxSampleBytes) & ~std::size_t{1};
}

// Both branches write 30 bytes; a null sample makes an empty slot.
void PutSampleHeader(std::vector<std::uint8_t>& out, const ModSample* sample) {
    if (!sample) {
        PutText(out, "", 22);
        PutU16BE(out, 0);
        out.push_back(0);
        out.push_back(0);
        PutU16BE(out, 0);
        PutU16BE(out, 1);
        return;
    }
    const std::size_t length = StoredLength(*sample);
    std::size_t loopStart = std::min(sample->loopStart & ~std::size_t{1}, length);
    // loopStart is already limited to length, so the subtraction cannot wrap. With 100 bytes,
    // start 90 and loop 40, the loop becomes 10.
    std::size_t loopLength = std::min(sample->loopLength & ~std::size_t{1}, length - loopStart);
    if (loopLength < 4) {  // no loop: start 0, length one word
        loopStart = 0;
        loopLength = 2;
    }
    PutText(out, sample->name, 22);
    PutU16BE(out, length / 2);
    out.push_back(0);  // finetune
    out.push_back(static_cast<std::uint8_t>(std::clamp(sample->volume, 0, 64)));
    PutU16BE(out, loopStart / 2);
    PutU16BE(out, loopLength / 2);
}

// Splits the sample number over two bytes: note 12 (period 0x1AC), sample 0x12, effect 0xC and
// parameter 0x40 give 11 AC 2C 40.
void PutCell(std::vector<std::uint8_t>& out, const ModCell& cell) {
    const int period = (cell.note >= 0 && cell.note < ModNotes) ? PeriodTable[cell.note] : 0;
    const int sample = std::clamp(cell.sample, 0, ModSampleSlots);
    out.push_back(static_cast<std::uint8_t>((sample & 0xF0) | ((period >> 8) & 0x0F)));
    out.push_back(static_cast<std::uint8_t>(period & 0xFF));
    out.push_back(static_cast<std::uint8_t>(((sample & 0x0F) << 4) | (cell.effect & 0x0F)));
    out.push_back(static_cast<std::uint8_t>(cell.param & 0xFF));
}

}  // namespace

int NotePeriod(int note) { return (note >= 0 && note < ModNotes) ? PeriodTable[note] : 0; }

std::vector<std::uint8_t> EncodeModule(const ModSong& song) {
    std::vector<std::uint8_t> out;
    PutText(out, song.title, 20);
    for (int slot = 0; slot < ModSampleSlots; ++slot) {
        const bool used = slot < static_cast<int>(song.samples.size());
        PutSampleHeader(out, used ? &song.samples[slot] : nullptr);
    }
    // An empty order list still plays one position, pattern 0.
    const std::size_t songLength = std::clamp<std::size_t>(song.orders.size(), 1, 128);
    out.push_back(static_cast<std::uint8_t>(songLength));
    out.push_back(127);
    for (std::size_t i = 0; i < 128; ++i) {
        const int order = i < song.orders.size() && i < songLength ? song.orders[i] : 0;
        out.push_back(static_cast<std::uint8_t>(std::clamp(order, 0, 127)));
    }
    PutText(out, "M.K.", 4);
    // The file holds every pattern up to the highest number in the order table.
    int stored = 0;
    // The order table starts at 20 + 31 * 30 + 2 = 952. Unused entries are 0, so at least one
    // pattern is stored.
    for (std::size_t i = 0; i < 128; ++i)
        stored = std::max(stored, static_cast<int>(out[952 + i]) + 1);
    static const ModPattern Empty{};
    for (int p = 0; p < stored; ++p) {
        // An order may name a pattern the song lacks; it is written empty so that the sample data
        // still starts where a reader expects it.
        const ModPattern& pattern =
            p < static_cast<int>(song.patterns.size()) ? song.patterns[p] : Empty;
        for (const ModRow& row : pattern)
            for (const ModCell& cell : row) PutCell(out, cell);
    }
    for (int slot = 0; slot < ModSampleSlots && slot < static_cast<int>(song.samples.size());
         ++slot) {
        const ModSample& sample = song.samples[slot];
        const std::size_t length = StoredLength(sample);
        for (std::size_t i = 0; i < length; ++i)
            out.push_back(static_cast<std::uint8_t>(sample.data[i]));
    }
    return out;
}
