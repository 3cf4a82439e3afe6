// The journal's file format: what is written reads back the same, and
// anything damaged or foreign is refused with its reason.
#include <gtest/gtest.h>

#include <cstring>

#include "records/game_journal.h"

namespace {

// A small journal with known values is encoded and decoded again, and the result is compared field
// by field; then its encoded bytes are damaged one way at a time and must be refused with the
// matching reason. The damage is written at fixed offsets that follow from this sample, so a
// change to its version text, runs or events moves them and must be carried into the refusal test.
GameJournal Sample() {
    GameJournal j;
    j.gameVersion = "1.0";
    j.seed = 0xDEADBEEF;
    j.slowGraphics = 255;
    j.englishTexts = 1;
    for (std::uint16_t keys : {0, 0, 1, 1, 1, 0x8000, 0}) AppendFrameKeys(&j, keys);
    // Events are in frame order and may share a frame. The last one sits at 7, equal to the frame
    // count, which is the highest accepted: the refusal test shows 8 being turned down.
    j.events = {{0, JournalEventKind::GraphicsToggled, 0},
                {3, JournalEventKind::Restore, 1},
                {3, JournalEventKind::PauseEnded, 1234},
                {7, JournalEventKind::Restore, 0}};
    j.outcome = {2, 4321, -1, 123456, 0x0123456789ABCDEFull};
    return j;
}

// A failed decode is reported with its reason but does not stop the test; the caller then compares
// an empty journal.
GameJournal RoundTrip(const GameJournal& j) {
    const std::vector<std::uint8_t> bytes = EncodeJournal(j);
    GameJournal back;
    std::string why;
    EXPECT_TRUE(DecodeJournal(bytes.data(), bytes.size(), &back, &why)) << why;
    return back;
}

void ExpectSame(const GameJournal& a, const GameJournal& b) {
    EXPECT_EQ(a.gameVersion, b.gameVersion);
    EXPECT_EQ(a.seed, b.seed);
    EXPECT_EQ(a.slowGraphics, b.slowGraphics);
    EXPECT_EQ(a.englishTexts, b.englishTexts);
    // The sizes must match before the loop, or it would index past the end of the shorter list.
    // ASSERT leaves only this function, not the calling test.
    ASSERT_EQ(a.runs.size(), b.runs.size());
    for (std::size_t i = 0; i < a.runs.size(); ++i) {
        EXPECT_EQ(a.runs[i].keys, b.runs[i].keys);
        EXPECT_EQ(a.runs[i].frames, b.runs[i].frames);
    }
    ASSERT_EQ(a.events.size(), b.events.size());
    for (std::size_t i = 0; i < a.events.size(); ++i) {
        EXPECT_EQ(a.events[i].frame, b.events[i].frame);
        EXPECT_EQ(a.events[i].kind, b.events[i].kind);
        EXPECT_EQ(a.events[i].value, b.events[i].value);
    }
    EXPECT_TRUE(a.outcome == b.outcome);
}

// The standard check value of CRC-32.
TEST(JournalFormat, ChecksumIsCrc32) {
    const char* text = "123456789";
    EXPECT_EQ(JournalChecksum(reinterpret_cast<const std::uint8_t*>(text), 9), 0xCBF43926u);
}

TEST(JournalFormat, RoundTripsEveryField) {
    const GameJournal j = Sample();
    ASSERT_EQ(j.runs.size(), 4u);  // 0 x2, 1 x3, 0x8000, 0
    EXPECT_EQ(JournalFrameCount(j), 7u);
    ExpectSame(j, RoundTrip(j));
}

// A run holds at most 65535 frames; longer stretches of the same keys go
// on in a new run, and the frames are counted whole across the boundary.
TEST(JournalFormat, RunsSplitAtTheirLimit) {
    const struct {
        std::uint32_t frames;
        std::size_t runs;
        std::uint16_t lastRun;
    } cases[] = {{1, 1, 1}, {65535, 1, 65535}, {65536, 2, 1}, {131070, 2, 65535}, {131071, 3, 1}};
    for (const auto& c : cases) {
        GameJournal j;
        for (std::uint32_t i = 0; i < c.frames; ++i) AppendFrameKeys(&j, 0x0005);
        ASSERT_EQ(j.runs.size(), c.runs) << c.frames;
        EXPECT_EQ(j.runs.back().frames, c.lastRun) << c.frames;
        // Other keys open one more run, so 65536 frames come back as three runs and 65537 frames.
        AppendFrameKeys(&j, 0x0006);
        const GameJournal back = RoundTrip(j);
        EXPECT_EQ(JournalFrameCount(back), c.frames + 1);
        ExpectSame(j, back);
    }
}

// Writes the low byte first, so 8 becomes 08 00 00 00. The four bytes must already exist, as the
// vector is not grown.
void PutU32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// Damage that keeps the checksum right, so the check that speaks is the
// one about the field.
void FixChecksum(std::vector<std::uint8_t>& bytes) {
    // The last four bytes hold the checksum of everything before them, so this must come after the
    // damage, not before.
    PutU32(bytes, bytes.size() - 4, JournalChecksum(bytes.data(), bytes.size() - 4));
}

TEST(JournalFormat, RefusesDamagedAndForeignInput) {
    const std::vector<std::uint8_t> good = EncodeJournal(Sample());
    // Header: magic 4, version 2, length 1, "1.0" 3, seed 4, flags 2 = 16; then frames, runs.
    const std::size_t framesAt = 16, runsAt = 20;
    // The run count takes 4 bytes and each of the four runs 4 more, so the event count is at 40.
    // The offsets must stay compile-time constants, because the lambdas below capture nothing.
    const std::size_t eventsAt = runsAt + 4 + 4 * 4;
    // Cases that call FixChecksum reach checks made after the checksum is compared; the others are
    // refused before that, or by the checksum itself.
    const struct {
        const char* name;
        std::vector<std::uint8_t> (*damage)(std::vector<std::uint8_t>);
        const char* reason;
    } cases[] = {
        {"empty", [](std::vector<std::uint8_t>) { return std::vector<std::uint8_t>(); },
         "not a Quillory journal"},
        {"truncated header",
         [](std::vector<std::uint8_t> b) {
             // Ten bytes end right after the version text, before the seed.
             b.resize(10);
             return b;
         },
         "truncated journal header"},
        {"wrong magic",
         [](std::vector<std::uint8_t> b) {
             b[0] = 'X';
             return b;
         },
         "not a Quillory journal"},
        {"wrong version",
         [](std::vector<std::uint8_t> b) {
             b[4] = 9;
             return b;
         },
         "journal format version 9 is not supported (this game reads version 1)"},
        {"frame count overflow",
         [](std::vector<std::uint8_t> b) {
             PutU32(b, framesAt, 0xFFFFFFFFu);
             return b;
         },
         "too many frames in the journal (more than 24 hours of play)"},
        {"truncated runs",
         [](std::vector<std::uint8_t> b) {
             // Leaves the run count, which still promises four runs, and half of the first run.
             b.resize(runsAt + 6);
             return b;
         },
         "truncated journal"},
        {"more runs than frames",
         [](std::vector<std::uint8_t> b) {
             PutU32(b, runsAt, 8);
             return b;
         },
         "damaged journal: more runs than frames"},
        {"frames do not add up",
         [](std::vector<std::uint8_t> b) {
             // The runs still add up to 7 frames.
             PutU32(b, framesAt, 8);
             FixChecksum(b);
             return b;
         },
         "damaged journal: the frames do not add up"},
        {"event count overflow",
         [](std::vector<std::uint8_t> b) {
             PutU32(b, eventsAt, 0x7FFFFFFFu);
             return b;
         },
         "too many events in the journal"},
        {"event past the last frame",
         [](std::vector<std::uint8_t> b) {
             // An event takes 9 bytes, so 27 skips three of them and lands on the frame of the
             // fourth.
             PutU32(b, eventsAt + 4 + 27, 8);
             FixChecksum(b);
             return b;
         },
         "damaged journal: a bad event"},
        {"truncated trailer",
         [](std::vector<std::uint8_t> b) {
             // Removes the checksum and two bytes before it.
             b.resize(b.size() - 6);
             return b;
         },
         "truncated journal"},
        {"trailing garbage",
         [](std::vector<std::uint8_t> b) {
             b.push_back(0);
             return b;
         },
         "trailing bytes after the journal"},
        {"flipped bit",
         [](std::vector<std::uint8_t> b) {
             b[runsAt + 4] ^= 1;
             return b;
         },
         "damaged journal (checksum mismatch)"},
    };
    for (const auto& c : cases) {
        const std::vector<std::uint8_t> bad = c.damage(good);
        GameJournal j;
        // A value unlike the sample's seed, so that a partly filled target would show.
        j.seed = 77;
        std::string why;
        EXPECT_FALSE(DecodeJournal(bad.data(), bad.size(), &j, &why)) << c.name;
        EXPECT_EQ(why, c.reason) << c.name;
        EXPECT_EQ(j.seed, 77u) << c.name << ": a refused journal leaves the target alone";
    }
}

// Every prefix of a journal is refused, none read past its end.
TEST(JournalFormat, EveryTruncationIsRefused) {
    const std::vector<std::uint8_t> good = EncodeJournal(Sample());
    for (std::size_t size = 0; size < good.size(); ++size) {
        // Each prefix gets a vector of its own, so reading too far leaves its memory instead of
        // finding the rest of the good journal.
        const std::vector<std::uint8_t> prefix(good.begin(), good.begin() + size);
        GameJournal j;
        std::string why;
        EXPECT_FALSE(DecodeJournal(prefix.data(), prefix.size(), &j, &why)) << size;
        EXPECT_FALSE(why.empty());
    }
}

}  // namespace
