#include <algorithm>

#include "engine/display/display.h"
#include "game/monsters.h"
#include "game/playfield.h"

namespace {

// The part of the playfield an Eater may clear: never the frame.
bool InEatableArea(std::int32_t x, std::int32_t y) {
    return x >= 2 && x < ScreenWidth - 3 && y >= 2 && y < ScreenHeight - 3;
}

// Each neighbour is limited on its own side only, so a rim pixel on the
// frame sees free pixels beside it along the frame too; every neighbour
// looked at lies inside the playfield.
bool FreeNeighbour(const DDSURFACEDESC& desc, std::int32_t x, std::int32_t y) {
    auto isFree = [&](std::int32_t nx, std::int32_t ny) {
        return PixelRow(desc, ny)[nx] == MarkFree;
    };
    return (x - 1 >= 2 && isFree(x - 1, y)) || (y - 1 >= 2 && isFree(x, y - 1)) ||
           (x + 1 < ScreenWidth - 3 && isFree(x + 1, y)) ||
           (y + 1 < ScreenHeight - 3 && isFree(x, y + 1));
}

void ClearHole(const DDSURFACEDESC& desc, std::int32_t cx, std::int32_t cy) {
    for (std::int32_t y = cy - 9; y <= cy + 9; ++y)
        for (std::int32_t x = cx - 9; x <= cx + 9; ++x) {
            if (!InEatableArea(x, y)) continue;
            std::uint16_t& pixel = PixelRow(desc, y)[x];
            if (pixel == MarkFree || pixel == MarkTrail) continue;
            if (IsClaimed(pixel)) --ClaimedPixels;
            pixel = MarkFree;
            WritePixel(BackupPlayfield, x, y, MarkFree);
        }
}

void WallRim(const DDSURFACEDESC& desc, std::int32_t width, std::int32_t height, std::int32_t cx,
             std::int32_t cy) {
    for (std::int32_t y = cy - 10; y <= cy + 10; ++y)
        for (std::int32_t x = cx - 10; x <= cx + 10; ++x) {
            if (x < 0 || y < 0 || x >= width || y >= height) continue;
            std::uint16_t& pixel = PixelRow(desc, y)[x];
            if (!IsClaimed(pixel) || !FreeNeighbour(desc, x, y)) continue;
            pixel = MarkWall;
            WritePixel(BackupPlayfield, x, y, MarkWall);
        }
}

}  // namespace

void EatAround(std::int32_t x, std::int32_t y) {
    DDSURFACEDESC desc{};
    if (!LockSurface(LivePlayfield, &desc, true)) return;
    // The locked area bounds every access, whatever the screen size says.
    const std::int32_t width = std::min<std::int32_t>(desc.dwWidth, ScreenWidth);
    const std::int32_t height = std::min<std::int32_t>(desc.dwHeight, ScreenHeight);
    if (width == ScreenWidth && height == ScreenHeight) {
        ClearHole(desc, x, y);
        WallRim(desc, width, height, x, y);
    }
    LivePlayfield->Unlock(desc.lpSurface);
}
