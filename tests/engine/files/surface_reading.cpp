/*
 * Makes, fills and inspects DirectDraw surfaces for the tests. ReadSurface locks a surface and
 * copies it into plain memory, so its image stays usable after the surface is released.
 */
#include "surface_reading.h"

#include <cstring>

#include "engine/display/display.h"
#include "engine/display/surfaces.h"

// A null surface or a failed lock gives an empty 0 x 0 image.
SurfaceImage ReadSurface(IDirectDrawSurface* surface) {
    SurfaceImage image;
    DDSURFACEDESC desc{};
    desc.dwSize = sizeof desc;
    if (surface == nullptr || !Succeeded(surface->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr)))
        return image;
    image.width = int(desc.dwWidth);
    image.height = int(desc.dwHeight);
    image.pixels.resize(std::size_t(image.width) * image.height);
    // Goes row by row because lPitch, the distance between rows in bytes, may be larger than the
    // two bytes per pixel that the image needs.
    for (int y = 0; y < image.height; ++y)
        std::memcpy(&image.pixels[std::size_t(y) * image.width],
                    static_cast<std::uint8_t*>(desc.lpSurface) + std::ptrdiff_t(y) * desc.lPitch,
                    image.width * 2);
    surface->Unlock(desc.lpSurface);
    return image;
}

IDirectDrawSurface* MakeSurface(int width, int height) {
    return CreateOffscreenSurface(width, height, DDSCAPS_OFFSCREENPLAIN);
}

void FillSurface(IDirectDrawSurface* surface, std::uint16_t colour) {
    DDBLTFX fx{};
    fx.dwSize = sizeof fx;
    fx.dwFillColor = colour;
    surface->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &fx);
}

DWORD SurfaceCaps(IDirectDrawSurface* surface) {
    DDSURFACEDESC desc{};
    desc.dwSize = sizeof desc;
    surface->GetSurfaceDesc(&desc);
    return desc.ddsCaps.dwCaps;
}
