#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/files/picture_readers.h"

namespace {

constexpr std::size_t PixHeaderSize = 11;
constexpr std::size_t PaletteSize = 768;

// Reads the packed block at position and decodes (or copies, when stored) it
// into the picture's indices; the palette follows the declared length.
void ReadPixData(const PictureSource& source, std::uint64_t position, std::uint64_t length,
                 bool stored, PictureBuffer& picture) {
    std::size_t pixelCount = std::size_t(picture.width) * std::size_t(picture.height);
    // A length beyond the packed buffer's size (2 bytes a pixel) is cut to it.
    std::size_t wanted = std::size_t(std::min<std::uint64_t>(
        {length, std::uint64_t(pixelCount) * 2, SourceBytesFrom(source, position)}));
    std::vector<std::uint8_t> packed(wanted);
    std::size_t got = wanted ? ReadSourceAt(source, position, packed.data(), wanted) : 0;
    if (stored && got)  // a stored picture may have no pixel bytes at all
        std::memcpy(picture.pixels.data(), packed.data(), std::min(got, pixelCount));
    else
        DecodePixRuns(packed.data(), got, picture.pixels.data(), pixelCount);
    ReadSourceAt(source, position + length, picture.palette, PaletteSize);
    picture.indexed = true;
}

// No "PIX" signature: a screen-sized picture with a 2-byte length at offset 0.
bool ReadHeaderlessPix(const PictureSource& source, PictureBuffer& picture) {
    if (!SizePictureBuffer(picture, picture.maxWidth, picture.maxHeight)) return false;
    std::uint8_t field[2];
    ReadSourceAt(source, 0, field, 2);
    ReadPixData(source, 2, ReadLe16(field), false, picture);
    return true;
}

}  // namespace

std::size_t DecodePixRuns(const std::uint8_t* in, std::size_t inSize, std::uint8_t* out,
                          std::size_t outSize) {
    std::size_t from = 0, to = 0;
    while (from < inSize && to < outSize) {
        unsigned control = in[from++];
        if (control >= 128) {
            if (from == inSize) break;
            std::uint8_t value = in[from++];
            std::size_t count = std::min<std::size_t>(control - 128, outSize - to);
            std::memset(out + to, value, count);
            to += count;
        } else {
            std::size_t count = std::min<std::size_t>({control, inSize - from, outSize - to});
            std::memcpy(out + to, in + from, count);
            from += control;
            to += count;
        }
    }
    return to;
}

namespace {

// A size the file can stand behind: no more pixels than its packed bytes
// could make (a run of 127 from every two bytes), so that a few bytes cannot
// claim a huge picture; any size up to the room every reader has; and never
// more than the fixed budget.
bool PixSizeFits(std::uint64_t pixels, std::uint64_t packedBytes, const PictureBuffer& picture) {
    std::uint64_t fillable = (packedBytes + 1) / 2 * 127;
    std::uint64_t room = std::uint64_t(picture.maxWidth) * std::uint64_t(picture.maxHeight);
    return pixels <= MaxPicturePixels && (pixels <= room || pixels <= fillable);
}

}  // namespace

bool ReadPixPicture(const PictureSource& source, PictureBuffer& picture) {
    std::uint8_t header[PixHeaderSize];
    std::size_t got = ReadSourceAt(source, 0, header, PixHeaderSize);
    if (got < 3 || std::memcmp(header, "PIX", 3) != 0) return ReadHeaderlessPix(source, picture);
    if (got < PixHeaderSize || header[9] != 0) return false;  // only 8-bit index pictures

    std::int32_t width = std::int16_t(ReadLe16(header + 5));
    std::int32_t height = std::int16_t(ReadLe16(header + 7));
    if (width <= 0 || height <= 0 || width > MaxPictureSide || height > MaxPictureSide)
        return false;

    std::uint64_t lengthAt = header[4];
    std::uint8_t field[4];
    bool shortField = width == 320 && height == 200;
    ReadSourceAt(source, lengthAt, field, shortField ? 2 : 4);
    std::uint64_t length = shortField ? ReadLe16(field) : ReadLe32(field);
    std::uint64_t dataAt = lengthAt + (shortField ? 2 : 4);
    std::uint64_t pixels = std::uint64_t(width) * std::uint64_t(height);
    if (!PixSizeFits(pixels, std::min(length, SourceBytesFrom(source, dataAt)), picture))
        return false;

    // The file says its own size; the room is only a limit for the fixed-buffer readers.
    picture.maxWidth = width;
    picture.maxHeight = height;
    SizePictureBuffer(picture, width, height);
    ReadPixData(source, dataAt, length, length == pixels, picture);
    return true;
}
