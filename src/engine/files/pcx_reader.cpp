#include <cstdint>

#include "engine/files/picture_readers.h"

namespace {

constexpr std::size_t PcxHeaderSize = 128;
constexpr std::size_t PcxPaletteBlock = 769;  // the mark 12, then 256 x (red, green, blue)

struct PcxLayout {
    std::int32_t width;
    std::int32_t height;
    std::int32_t bytesPerLine;
};

// Single-plane, 8 bits per pixel: anything else is refused.
bool ReadPcxLayout(const PictureSource& source, PcxLayout& layout) {
    std::uint8_t header[PcxHeaderSize];
    if (ReadSourceAt(source, 0, header, PcxHeaderSize) != PcxHeaderSize) return false;
    auto field = [&](int at) { return std::int32_t(std::int16_t(ReadLe16(header + at))); };
    layout.width = field(8) - field(4) + 1;
    layout.height = field(10) - field(6) + 1;
    layout.bytesPerLine = field(66);
    return header[3] == 8 && header[65] == 1 && layout.width > 0 && layout.height > 0 &&
           layout.bytesPerLine > 0;
}

// Decodes the runs until every line (bytesPerLine each, padding included) is
// complete; only the part of a line inside the picture's room is kept. The
// line padding is dropped: kept in the buffer, it would shift every later
// line and show the picture skewed.
void DecodePcxLines(const PictureSource& source, const PcxLayout& layout, PictureBuffer& picture) {
    std::uint64_t available = SourceBytesFrom(source, PcxHeaderSize);
    if (available == 0 ||
        std::fseek(source.stream, long(source.offset + PcxHeaderSize), SEEK_SET) != 0)
        return;
    auto next = [&]() -> int { return available-- > 0 ? std::fgetc(source.stream) : EOF; };
    std::int32_t line = 0, column = 0;
    while (line < picture.height) {
        int byte = next();
        if (byte == EOF) return;
        int count = 1, value = byte;
        if (byte >= 192) {
            count = byte & 0x3F;
            if ((value = next()) == EOF) return;
        }
        for (; count > 0 && line < picture.height; --count) {
            if (column < picture.width)
                picture.pixels[std::size_t(line) * picture.width + column] = std::uint8_t(value);
            if (++column == layout.bytesPerLine) {
                column = 0;
                ++line;
            }
        }
    }
}

}  // namespace

bool ReadPcxPicture(const PictureSource& source, PictureBuffer& picture) {
    PcxLayout layout;
    if (!ReadPcxLayout(source, layout) || !SizePictureBuffer(picture, layout.width, layout.height))
        return false;
    DecodePcxLines(source, layout, picture);
    picture.indexed = true;
    if (source.size < PcxHeaderSize + PcxPaletteBlock) return true;
    std::uint8_t block[PcxPaletteBlock];
    ReadSourceAt(source, source.size - PcxPaletteBlock, block, PcxPaletteBlock);
    if (block[0] == 12)
        for (std::size_t i = 0; i < 768; ++i) picture.palette[i] = block[1 + i] >> 2;
    return true;
}
