// The composed tunes are complete 4-channel "M.K." modules that play for
// over a minute before they loop.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "byte_reading.h"
#include "sound_set.h"

namespace {

// The title (20 bytes) and 31 sample headers of 30 bytes fill the first 950 bytes. The song length
// and one more byte follow, then 128 order bytes up to 1080, where the four-byte tag stands before
// the first pattern.
constexpr std::size_t OrderTable = 952;
constexpr std::size_t PatternStart = 1084;
// 64 rows of 4 channels with 4 bytes per cell, 1024 bytes in all.
constexpr std::size_t PatternBytes = 64 * 4 * 4;

// Three octaves of twelve semitones from C-1 up, so an index modulo 12 is the pitch class. An
// octave up halves the period: 856, 428, 214.
const int Periods[] = {856, 808, 762, 720, 678, 640, 604, 570, 538, 508, 480, 453,
                       428, 404, 381, 360, 339, 320, 302, 285, 269, 254, 240, 226,
                       214, 202, 190, 180, 170, 160, 151, 143, 135, 127, 120, 113};

// One unpacked pattern cell. A sample or period of 0 means that the cell sets none.
struct Cell {
    int sample, period, effect, param;
};

// The file does not store its pattern count; it is the highest order entry plus one. All 128
// entries count, even those past the song length, so the file must reach at least to byte 1080.
int PatternCount(const Bytes& mod) {
    int highest = 0;
    for (std::size_t i = 0; i < 128; ++i)
        highest = std::max(highest, static_cast<int>(mod[OrderTable + i]));
    return highest + 1;
}

Cell CellAt(const Bytes& mod, int pattern, int row, int channel) {
    // The sample number is split: its high nibble leads byte 0, its low nibble leads byte 2. The
    // bytes 11 AC 1C 20 (hex) give sample 17, period 428, effect C and parameter 0x20.
    const std::size_t at = PatternStart + pattern * PatternBytes + (row * 4 + channel) * 4;
    return {(mod[at] & 0xF0) | (mod[at + 2] >> 4),
            static_cast<int>(((mod[at] & 0x0F) << 8) | mod[at + 1]), mod[at + 2] & 0x0F,
            mod[at + 3]};
}

// Plays the order list as a ProTracker player times it (speed 6 and 125 BPM
// until set by effect F; B and D jump) and returns the seconds until the
// song ends or comes back to a row it has played.
double SecondsBeforeLoop(const Bytes& mod) {
    const int songLength = mod[950];
    int speed = 6, tempo = 125;
    double seconds = 0.0;
    std::set<std::pair<int, int>> visited;
    int order = 0, row = 0;
    // The insert fails for a position already played, which ends the walk. Without it a song that
    // jumps back with effect B would never stop.
    while (order < songLength && visited.insert({order, row}).second) {
        const int pattern = mod[OrderTable + order];
        int nextOrder = order, nextRow = row + 1;
        bool jumped = false;
        for (int channel = 0; channel < 4; ++channel) {
            const Cell cell = CellAt(mod, pattern, row, channel);
            // One effect sets both values: a parameter below 0x20 is the ticks per row, a higher
            // one the BPM. Zero is ignored, so the tempo can't become a zero divisor.
            if (cell.effect == 0xF && cell.param > 0) {
                if (cell.param < 0x20)
                    speed = cell.param;
                else
                    tempo = cell.param;
            } else if (cell.effect == 0xB) {
                nextOrder = cell.param;
                nextRow = 0;
                jumped = true;
            } else if (cell.effect == 0xD) {
                // After a B in a lower channel of the same row, D keeps B's target order and
                // changes only the row. Alone it goes to the next order.
                nextOrder = jumped ? nextOrder : order + 1;
                // The parameter holds two decimal digits, one in each nibble: 0x32 means row 32,
                // not 50.
                nextRow = (cell.param >> 4) * 10 + (cell.param & 0x0F);
                jumped = true;
            }
            // Pattern loops and delays would make this count wrong.
            EXPECT_FALSE(cell.effect == 0xE &&
                         ((cell.param >> 4) == 6 || (cell.param >> 4) == 0xE));
        }
        // A tick lasts 2.5 / tempo seconds, so a row at speed 6 and 125 BPM takes 0.12 s. An F
        // effect already counts for the row it stands on.
        seconds += speed * 2.5 / tempo;
        // Running off the last row goes on at the top of the next order, but a jump has already
        // set both values.
        if (!jumped && nextRow == 64) {
            nextOrder = order + 1;
            nextRow = 0;
        }
        order = nextOrder;
        row = nextRow;
    }
    return seconds;
}

// The first speed and tempo set on row 0 of the first pattern played.
double SecondsPerRow(const Bytes& mod) {
    int speed = 6, tempo = 125;
    for (int channel = 0; channel < 4; ++channel) {
        const Cell cell = CellAt(mod, mod[OrderTable], 0, channel);
        // The conditional picks the variable that is assigned, so a row may set the speed in one
        // channel and the tempo in another. Without an F effect the result is 0.12 s.
        if (cell.effect == 0xF && cell.param > 0) (cell.param < 0x20 ? speed : tempo) = cell.param;
    }
    return speed * 2.5 / tempo;
}

std::vector<NamedFile> Modules() { return MakeMusic(); }

}  // namespace

