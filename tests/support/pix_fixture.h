// Writes small PIX pictures for tests: stored (not run-length coded)
// 8-bit indices with a palette.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "support/temp_workspace.h"

// index(x, y) gives each pixel's palette index; palette(i) its colour as
// 6-bit red, green, blue packed into 0xRRGGBB.
std::string MakePix(int width, int height, const std::function<int(int, int)>& index,
                    const std::function<std::uint32_t(int)>& palette);
