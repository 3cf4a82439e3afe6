// Reading surfaces back in the tests.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/ddraw.h"

// Rows lie from the top down without padding. At does not check its range, so an empty image must
// not be asked for pixels.
struct SurfaceImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint16_t> pixels;
    std::uint16_t At(int x, int y) const { return pixels[std::size_t(y) * width + x]; }
};

SurfaceImage ReadSurface(IDirectDrawSurface* surface);
IDirectDrawSurface* MakeSurface(int width, int height);
void FillSurface(IDirectDrawSurface* surface, std::uint16_t colour);
DWORD SurfaceCaps(IDirectDrawSurface* surface);
