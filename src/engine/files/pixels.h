// Colours into the display's 16-bit pixels (RGB555 or RGB565 by GreenBits).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// A 6-bit palette entry (red, green, blue, each 0 to 63) as a display pixel.
std::uint16_t PalettePixel(const std::uint8_t* entry);
// 8-bit red, green and blue samples as a display pixel (low bits dropped).
std::uint16_t SamplePixel(std::uint8_t red, std::uint8_t green, std::uint8_t blue);
// A stored RGB555 pixel in the display's layout.
std::uint16_t Rgb555Pixel(std::uint16_t pixel);
// A stored RGB565 pixel in the display's layout (the lowest green bit is dropped on RGB555).
std::uint16_t Rgb565Pixel(std::uint16_t pixel);
// A display pixel as RGB555 (the layout of the screendumps).
std::uint16_t DisplayPixelTo555(std::uint16_t pixel);
// Native 16-bit pixel access to byte buffers (no alignment assumed).
std::uint16_t LoadPixel(const std::uint8_t* at);
void StorePixel(std::uint8_t* at, std::uint16_t pixel);

// The 256 entries of a palette (768 bytes, 6-bit components) as display pixels.
using PaletteColours = std::array<std::uint16_t, 256>;
PaletteColours PaletteColoursOf(const std::uint8_t* palette);
// count palette indices as display pixels, 2 bytes each, from out on.
void IndexedRowToPixels(const std::uint8_t* indices, const PaletteColours& colours,
                        std::size_t count, std::uint8_t* out);
