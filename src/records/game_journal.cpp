/*
 * Turns a game's journal into one checksummed block of bytes and back, and keeps the run and
 * restore rules both sides rely on. The block holds a header, the runs of keys, the events, the
 * outcome and a closing CRC-32, in that order, so a change to the field order in EncodeJournal
 * needs the same change in the readers. Decoding passes one Reader through these parts in turn,
 * and each check rests on what was read before it. Counts are checked against the bytes left
 * before memory is taken for them.
 */
#include "records/game_journal.h"

#include <cstring>

namespace {

const char kMagic[4] = {'Q', 'R', 'E', 'C'};
constexpr std::size_t kRunBytes = 4;
// Bytes of one encoded event: frame 4, kind 1, value 4. This and kRunBytes must match what
// EncodeJournal writes, as the readers bound their counts with them.
constexpr std::size_t kEventBytes = 9;

class Writer {
public:
    void Bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const std::uint8_t*>(data);
        out_.insert(out_.end(), p, p + size);
    }
    void U8(std::uint8_t v) { out_.push_back(v); }
    void U16(std::uint16_t v) { Le(v, 2); }
    void U32(std::uint32_t v) { Le(v, 4); }
    void U64(std::uint64_t v) { Le(v, 8); }
    void I32(std::int32_t v) { U32(static_cast<std::uint32_t>(v)); }
    std::vector<std::uint8_t>& Out() { return out_; }

private:
    // Lowest byte first, whatever the machine's own order: U16(0x1234) appends 0x34, then 0x12.
    void Le(std::uint64_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    std::vector<std::uint8_t> out_;
};

// Reads fields in order; once a read runs past the end every later read
// yields 0 and Ok() stays false.
class Reader {
public:
    Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool Ok() const { return ok_; }
    std::size_t Left() const { return size_ - pos_; }
    std::size_t Position() const { return pos_; }
    bool Bytes(void* out, std::size_t n) {
        if (!Take(n)) return false;
        std::memcpy(out, data_ + pos_ - n, n);
        return true;
    }
    std::uint8_t U8() { return static_cast<std::uint8_t>(Le(1)); }
    std::uint16_t U16() { return static_cast<std::uint16_t>(Le(2)); }
    std::uint32_t U32() { return static_cast<std::uint32_t>(Le(4)); }
    std::uint64_t U64() { return Le(8); }
    std::int32_t I32() { return static_cast<std::int32_t>(U32()); }

private:
    // Moves past n bytes only when all of them are there, so pos_ never exceeds size_ and Left()
    // cannot wrap. After a success the field starts at pos_ - n.
    bool Take(std::size_t n) {
        if (!ok_ || n > Left()) return ok_ = false;
        pos_ += n;
        return true;
    }
    std::uint64_t Le(int n) {
        if (!Take(static_cast<std::size_t>(n))) return 0;
        std::uint64_t v = 0;
        for (int i = 0; i < n; ++i) v |= std::uint64_t{data_[pos_ - n + i]} << (8 * i);
        return v;
    }
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
    bool ok_ = true;
};

// Returns false so that a caller can give the reason and fail in one statement; why must not be
// null.
bool Refuse(std::string* why, const std::string& reason) {
    *why = reason;
    return false;
}

bool ReadHeader(Reader& in, GameJournal* j, std::string* why) {
    char magic[4] = {};
    if (!in.Bytes(magic, 4) || std::memcmp(magic, kMagic, 4) != 0)
        return Refuse(why, "not a Quillory journal");
    const std::uint16_t version = in.U16();
    if (!in.Ok()) return Refuse(why, "truncated journal header");
    // Checked before any further field is read, since the layout that follows is known only for
    // this version.
    if (version != JournalFormatVersion)
        return Refuse(why, "journal format version " + std::to_string(version) +
                               " is not supported (this game reads version " +
                               std::to_string(JournalFormatVersion) + ")");
    const std::size_t length = in.U8();
    // A missing length byte reads as 0 and passes here; the Ok() test after the last header field
    // catches it, as it does a version text cut short.
    if (length > JournalMaxVersionLength) return Refuse(why, "damaged journal header");
    j->gameVersion.assign(length, '\0');
    in.Bytes(&j->gameVersion[0], length);
    j->seed = in.U32();
    j->slowGraphics = in.U8();
    j->englishTexts = in.U8();
    if (!in.Ok()) return Refuse(why, "truncated journal header");
    if ((j->slowGraphics != 0 && j->slowGraphics != 255) || j->englishTexts > 1)
        return Refuse(why, "damaged journal header");
    return true;
}

bool ReadRuns(Reader& in, GameJournal* j, std::string* why) {
    const std::uint32_t frames = in.U32(), count = in.U32();
    if (!in.Ok()) return Refuse(why, "truncated journal");
    if (frames > JournalMaxFrames)
        return Refuse(why, "too many frames in the journal (more than 24 hours of play)");
    // Each run holds at least one frame, so there cannot be more runs than frames.
    if (count > frames) return Refuse(why, "damaged journal: more runs than frames");
    // Comes before the resize, so a count alone cannot claim memory: 1000 runs need 4000 bytes
    // still unread. Dividing the bytes left avoids a product that could overflow.
    if (count > in.Left() / kRunBytes) return Refuse(why, "truncated journal");
    j->runs.resize(count);
    // 64 bits, because up to 3456000 runs of 65535 frames would wrap a 32-bit sum, which could
    // then match the stated count by chance.
    std::uint64_t sum = 0;
    for (KeyRun& run : j->runs) {
        run.keys = in.U16();
        run.frames = in.U16();
        if (run.frames == 0) return Refuse(why, "damaged journal: an empty run of frames");
        sum += run.frames;
    }
    if (sum != frames) return Refuse(why, "damaged journal: the frames do not add up");
    return true;
}

// Must follow ReadRuns, as the frame count that bounds the events is summed from the runs.
bool ReadEvents(Reader& in, GameJournal* j, std::string* why) {
    const std::uint32_t frames = JournalFrameCount(*j);
    const std::uint32_t count = in.U32();
    if (!in.Ok()) return Refuse(why, "truncated journal");
    if (count > JournalMaxEvents) return Refuse(why, "too many events in the journal");
    if (count > in.Left() / kEventBytes) return Refuse(why, "truncated journal");
    j->events.resize(count);
    std::uint32_t last = 0, restores = 0;
    for (JournalEvent& event : j->events) {
        event.frame = in.U32();
        const std::uint8_t kind = in.U8();
        event.value = in.U32();
        // Frames may repeat but not go back, and may equal the frame count: after 100 frames an
        // event at 100 is accepted, one at 101 refused. The kind is checked as a number before it
        // is cast to the enum.
        if (event.frame < last || event.frame > frames || kind == 0 || kind > JournalEventKindCount)
            return Refuse(why, "damaged journal: a bad event");
        event.kind = static_cast<JournalEventKind>(kind);
        last = event.frame;
        if (event.kind != JournalEventKind::Restore) continue;
        // The count passed is that of the restores before this one, as JournalAllowsRestore
        // expects.
        if (!JournalAllowsRestore(restores++, event.frame))
            return Refuse(why, "too many switches away in the journal for the time played");
    }
    return true;
}

void ReadOutcome(Reader& in, GameOutcome* o) {
    o->levelIndex = in.I32();
    o->score = in.I32();
    o->lives = in.I32();
    o->claimed = in.I32();
    o->playfieldHash = in.U64();
}

}  // namespace

