// PNG files (the desktop icon, previews of the pictures), through libpng.
#pragma once

#include <string>

#include "pic_image.h"

// Writes an 8-bit PNG, RGB or, with an opacity plane of the same size, RGBA;
// false (with a message on stderr) on failure.
bool WritePng(const std::string& path, const Image& image, const Plane* alpha = nullptr);
