/*
 * Gives the picture readers access to their data by position, counted from the start of the
 * picture's own bytes and cut at their end, and a cleared buffer to fill.
 */
#include "engine/files/picture_source.h"

#include <algorithm>
#include <cstring>

std::uint64_t SourceBytesFrom(const PictureSource& source, std::uint64_t position) {
    return position < source.size ? source.size - position : 0;
}

std::size_t ReadSourceAt(const PictureSource& source, std::uint64_t position, void* dest,
                         std::size_t count) {
    std::size_t wanted =
        std::size_t(std::min<std::uint64_t>(count, SourceBytesFrom(source, position)));
    std::size_t got = 0;
    std::uint64_t at = source.offset + position;
    // A failed seek leaves got at 0, so dest is then zeroed whole; a caller that needs every byte
    // must compare the returned count.
    if (wanted > 0 && std::fseek(source.stream, long(at), SEEK_SET) == 0)
        got = std::fread(dest, 1, wanted, source.stream);
    std::memset(static_cast<std::uint8_t*>(dest) + got, 0, count - got);
    return got;
}

bool SizePictureBuffer(PictureBuffer& picture, std::int64_t width, std::int64_t height) {
    if (width <= 0 || height <= 0) return false;
    picture.width = std::int32_t(std::min<std::int64_t>(width, picture.maxWidth));
    picture.height = std::int32_t(std::min<std::int64_t>(height, picture.maxHeight));
    if (picture.width <= 0 || picture.height <= 0) return false;
    // A new buffer each time: fresh calloc memory is zero without being written.
    decltype(picture.pixels) zeroed;
    // Two bytes a pixel even when indices will fill it: 320 x 200 gives 128000 bytes, of which
    // indices use the first 64000.
    zeroed.resize(std::size_t(picture.width) * std::size_t(picture.height) * 2);
    picture.pixels.swap(zeroed);
    return true;
}

std::uint16_t ReadLe16(const std::uint8_t* p) { return std::uint16_t(p[0] | p[1] << 8); }

std::uint32_t ReadLe32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}
