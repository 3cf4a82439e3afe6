/*
 * Builds a PIX picture as a byte string: a header with the size and the pixel count, one index
 * byte per pixel row by row, then 256 colours of three bytes.
 */
#include "support/pix_fixture.h"

namespace {
// Low byte first: 640 = 0x0280 goes in as 0x80, 0x02.
void Put16(std::string& s, int v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>((v >> 8) & 0xFF);
}
}  // namespace

std::string MakePix(int width, int height, const std::function<int(int, int)>& index,
                    const std::function<std::uint32_t(int)>& palette) {
    std::string s = "PIX";
    s += '\x02';
    s += '\x0B';
    Put16(s, width);
    Put16(s, height);
    s += '\x00';
    s += '\x01';
    const std::uint32_t length = static_cast<std::uint32_t>(width * height);
    // The 32-bit count goes in as two halves, the low one first: 640 x 480 = 0x4B000 gives 0xB000,
    // then 4.
    Put16(s, static_cast<int>(length & 0xFFFF));
    Put16(s, static_cast<int>(length >> 16));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) s += static_cast<char>(index(x, y));
    for (int i = 0; i < 256; ++i) {
        const std::uint32_t c = palette(i);
        s += static_cast<char>((c >> 16) & 0x3F);
        s += static_cast<char>((c >> 8) & 0x3F);
        s += static_cast<char>(c & 0x3F);
    }
    return s;
}