// CRC-32 (the zlib polynomial): catches a damaged file that still parses.
std::uint32_t JournalChecksum(const std::uint8_t* data, std::size_t size) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        // Subtracting the low bit from 0 gives a mask of all ones or all zeros, so the polynomial
        // is applied only when the bit shifted out was 1.
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A full run is not extended, since its length must fit 16 bits: 70000 frames with the same keys
// become runs of 65535 and 4465.
void AppendFrameKeys(GameJournal* journal, std::uint16_t keys) {
    std::vector<KeyRun>& runs = journal->runs;
    if (!runs.empty() && runs.back().keys == keys && runs.back().frames < 0xFFFF)
        ++runs.back().frames;
    else
        runs.push_back(KeyRun{keys, 1});
}

std::uint32_t JournalFrameCount(const GameJournal& journal) {
    std::uint32_t frames = 0;
    for (const KeyRun& run : journal.runs) frames += run.frames;
    return frames;
}

bool JournalAllowsRestore(std::uint32_t restores, std::uint32_t frame) {
    // The product is taken in 64 bits so that no frame number overflows it. At frame 4800, two
    // minutes in, 100 + 4800 * 10 / 2400 = 120 are allowed, so the call with 119 passes and the
    // one with 120 fails.
    const std::uint64_t allowed = JournalFreeRestores + std::uint64_t{frame} *
                                                            JournalRestoresPerMinute /
                                                            JournalFramesPerMinute;
    return restores < allowed;
}

