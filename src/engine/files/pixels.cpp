#include "engine/files/pixels.h"

#include <cstring>

#include "engine/display/display.h"
#include "engine/files/picture_loader.h"

namespace {

std::uint16_t Rgb565To555(std::uint16_t pixel) {
    return std::uint16_t((pixel >> 11) << 10 | ((pixel >> 6) & 0x1F) << 5 | (pixel & 0x1F));
}

}  // namespace

std::uint16_t PalettePixel(const std::uint8_t* entry) {
    // Damaged palettes may hold values above 63; they must not spill into the next component.
    unsigned r = entry[0] & 0x3F, g = entry[1] & 0x3F, b = entry[2] & 0x3F;
    if (GreenBits == 6) return std::uint16_t((r >> 1) << 11 | g << 5 | (b >> 1));
    return std::uint16_t((r >> 1) << 10 | (g >> 1) << 5 | (b >> 1));
}

std::uint16_t SamplePixel(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    if (GreenBits == 6) return std::uint16_t((red >> 3) << 11 | (green >> 2) << 5 | (blue >> 3));
    return std::uint16_t((red >> 3) << 10 | (green >> 3) << 5 | (blue >> 3));
}

std::uint16_t Rgb555Pixel(std::uint16_t pixel) {
    if (GreenBits != 6) return pixel;
    unsigned r = (pixel >> 10) & 0x1F, g = (pixel >> 5) & 0x1F, b = pixel & 0x1F;
    // The top green bit is repeated below, so that full green stays full.
    return std::uint16_t(r << 11 | (g << 1 | g >> 4) << 5 | b);
}

std::uint16_t Rgb565Pixel(std::uint16_t pixel) {
    return GreenBits == 6 ? pixel : Rgb565To555(pixel);
}

std::uint16_t DisplayPixelTo555(std::uint16_t pixel) {
    return GreenBits == 6 ? Rgb565To555(pixel) : pixel;
}

std::uint16_t LoadPixel(const std::uint8_t* at) {
    std::uint16_t pixel;
    std::memcpy(&pixel, at, 2);
    return pixel;
}

void StorePixel(std::uint8_t* at, std::uint16_t pixel) { std::memcpy(at, &pixel, 2); }

PaletteColours PaletteColoursOf(const std::uint8_t* palette) {
    PaletteColours colours;
    for (std::size_t i = 0; i < colours.size(); ++i) colours[i] = PalettePixel(palette + 3 * i);
    return colours;
}

void IndexedRowToPixels(const std::uint8_t* indices, const PaletteColours& colours,
                        std::size_t count, std::uint8_t* out) {
    for (std::size_t x = 0; x < count; ++x) StorePixel(out + 2 * x, colours[indices[x]]);
}

void ConvertIndexedPixels(std::uint8_t* buffer, const std::uint8_t* palette, int width,
                          int height) {
    if (buffer == nullptr || palette == nullptr || width <= 0 || height <= 0) return;
    const PaletteColours colours = PaletteColoursOf(palette);
    // From the last index to the first, each pixel lands on bytes whose
    // indices have already been converted, so no copy is needed.
    for (std::size_t i = std::size_t(width) * std::size_t(height); i-- > 0;)
        StorePixel(buffer + 2 * i, colours[buffer[i]]);
}
