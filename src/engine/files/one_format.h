// The ONE archive layout: a 6-byte header ("OO" or "oo" and a signed count),
// a directory of fixed 1032-byte entries with scrambled names, then the data.
// Pure C++ so that the tools can compile it without the rest of the game.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

extern const std::uint8_t NameMask;  // fixed non-zero name scrambling mask
constexpr std::size_t OneHeaderSize = 6, OneEntrySize = 1032, OneNameSize = 1024;

struct OneMember {
    std::string name;
    std::uint32_t offset;
    std::uint32_t size;
};
using OneInput = std::vector<std::pair<std::string, std::vector<std::uint8_t>>>;

// True if the first two header bytes are "OO" or "oo" (a mixed pair is no archive).
bool IsOneSignature(const std::uint8_t* header);
// The header's signed entry count (bytes 2 to 5, little-endian).
std::int32_t OneEntryCount(const std::uint8_t* header);
// Decodes one 1032-byte entry; false if its name has no terminator within its 1024 bytes.
bool DecodeOneEntry(const std::uint8_t* entry, OneMember& member);
// True if a name can be stored: 1 to 1023 bytes, none 0 and none equal to NameMask.
bool IsValidOneName(const std::string& name);
// A whole archive (signature "OO", directory, then member data in order).
// Throws std::invalid_argument for a name that cannot be stored and
// std::length_error when the archive would not fit 32-bit offsets.
std::vector<std::uint8_t> BuildOneArchive(const OneInput& members);
// Reads a directory from an archive image in memory; false if no archive. Malformed entries are
// skipped as the reader does.
bool ReadOneDirectory(const std::uint8_t* data, std::size_t size, std::vector<OneMember>& members);
// True if a member's data lies wholly within an archive of archiveSize bytes.
bool OneMemberFits(const OneMember& member, std::uint64_t archiveSize);