std::vector<std::uint8_t> EncodeJournal(const GameJournal& j) {
    Writer out;
    out.Bytes(kMagic, 4);
    out.U16(JournalFormatVersion);
    // A longer version text is cut to the limit ReadHeader enforces, so its length never makes the
    // journal unreadable.
    const std::size_t length = j.gameVersion.size() < JournalMaxVersionLength
                                   ? j.gameVersion.size()
                                   : JournalMaxVersionLength;
    out.U8(static_cast<std::uint8_t>(length));
    out.Bytes(j.gameVersion.data(), length);
    out.U32(j.seed);
    out.U8(j.slowGraphics);
    out.U8(j.englishTexts);
    // Summed from the runs rather than stored in the journal; ReadRuns adds them up again and
    // compares.
    out.U32(JournalFrameCount(j));
    out.U32(static_cast<std::uint32_t>(j.runs.size()));
    for (const KeyRun& run : j.runs) {
        out.U16(run.keys);
        out.U16(run.frames);
    }
    out.U32(static_cast<std::uint32_t>(j.events.size()));
    for (const JournalEvent& event : j.events) {
        out.U32(event.frame);
        out.U8(static_cast<std::uint8_t>(event.kind));
        out.U32(event.value);
    }
    const GameOutcome& o = j.outcome;
    out.I32(o.levelIndex);
    out.I32(o.score);
    out.I32(o.lives);
    out.I32(o.claimed);
    out.U64(o.playfieldHash);
    // The checksum is worked out before U32 appends it, so it covers everything written so far but
    // not itself.
    out.U32(JournalChecksum(out.Out().data(), out.Out().size()));
    return std::move(out.Out());
}

bool DecodeJournal(const std::uint8_t* data, std::size_t size, GameJournal* journal,
                   std::string* why) {
    // Null data counts as an empty file and is refused at the magic.
    if (!data) size = 0;
    if (size > JournalMaxFileSize) return Refuse(why, "journal file too large");
    Reader in(data, size);
    // Decoded into a local journal, so the caller's stays untouched unless every check passes.
    GameJournal j;
    if (!ReadHeader(in, &j, why) || !ReadRuns(in, &j, why) || !ReadEvents(in, &j, why))
        return false;
    ReadOutcome(in, &j.outcome);
    // Taken before the checksum is read, so that its own four bytes are left out of the
    // comparison. An outcome cut short reads as zeros and is caught by the Ok() test below.
    const std::size_t covered = in.Position();
    const std::uint32_t crc = in.U32();
    if (!in.Ok()) return Refuse(why, "truncated journal");
    if (in.Left() != 0) return Refuse(why, "trailing bytes after the journal");
    if (crc != JournalChecksum(data, covered))
        return Refuse(why, "damaged journal (checksum mismatch)");
    *journal = std::move(j);
    return true;
}
