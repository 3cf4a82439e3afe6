// Reading numbers and tags out of generated files, bounds-checked.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

// The loop starts at the most significant byte, which is stored last. A byte past the end reads as
// 0.
inline std::uint32_t ReadLe(const Bytes& b, std::size_t at, int width) {
    std::uint32_t value = 0;
    for (int i = width - 1; i >= 0; --i) value = (value << 8) | (at + i < b.size() ? b[at + i] : 0);
    return value;
}

// Gives 0 unless both bytes are there.
inline std::uint32_t ReadBe16(const Bytes& b, std::size_t at) {
    return at + 1 < b.size() ? (static_cast<std::uint32_t>(b[at]) << 8) | b[at + 1] : 0;
}

// Gives an empty string, which equals no four-letter tag, when fewer than four bytes remain.
inline std::string ReadTag(const Bytes& b, std::size_t at) {
    return at + 4 <= b.size() ? std::string(b.begin() + at, b.begin() + at + 4) : std::string();
}
