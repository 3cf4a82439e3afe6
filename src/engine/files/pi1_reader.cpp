/*
 * Turns a 320 x 200 screen of 16 colours, stored as four interleaved bit planes, into one palette
 * index per byte. The palette is taken from the header, then each group of four 16-bit words is
 * spread over 16 neighbouring pixels.
 */
#include <vector>

#include "engine/files/picture_readers.h"

namespace {

constexpr std::size_t Pi1HeaderSize = 34;     // resolution word, 16 palette words
constexpr std::size_t Pi1ScreenSize = 32000;  // 4000 groups of four plane words
constexpr std::int32_t Pi1Width = 320, Pi1Height = 200;

void ReadPi1Palette(const std::uint8_t* header, std::uint8_t* palette) {
    for (int i = 0; i < 16; ++i) {
        unsigned word = unsigned(header[2 + 2 * i]) << 8 | header[3 + 2 * i];
        // Three bits per colour, 0 to 7, times 9 span 0 to 63: the word 0x0750 gives 63, 45, 0.
        palette[3 * i] = std::uint8_t(((word >> 8) & 7) * 9);
        palette[3 * i + 1] = std::uint8_t(((word >> 4) & 7) * 9);
        palette[3 * i + 2] = std::uint8_t((word & 7) * 9);
    }
}

}  // namespace

bool ReadPi1Picture(const PictureSource& source, PictureBuffer& picture) {
    if (!SizePictureBuffer(picture, Pi1Width, Pi1Height)) return false;
    std::uint8_t header[Pi1HeaderSize];
    ReadSourceAt(source, 0, header, Pi1HeaderSize);
    ReadPi1Palette(header, picture.palette);
    std::vector<std::uint8_t> screen(Pi1ScreenSize);
    ReadSourceAt(source, Pi1HeaderSize, screen.data(), screen.size());

    for (std::int32_t y = 0; y < picture.height; ++y) {
        for (std::int32_t group = 0; group < Pi1Width / 16; ++group) {
            const std::uint8_t* words = screen.data() + (std::size_t(y) * 20 + group) * 8;
            unsigned planes[4];
            for (int p = 0; p < 4; ++p) planes[p] = unsigned(words[2 * p]) << 8 | words[2 * p + 1];
            for (int bit = 15; bit >= 0; --bit) {
                std::int32_t x = group * 16 + (15 - bit);
                // The buffer's width, not the screen's, bounds a line; writing further would spill
                // into the next one.
                if (x >= picture.width) break;
                unsigned index = 0;
                // Plane p supplies bit p of the index: set bits in planes 0 and 2 give 5.
                for (int p = 0; p < 4; ++p) index |= ((planes[p] >> bit) & 1) << p;
                picture.pixels[std::size_t(y) * picture.width + x] = std::uint8_t(index);
            }
        }
    }
    picture.indexed = true;
    return true;
}
