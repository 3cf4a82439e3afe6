// Turns painted pictures into 256-colour pictures with a 6-bit palette, as
// the PIX format holds them, for a display of 16-bit pixels.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "pic_image.h"

struct IndexedPicture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> indices;        // row after row
    std::array<std::uint8_t, 768> palette{};  // red, green, blue, each 0 to 63
};

// Median-cut palette chosen on the display's 5-6-5 grid, then every pixel
// mapped to its nearest entry, with error diffusion when dither is set.
// Entry 0 is black and black pixels stay 0 (the game's transparent colour);
// no dithering error is spread into them, so black backgrounds stay clean.
IndexedPicture Quantise(const Image& image, bool dither);

// The colours a display shows for an indexed picture (for previews).
Image ExpandIndexed(const IndexedPicture& picture);
