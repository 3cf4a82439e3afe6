// Picture files for the drawing tests: exact display pixels through PIC
// files, and small PIX files of palette indices.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A 640 x 480 PIC file holding these pixels.
std::string PicFile(const std::vector<std::uint16_t>& pixels);
// A stored PIX file of indices with PaletteOf's palette.
std::string PixFile(int width, int height, const std::vector<std::uint8_t>& indices);
// The display pixel (RGB565) of an index in PixFile's palette; 0 only for index 0.
std::uint16_t PixelOfIndex(std::uint8_t index);
