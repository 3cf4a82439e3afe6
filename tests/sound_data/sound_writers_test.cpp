// The byte writers and score helpers behind the effects and tunes.
#include <gtest/gtest.h>

#include "byte_reading.h"
#include "mod_writer.h"
#include "music_score.h"
#include "wav_writer.h"

TEST(WaveWriter, WritesClampedSixteenBitSamplesAfterA44ByteHeader) {
    const Bytes wave = EncodeWave16({0.0f, 0.5f, -1.0f, 3.0f, -3.0f}, 22050);
    ASSERT_EQ(wave.size(), 44u + 10u);
    EXPECT_EQ(ReadTag(wave, 36), "data");
    EXPECT_EQ(ReadLe(wave, 40, 4), 10u);
    EXPECT_EQ(ReadLe(wave, 24, 4), 22050u);
    const std::int16_t expected[] = {0, 16384, -32767, 32767, -32767};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(static_cast<std::int16_t>(ReadLe(wave, 44 + 2 * i, 2)), expected[i]) << i;
}

TEST(ModWriter, PacksCellsAndSampleHeadersAsProTrackerDoes) {
    ModSong song;
    song.title = "a title longer than twenty bytes";
    ModSample sample;
    sample.name = "bass";
    sample.data.assign(100, 5);
    sample.volume = 80;  // above the format's 64
    sample.loopStart = 40;
    sample.loopLength = 200;  // runs past the end
    song.samples.assign(17, sample);
    song.patterns.resize(1);
    song.patterns[0][1][2] = ModCell{12, 17, 0xC, 0x20};  // C-2, sample 17
    song.orders = {0, 2};                                 // pattern 2 does not exist
    const Bytes mod = EncodeModule(song);

    EXPECT_EQ(std::string(mod.begin(), mod.begin() + 20), "a title longer than ");
    EXPECT_EQ(ReadBe16(mod, 20 + 22), 50u);           // length in words
    EXPECT_EQ(mod[20 + 25], 64);                      // volume capped
    EXPECT_EQ(ReadBe16(mod, 20 + 26), 20u);           // loop start in words
    EXPECT_EQ(ReadBe16(mod, 20 + 28), 30u);           // loop cut to the sample's end
    EXPECT_EQ(ReadBe16(mod, 20 + 17 * 30 + 28), 1u);  // unused slot: no loop
    EXPECT_EQ(mod[950], 2);
    EXPECT_EQ(ReadTag(mod, 1080), "M.K.");
    const std::size_t cell = 1084 + (1 * 4 + 2) * 4;
    EXPECT_EQ(mod[cell], 0x11);      // high sample nibble, period high bits
    EXPECT_EQ(mod[cell + 1], 0xAC);  // period 428
    EXPECT_EQ(mod[cell + 2], 0x1C);  // low sample nibble, effect C
    EXPECT_EQ(mod[cell + 3], 0x20);
    // Patterns 0 to 2 are stored, the missing ones empty, then 17 samples.
    EXPECT_EQ(mod.size(), 1084u + 3 * 1024 + 17 * 100);
}

TEST(ModWriter, DropsALoopTooShortToPlay) {
    ModSong song;
    ModSample sample;
    sample.data.assign(64, 1);
    sample.loopStart = 62;
    sample.loopLength = 32;
    song.samples = {sample};
    song.orders = {0};
    const Bytes mod = EncodeModule(song);
    EXPECT_EQ(ReadBe16(mod, 20 + 26), 0u);
    EXPECT_EQ(ReadBe16(mod, 20 + 28), 1u);
}

TEST(Score, ParsesNoteNames) {
    struct Case {
        const char* name;
        int note;
    };
    const Case cases[] = {{"C-1", 0}, {"F#2", 18}, {"A#3", 34}, {"B-3", 35},
                          {"G#1", 8}, {"C-4", -1}, {"H-1", -1}, {"c-1", -1},
                          {"C#", -1}, {"", -1},    {"E#2", -1}};
    for (const Case& c : cases) EXPECT_EQ(ParseNote(c.name), c.note) << c.name;
}

TEST(Score, WritesALineWithRestsAndVibratoOnLongNotes) {
    ModPattern pattern{};
    EXPECT_EQ(WriteLine(pattern, 2, 4, 0, "C-2:4 r:2 E-2:8", 0x42), 14);
    EXPECT_EQ(pattern[0][2].note, 12);
    EXPECT_EQ(pattern[0][2].sample, 4);
    EXPECT_EQ(pattern[4][2].effect, 0xC);
    EXPECT_EQ(pattern[4][2].param, 0);
    EXPECT_EQ(pattern[6][2].note, 16);
    for (int row = 7; row < 14; ++row) {
        EXPECT_EQ(pattern[row][2].note, -1) << row;
        EXPECT_EQ(pattern[row][2].effect, row >= 9 ? 0x4 : 0) << row;
    }
    // A line running past the pattern's end stops there.
    EXPECT_EQ(WriteLine(pattern, 0, 1, 60, "C-2:8 D-2:8", 0), 64);
    EXPECT_EQ(pattern[60][0].note, 12);
}

TEST(Score, FiguresFollowTheChordsQuality) {
    ModPattern pattern{};
    const Chord aMinor{9, true};
    const Chord aMajor{9, false};
    WriteFigure(pattern, 0, 1, 0, "13589x-", aMinor, 4, 40);
    const int minorNotes[] = {9, 12, 16, 21, 24, 28};  // A-1 C-2 E-2 A-2 C-3 E-3
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(pattern[i][0].note, minorNotes[i]) << i;
        EXPECT_EQ(pattern[i][0].effect, 0xC);
        EXPECT_EQ(pattern[i][0].param, i % 4 == 0 ? 40 : 30);
    }
    EXPECT_EQ(pattern[6][0].note, -1);
    EXPECT_EQ(pattern[6][0].effect, 0xC);
    EXPECT_EQ(pattern[6][0].param, 0);
    WriteFigure(pattern, 1, 1, 0, "3", aMajor, 4, 64);
    EXPECT_EQ(pattern[0][1].note, 13);   // C#2
    EXPECT_EQ(pattern[0][1].effect, 0);  // full volume on the beat needs no effect
    // Notes above B-3 drop an octave.
    WriteFigure(pattern, 1, 1, 1, "x", Chord{11, false}, 24, 64);
    EXPECT_EQ(pattern[1][1].note, 35 + 7 - 12);
}

TEST(Score, PlacesRootsFromTheLowestNoteUp) {
    EXPECT_EQ(RootNote(Chord{9, true}, 4), 9);   // A above E-1
    EXPECT_EQ(RootNote(Chord{2, true}, 4), 14);  // D wraps to D-2
    EXPECT_EQ(RootNote(Chord{4, false}, 4), 4);  // E at the lowest note itself
}

TEST(Score, UnreadableLengthsCountOneRowAndLongOnesStopAtThePatternEnd) {
    ModPattern pattern{};
    EXPECT_EQ(WriteLine(pattern, 0, 1, 0, "C-2:x D-2:0 E-2 F-2:", 0), 4);
    EXPECT_EQ(pattern[3][0].note, 17);
    EXPECT_EQ(WriteLine(pattern, 0, 1, 10, "G-2:99999999999", 0), 64);
    EXPECT_EQ(pattern[10][0].note, 19);
}
