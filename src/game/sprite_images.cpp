/*
 * Fills the five monster images, either from cells of the picture SPIEL.PIX or with computed
 * discs. LoadSprites allocates what is missing, then copies or draws into those buffers, so
 * loading again reuses them. The buffers belong to MonsterSprites until DiscardSprites frees them.
 */
#include <algorithm>
#include <cmath>

#include "engine/files/picture_loader.h"
#include "game/level_setup.h"
#include "game/playfield.h"
#include "game/sprites.h"

std::uint16_t* MonsterSprites[SpriteCount] = {};

namespace {

// Top left corners of the cells in the picture, indexed by the sprite constants: EaterSprite (3)
// is at 0, 100.
constexpr std::int32_t kCellX[SpriteCount] = {0, 100, 200, 0, 200};
constexpr std::int32_t kCellY[SpriteCount] = {0, 0, 0, 100, 100};
constexpr std::size_t kSpritePixels = static_cast<std::size_t>(SpriteSize) * SpriteSize;

// Glowing discs of our own, used when SPIEL.PIX cannot be read, so that
// monsters never become invisible.
void DrawFallbackSprite(int index, std::uint16_t* image) {
    static const int colours[SpriteCount][3] = {
        {60, 255, 90}, {255, 80, 60}, {80, 140, 255}, {255, 220, 50}, {230, 70, 255}};
    for (int y = 0; y < SpriteSize; ++y)
        for (int x = 0; x < SpriteSize; ++x) {
            // 49.5 is the middle of columns 0 to 99, so the disc is symmetric. At r = 0.5 the
            // brightness k is 0.25 * 0.9 + 0.05 = 0.275; from 48 pixels outwards the pixel is 0,
            // transparent.
            const double r = std::hypot(x - 49.5, y - 49.5) / 48.0;
            const double k = r >= 1.0 ? 0.0 : (1.0 - r) * (1.0 - r) * 0.9 + 0.1 * (1.0 - r);
            const int* c = colours[index];
            image[y * SpriteSize + x] =
                k <= 0.0 ? 0
                         : PackColour(static_cast<int>(c[0] * k), static_cast<int>(c[1] * k),
                                      static_cast<int>(c[2] * k));
        }
}

void AllocateSprites() {
    for (auto& image : MonsterSprites)
        if (!image) image = new std::uint16_t[kSpritePixels]();
}

void UseFallbackSprites() {
    for (int i = 0; i < SpriteCount; ++i) DrawFallbackSprite(i, MonsterSprites[i]);
}

// Copies the cells, reading only inside the locked picture; what lies
// outside a small picture stays black (transparent).
void CopyCells(const DDSURFACEDESC& desc) {
    const std::int32_t width = static_cast<std::int32_t>(desc.dwWidth);
    const std::int32_t height = static_cast<std::int32_t>(desc.dwHeight);
    for (int i = 0; i < SpriteCount; ++i)
        for (std::int32_t y = 0; y < SpriteSize; ++y) {
            std::uint16_t* out = MonsterSprites[i] + y * SpriteSize;
            // Cleared first, since the buffer may hold an earlier image and a small picture
            // overwrites only part of the row.
            std::fill(out, out + SpriteSize, 0);
            const std::int32_t sy = kCellY[i] + y;
            if (sy >= height) continue;
            const std::uint16_t* row = PixelRow(desc, sy);
            for (std::int32_t x = 0; x < SpriteSize && kCellX[i] + x < width; ++x)
                out[x] = row[kCellX[i] + x];
        }
}

}  // namespace

void ResetSprites() {
    for (auto& image : MonsterSprites) image = nullptr;
}

void LoadSprites() {
    // Has to be read before AllocateSprites, which leaves no pointer null. On a later load, a
    // picture that was loaded but cannot be locked leaves the earlier images in place.
    const bool first = MonsterSprites[0] == nullptr;
    AllocateSprites();
    IDirectDrawSurface* picture = nullptr;
    DDSURFACEDESC desc{};
    if (LoadPicture("SPIEL.PIX", &picture, nullptr) == 1 && LockSurface(picture, &desc, true)) {
        CopyCells(desc);
        picture->Unlock(desc.lpSurface);
    } else if (first || !picture) {
        UseFallbackSprites();
    }
    ReleaseSurface(&picture);
}

void DiscardSprites() {
    for (auto& image : MonsterSprites) {
        delete[] image;
        image = nullptr;
    }
}
