// The input journal of one game: what a game needs to be played again
// exactly (the seed, the options that change play, the keys the game polled
// in every frame and the activations it saw) and how it ended. Encoded
// little-endian with fixed widths; decoding refuses anything damaged.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

constexpr std::uint16_t JournalFormatVersion = 1;
// Bounds that keep a foreign file from asking for absurd amounts of memory
// or of time to play it again: one game of 24 hours at 40 frames a second,
// far longer than anyone plays one.
constexpr std::uint32_t JournalFramesPerMinute = 40 * 60;
constexpr std::uint32_t JournalMaxFrames = 24 * 60 * JournalFramesPerMinute;
constexpr std::uint32_t JournalMaxEvents = 1u << 20;
// Each switch away and back costs a replay a redraw or a new start of the
// level (about 10 ms): up to any frame a game holds at most this many
// switches, a hundred at any time and ten for each minute played so far.
constexpr std::uint32_t JournalFreeRestores = 100;
constexpr std::uint32_t JournalRestoresPerMinute = 10;
constexpr std::size_t JournalMaxVersionLength = 64;
constexpr std::size_t JournalMaxFileSize = 64u << 20;

// Frames with the same keys held, one after another.
struct KeyRun {
    std::uint16_t keys;    // bit i: the i-th key of GameKeyList held
    std::uint16_t frames;  // 1 to 65535
};

enum class JournalEventKind : std::uint8_t {
    Restore = 1,         // the application became active again; value 1: surfaces were lost
    PauseEnded = 2,      // P ended the pause; value: milliseconds it lasted
    GraphicsToggled = 3  // F2 switched the graphics speed
};
constexpr std::uint8_t JournalEventKindCount = 3;

// Something that happened between two frames: before frame `frame`
// (counted from 0), or after the last one when it equals the frame count.
struct JournalEvent {
    std::uint32_t frame;
    JournalEventKind kind;
    std::uint32_t value;
};

// The state a game ended in; the playfield hash is taken over the kind of
// every playfield pixel, not its value, so it is the same in every pixel
// layout.
struct GameOutcome {
    std::int32_t levelIndex = 0;
    std::int32_t score = 0;
    std::int32_t lives = 0;
    std::int32_t claimed = 0;
    std::uint64_t playfieldHash = 0;
    bool operator==(const GameOutcome& o) const {
        return levelIndex == o.levelIndex && score == o.score && lives == o.lives &&
               claimed == o.claimed && playfieldHash == o.playfieldHash;
    }
    bool operator!=(const GameOutcome& o) const { return !(*this == o); }
};

struct GameJournal {
    std::string gameVersion;
    std::uint32_t seed = 0;
    std::uint8_t slowGraphics = 0;
    std::uint8_t englishTexts = 0;
    std::vector<KeyRun> runs;
    std::vector<JournalEvent> events;  // in the order they happened
    GameOutcome outcome;
};

// Appends one frame's keys, extending the last run where it can.
void AppendFrameKeys(GameJournal* journal, std::uint16_t keys);
std::uint32_t JournalFrameCount(const GameJournal& journal);
// Whether a game may switch away once more before the given frame, having
// switched away `restores` times before.
bool JournalAllowsRestore(std::uint32_t restores, std::uint32_t frame);

std::vector<std::uint8_t> EncodeJournal(const GameJournal& journal);
// The CRC-32 that closes a journal, over all the bytes before it.
std::uint32_t JournalChecksum(const std::uint8_t* data, std::size_t size);
// False, with the reason in *why, for anything that is not a whole,
// undamaged journal of this format.
bool DecodeJournal(const std::uint8_t* data, std::size_t size, GameJournal* journal,
                   std::string* why);
