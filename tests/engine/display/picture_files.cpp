/*
 * Builds picture files in memory as strings, byte by byte, and computes the display pixel expected
 * for an index from the same Entry values that PixFile writes as its palette, so the two stay in
 * step.
 */
#include "picture_files.h"

namespace {

void Put(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(char((value >> (8 * i)) & 0xFF));
}

void Entry(int index, int rgb[3]) {
    rgb[0] = index % 64;
    rgb[1] = (index / 64) * 30;
    rgb[2] = index == 0 ? 0 : 63;
}

}  // namespace

std::string PicFile(const std::vector<std::uint16_t>& pixels) {
    std::string out;
    for (std::uint16_t pixel : pixels) Put(out, pixel, 2);
    return out + std::string(768, '\0');
}

std::string PixFile(int width, int height, const std::vector<std::uint8_t>& indices) {
    std::string out = "PIX\x02\x0B";
    Put(out, std::uint32_t(width), 2);
    Put(out, std::uint32_t(height), 2);
    // The explicit length keeps the leading zero byte, which would otherwise end the literal.
    out += std::string("\0\x01", 2);
    Put(out, std::uint32_t(indices.size()), 4);
    out.append(indices.begin(), indices.end());
    for (int i = 0; i < 256; ++i) {
        int rgb[3];
        Entry(i, rgb);
        for (int c : rgb) out.push_back(char(c));
    }
    return out;
}

std::uint16_t PixelOfIndex(std::uint8_t index) {
    int rgb[3];
    Entry(index, rgb);
    // Halving red drops its lowest bit, so indices 2 and 3 both give 0x081F.
    return std::uint16_t((rgb[0] >> 1) << 11 | rgb[1] << 5 | (rgb[2] >> 1));
}
