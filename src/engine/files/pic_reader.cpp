#include "engine/files/picture_readers.h"
#include "engine/files/pixels.h"

bool ReadPicPicture(const PictureSource& source, PictureBuffer& picture) {
    // A raw screen image: the room's size, little-endian pixels in the display's layout.
    if (!SizePictureBuffer(picture, picture.maxWidth, picture.maxHeight)) return false;
    std::size_t bytes = picture.pixels.size();
    ReadSourceAt(source, 0, picture.pixels.data(), bytes);
    for (std::size_t at = 0; at < bytes; at += 2)
        StorePixel(&picture.pixels[at], ReadLe16(&picture.pixels[at]));
    ReadSourceAt(source, bytes, picture.palette, sizeof picture.palette);
    picture.indexed = false;
    return true;
}
