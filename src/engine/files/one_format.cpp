/*
 * Converts between the bytes of an archive and its members, in both directions. BuildOneArchive
 * lays out header, directory and data in one buffer, while ReadOneDirectory walks the directory
 * and keeps the entries that decode and whose data fits. Names are scrambled by XOR with one mask,
 * so the same operation restores them, and a stored zero byte ends the name.
 */
#include "engine/files/one_format.h"

#include <stdexcept>

// 0xFF never occurs in UTF-8 text, so any UTF-8 file name can be stored.
const std::uint8_t NameMask = 0xFF;

namespace {

std::uint32_t ReadLe32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}

void PutLe32(std::uint8_t* p, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) p[i] = std::uint8_t(value >> (8 * i));
}

}  // namespace

bool IsOneSignature(const std::uint8_t* header) {
    return (header[0] == 0x4F && header[1] == 0x4F) || (header[0] == 0x6F && header[1] == 0x6F);
}

std::int32_t OneEntryCount(const std::uint8_t* header) {
    return std::int32_t(ReadLe32(header + 2));
}

bool DecodeOneEntry(const std::uint8_t* entry, OneMember& member) {
    member.name.clear();
    std::size_t length = 0;
    while (length < OneNameSize && entry[length] != 0) ++length;
    // No terminator was found, so the name would run into the offset field that follows it.
    if (length == OneNameSize) return false;
    member.name.reserve(length);
    for (std::size_t i = 0; i < length; ++i) member.name.push_back(char(entry[i] ^ NameMask));
    member.offset = ReadLe32(entry + OneNameSize);
    member.size = ReadLe32(entry + OneNameSize + 4);
    return true;
}

bool IsValidOneName(const std::string& name) {
    // A name of 1024 bytes would leave no room for its terminating zero.
    if (name.empty() || name.size() >= OneNameSize) return false;
    for (char c : name)
        if (c == 0 || std::uint8_t(c) == NameMask) return false;
    // A byte equal to the mask would be stored as 0 and cut the name short when read back.
    return true;
}

bool OneMemberFits(const OneMember& member, std::uint64_t archiveSize) {
    // Widened to 64 bits before adding: offset 0xFFFFFFFF with size 2 would otherwise wrap to 1
    // and seem to fit.
    return std::uint64_t(member.offset) + member.size <= archiveSize;
}

std::vector<std::uint8_t> BuildOneArchive(const OneInput& members) {
    std::uint64_t total = OneHeaderSize + std::uint64_t(OneEntrySize) * members.size();
    for (const auto& m : members) {
        if (!IsValidOneName(m.first))
            throw std::invalid_argument("member name cannot be stored: " + m.first);
        total += m.second.size();
    }
    if (total > 0xFFFFFFFFu || members.size() > 0x7FFFFFFFu)
        throw std::length_error("archive larger than 4 GiB");

    // The zero fill supplies each name's terminator, as only the name's own bytes are overwritten.
    std::vector<std::uint8_t> out(OneHeaderSize + OneEntrySize * members.size(), 0);
    out[0] = out[1] = 0x4F;
    PutLe32(&out[2], std::uint32_t(members.size()));
    out.reserve(std::size_t(total));
    for (std::size_t i = 0; i < members.size(); ++i) {
        std::uint8_t* entry = &out[OneHeaderSize + OneEntrySize * i];
        const std::string& name = members[i].first;
        for (std::size_t k = 0; k < name.size(); ++k) entry[k] = std::uint8_t(name[k]) ^ NameMask;
        // The buffer's present end is where this member's data will start, so this must precede
        // the insert. With two members of 5 and 7 bytes the directory ends at 6 + 2 * 1032 = 2070,
        // giving offsets 2070 and 2075.
        PutLe32(entry + OneNameSize, std::uint32_t(out.size()));
        PutLe32(entry + OneNameSize + 4, std::uint32_t(members[i].second.size()));
        out.insert(out.end(), members[i].second.begin(), members[i].second.end());
    }
    return out;
}

bool ReadOneDirectory(const std::uint8_t* data, std::size_t size, std::vector<OneMember>& members) {
    members.clear();
    if (data == nullptr || size < OneHeaderSize || !IsOneSignature(data)) return false;
    std::int32_t count = OneEntryCount(data);
    std::size_t position = OneHeaderSize;
    // A negative count reads no entries, and a directory cut short ends the loop. Position never
    // passes size, so the unsigned subtraction cannot wrap.
    for (std::int32_t i = 0; i < count && size - position >= OneEntrySize;
         ++i, position += OneEntrySize) {
        OneMember member;
        if (DecodeOneEntry(data + position, member) && OneMemberFits(member, size))
            members.push_back(member);
    }
    return true;
}
