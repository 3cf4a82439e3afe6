#include <vector>

#include "engine/files/picture_readers.h"
#include "engine/files/pixels.h"

namespace {

constexpr std::size_t BmpHeadersSize = 54;  // file header and the 40-byte information header
constexpr std::size_t BmpMasksEnd = 66;     // three colour masks after (or inside) the header
constexpr std::uint32_t BiRgb = 0;
constexpr std::uint32_t BiBitfields = 3;

struct BmpLayout {
    std::uint64_t dataOffset;
    std::uint64_t tableOffset;
    std::int32_t width;
    std::int32_t height;
    unsigned bitsPerPixel;
    unsigned tableEntries;
    bool green6;  // 16-bit pixels stored as 5-6-5 rather than 5-5-5
};

// 16-bit bit fields, as most tools write 16-bit bitmaps: the masks stand
// right after a 40-byte header, or at the same place inside a longer one.
// Only the two layouts a display has are shown; any other is refused.
bool ReadBitFields(const std::uint8_t* header, BmpLayout& layout) {
    if (layout.bitsPerPixel != 16 || layout.dataOffset < BmpMasksEnd) return false;
    std::uint32_t red = ReadLe32(header + 54), green = ReadLe32(header + 58),
                  blue = ReadLe32(header + 62);
    if (blue != 0x001F) return false;
    layout.green6 = red == 0xF800 && green == 0x07E0;
    return layout.green6 || (red == 0x7C00 && green == 0x03E0);
}

// Uncompressed (or 16-bit bit fields), bottom-up, 8 or 16 bits per pixel:
// anything else is refused.
bool ReadBmpLayout(const PictureSource& source, BmpLayout& layout) {
    std::uint8_t header[BmpMasksEnd];
    if (ReadSourceAt(source, 0, header, BmpMasksEnd) < BmpHeadersSize) return false;
    std::uint32_t infoSize = ReadLe32(header + 14);
    std::uint32_t compression = ReadLe32(header + 30);
    std::uint32_t coloursUsed = ReadLe32(header + 46);
    layout.dataOffset = ReadLe32(header + 10);
    layout.tableOffset = 14 + std::uint64_t(infoSize);
    layout.width = std::int32_t(ReadLe32(header + 18));
    layout.height = std::int32_t(ReadLe32(header + 22));
    layout.bitsPerPixel = ReadLe16(header + 28);
    layout.tableEntries = (coloursUsed == 0 || coloursUsed > 256) ? 256 : coloursUsed;
    layout.green6 = false;
    bool known =
        compression == BiRgb || (compression == BiBitfields && ReadBitFields(header, layout));
    return infoSize >= 40 && known && layout.width > 0 && layout.height > 0 &&
           (layout.bitsPerPixel == 8 || layout.bitsPerPixel == 16);
}

// Stored rows run from the bottom up, each padded to a multiple of 4 bytes.
std::uint64_t StoredRowAt(const BmpLayout& layout, std::int32_t pictureRow,
                          unsigned bytesPerPixel) {
    std::uint64_t stride = (std::uint64_t(layout.width) * bytesPerPixel + 3) & ~std::uint64_t(3);
    return layout.dataOffset + std::uint64_t(layout.height - 1 - pictureRow) * stride;
}

void ReadRows16(const PictureSource& source, const BmpLayout& layout, PictureBuffer& picture) {
    std::size_t rowBytes = std::size_t(picture.width) * 2;
    for (std::int32_t y = 0; y < picture.height; ++y) {
        std::uint8_t* row = picture.pixels.data() + y * rowBytes;
        ReadSourceAt(source, StoredRowAt(layout, y, 2), row, rowBytes);
        for (std::int32_t x = 0; x < picture.width; ++x) {
            std::uint16_t stored = ReadLe16(row + 2 * x);
            StorePixel(row + 2 * x, layout.green6 ? Rgb565Pixel(stored) : Rgb555Pixel(stored));
        }
    }
}

void ReadRows8(const PictureSource& source, const BmpLayout& layout, PictureBuffer& picture) {
    std::uint8_t table[256 * 4];
    ReadSourceAt(source, layout.tableOffset, table, layout.tableEntries * 4);
    for (unsigned i = 0; i < 256; ++i) {
        const std::uint8_t* quad = table + 4 * i;
        bool present = i < layout.tableEntries;
        picture.palette[3 * i] = present ? quad[2] >> 2 : 0;
        picture.palette[3 * i + 1] = present ? quad[1] >> 2 : 0;
        picture.palette[3 * i + 2] = present ? quad[0] >> 2 : 0;
    }
    std::vector<std::uint8_t> indices(std::size_t(picture.width));
    for (std::int32_t y = 0; y < picture.height; ++y) {
        ReadSourceAt(source, StoredRowAt(layout, y, 1), indices.data(), indices.size());
        std::uint8_t* row = picture.pixels.data() + std::size_t(y) * picture.width * 2;
        for (std::int32_t x = 0; x < picture.width; ++x)
            StorePixel(row + 2 * x, PalettePixel(picture.palette + 3 * indices[x]));
    }
}

}  // namespace

bool ReadBmpPicture(const PictureSource& source, PictureBuffer& picture) {
    BmpLayout layout;
    if (!ReadBmpLayout(source, layout) || !SizePictureBuffer(picture, layout.width, layout.height))
        return false;
    // A picture larger than the room keeps its top-left part.
    if (layout.bitsPerPixel == 16)
        ReadRows16(source, layout, picture);
    else
        ReadRows8(source, layout, picture);
    picture.indexed = false;
    return true;
}
