/*
 * Measures the loudness of a byte range in a raw sound file by reading it whole and taking the
 * root mean square over both channels together.
 */
#include "disk_audio.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <vector>

namespace {
constexpr long kFrameBytes = 4;  // two channels of 16 bits
}

double RmsBetween(const std::string& path, long begin, long end) {
    // Offset 10 becomes 8; starting inside a sample would pair bytes of two different ones.
    begin = begin / kFrameBytes * kFrameBytes;
    end = end / kFrameBytes * kFrameBytes;
    if (begin < 0 || end <= begin) return -1;
    std::ifstream in(path, std::ios::binary);
    in.seekg(begin);
    std::vector<unsigned char> bytes(static_cast<std::size_t>(end - begin));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // The file may end before the range does, so only whole frames really read count.
    const std::size_t got = static_cast<std::size_t>(in.gcount()) / kFrameBytes * kFrameBytes;
    if (got == 0) return -1;
    double sum = 0;
    for (std::size_t i = 0; i + 1 < got; i += 2) {
        // The cast restores the sign: bytes FF FF make 65535, then -1.
        const double sample = static_cast<std::int16_t>(bytes[i] | bytes[i + 1] << 8);
        sum += sample * sample;
    }
    return std::sqrt(sum / static_cast<double>(got / 2));
}