TEST(Music, IsTheTitleAndTheGameTune) {
    const std::vector<NamedFile> music = Modules();
    // A fatal check, as the next lines index both entries.
    ASSERT_EQ(music.size(), 2u);
    EXPECT_EQ(music[0].first, "TITEL.MOD");
    EXPECT_EQ(music[1].first, "SPIEL.MOD");
}

TEST(Music, ModulesAreCompleteFourChannelProTrackerFiles) {
    for (const NamedFile& module : Modules()) {
        SCOPED_TRACE(module.first);
        const Bytes& mod = module.second;
        // Stops here for a short file, because the fixed offsets below are read without a bounds
        // check.
        ASSERT_GT(mod.size(), PatternStart);
        EXPECT_EQ(ReadTag(mod, 1080), "M.K.");
        const int songLength = mod[950];
        EXPECT_GE(songLength, 1);
        EXPECT_LE(songLength, 128);
        EXPECT_EQ(mod[951], 127);
        // Counted over the whole order table, so a stray entry beyond the song would raise the
        // size expected at the end. The loop below wants those entries to be 0.
        const int patterns = PatternCount(mod);
        for (int i = songLength; i < 128; ++i)
            EXPECT_EQ(mod[OrderTable + i], 0) << "order " << i << " beyond the song";
        std::size_t sampleBytes = 0;
        for (int s = 0; s < 31; ++s) {
            // Within a 30-byte header, 22 bytes of name come first, then length, finetune, volume,
            // loop start and loop length. Lengths are stored in 16-bit words, hence the doubling.
            const std::size_t header = 20 + s * 30;
            const std::size_t length = ReadBe16(mod, header + 22) * 2;
            const std::size_t loopStart = ReadBe16(mod, header + 26) * 2;
            const std::size_t loopLength = ReadBe16(mod, header + 28) * 2;
            EXPECT_EQ(mod[header + 24], 0) << "finetune of sample " << s + 1;
            EXPECT_LE(mod[header + 25], 64) << "volume of sample " << s + 1;
            // A loop length of one word (2 bytes) is the format's way to say "no loop".
            if (loopLength > 2) {
                EXPECT_LE(loopStart + loopLength, length) << "loop of sample " << s + 1;
            }
            sampleBytes += length;
        }
        // An exact match: a missing pattern, a cut sample or extra bytes at the end would all fail
        // here.
        EXPECT_EQ(mod.size(), PatternStart + patterns * PatternBytes + sampleBytes);
    }
}

