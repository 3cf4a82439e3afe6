#include <cstring>
#include <vector>

#include "engine/files/picture_readers.h"

namespace {

constexpr std::size_t TgaHeaderSize = 18;

// Gives each colour an index: black is entry 0; other colours take entries 1
// to 255 in the order they first occur, and any colour after those is black.
class TgaPaletteBuilder {
public:
    explicit TgaPaletteBuilder(std::uint8_t* palette) : palette_(palette), slot_(1 << 18, 0) {}
    std::uint8_t IndexOf(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
        unsigned key = unsigned(red) << 12 | unsigned(green) << 6 | blue;
        if (key == 0) return 0;
        if (slot_[key] == 0) {
            if (used_ == 255) return 0;
            slot_[key] = ++used_;
            std::uint8_t* entry = palette_ + 3 * used_;
            entry[0] = red;
            entry[1] = green;
            entry[2] = blue;
        }
        return std::uint8_t(slot_[key]);
    }

private:
    std::uint8_t* palette_;
    std::vector<std::uint8_t> slot_;  // entry of each 18-bit colour, 0 while it has none
    unsigned used_ = 0;
};

}  // namespace

bool ReadTgaPicture(const PictureSource& source, PictureBuffer& picture) {
    std::memset(picture.palette, 0, sizeof picture.palette);
    std::uint8_t header[TgaHeaderSize];
    if (ReadSourceAt(source, 0, header, TgaHeaderSize) != TgaHeaderSize) return false;
    std::int32_t width = ReadLe16(header + 12), height = ReadLe16(header + 14);
    // Uncompressed true colour, 24 bits, no colour map: anything else is refused.
    if (header[1] != 0 || header[2] != 2 || header[16] != 24) return false;
    if (!SizePictureBuffer(picture, width, height)) return false;
    // Two header fields are honoured where a plain reader of rows from byte 18
    // would show the picture wrongly: the descriptor's origin bit (rows stored
    // top-down are not turned upside down) and the identification field,
    // which is skipped rather than read as pixels.
    bool topDown = (header[17] & 0x20) != 0;
    std::uint64_t dataAt = TgaHeaderSize + header[0];

    TgaPaletteBuilder builder(picture.palette);
    std::vector<std::uint8_t> row(std::size_t(picture.width) * 3);
    // Rows in file order, so that colours are numbered in the order they are met.
    for (std::int32_t stored = 0; stored < height; ++stored) {
        std::int32_t y = topDown ? stored : height - 1 - stored;
        if (y >= picture.height) continue;
        ReadSourceAt(source, dataAt + std::uint64_t(stored) * width * 3, row.data(), row.size());
        std::uint8_t* out = picture.pixels.data() + std::size_t(y) * picture.width;
        for (std::int32_t x = 0; x < picture.width; ++x) {
            const std::uint8_t* bgr = row.data() + 3 * x;
            out[x] = builder.IndexOf(bgr[2] >> 2, bgr[1] >> 2, bgr[0] >> 2);
        }
    }
    picture.indexed = true;
    return true;
}
