// JPEG files of painted pictures, through libjpeg.
#pragma once

#include <cstdint>
#include <vector>

#include "pic_image.h"

// Baseline JPEG at the given quality (1 to 100), 4:2:0, optimised tables.
std::vector<std::uint8_t> EncodeJpeg(const Image& image, int quality);