TEST(Music, NotesUseTheNoteTableAndSamplesThatHoldData) {
    for (const NamedFile& module : Modules()) {
        SCOPED_TRACE(module.first);
        const Bytes& mod = module.second;
        std::set<int> channelsWithNotes, samplesUsed;
        for (int p = 0; p < PatternCount(mod); ++p)
            for (int row = 0; row < 64; ++row)
                for (int channel = 0; channel < 4; ++channel) {
                    const Cell cell = CellAt(mod, p, row, channel);
                    if (cell.period) {
                        EXPECT_NE(std::find(std::begin(Periods), std::end(Periods), cell.period),
                                  std::end(Periods))
                            << "period " << cell.period;
                        channelsWithNotes.insert(channel);
                    }
                    if (cell.sample) {
                        // Fatal, since a number above 31 would make the next check read beyond the
                        // sample headers.
                        ASSERT_LE(cell.sample, 31);
                        EXPECT_GT(ReadBe16(mod, 20 + (cell.sample - 1) * 30 + 22), 1u)
                            << "sample " << cell.sample << " is empty";
                        samplesUsed.insert(cell.sample);
                    }
                }
        EXPECT_EQ(channelsWithNotes.size(), 4u);
        // Bass, chords, lead and at least kick, snare and hat.
        EXPECT_GE(samplesUsed.size(), 7u);
    }
}

TEST(Music, HasAMovingBassAndAMelody) {
    for (const NamedFile& module : Modules()) {
        SCOPED_TRACE(module.first);
        const Bytes& mod = module.second;
        std::set<int> bassPitchClasses, leadNotes;
        for (int p = 0; p < PatternCount(mod); ++p)
            for (int row = 0; row < 64; ++row) {
                // The test relies on channel 0 carrying the bass and channel 2 the lead.
                const int bass = CellAt(mod, p, row, 0).period;
                const int lead = CellAt(mod, p, row, 2).period;
                const auto* bassAt = std::find(std::begin(Periods), std::end(Periods), bass);
                // Folding by 12 makes octaves equal: periods 856 (index 0) and 428 (index 12)
                // count as one pitch class.
                if (bass && bassAt != std::end(Periods))
                    bassPitchClasses.insert((bassAt - std::begin(Periods)) % 12);
                // Melody notes are counted by period, so here the same note in another octave is a
                // new one.
                if (lead) leadNotes.insert(lead);
            }
        EXPECT_GE(bassPitchClasses.size(), 5u) << "roots of the chord progression";
        EXPECT_GE(leadNotes.size(), 8u) << "notes of the melody";
    }
}

TEST(Music, EachTunePlaysAtLeastAMinuteWithVariedSections) {
    for (const NamedFile& module : Modules()) {
        SCOPED_TRACE(module.first);
        const Bytes& mod = module.second;
        EXPECT_GE(SecondsBeforeLoop(mod), 60.0);
        // The set holds the raw bytes of whole patterns, so exact copies stored under different
        // numbers count once.
        std::set<std::vector<std::uint8_t>> distinct;
        for (int p = 0; p < PatternCount(mod); ++p) {
            const auto at = mod.begin() + PatternStart + p * PatternBytes;
            distinct.insert(std::vector<std::uint8_t>(at, at + PatternBytes));
        }
        EXPECT_GE(distinct.size(), 6u);
        // Order positions, where a pattern may come more than once.
        EXPECT_GE(mod[950], 10);
    }
}

TEST(Music, TheGameTuneMovesFasterThanTheTitleTune) {
    const std::vector<NamedFile> music = Modules();
    ASSERT_EQ(music.size(), 2u);
    // Compares only the timing set at the start; a tempo change later in a tune plays no part.
    EXPECT_LT(SecondsPerRow(music[1].second), SecondsPerRow(music[0].second));
}

TEST(Music, IsTheSameOnEveryRun) { EXPECT_EQ(MakeMusic(), MakeMusic()); }
