#include <algorithm>

#include "app/options.h"
#include "engine/display/display.h"
#include "engine/display/surfaces.h"
#include "game/dirty_list.h"
#include "game/monsters.h"
#include "game/playfield.h"
#include "game/sprites.h"

namespace {

// Frame arithmetic that stays in 0..19 even before the first frame.
std::int32_t PulsePhase(std::int32_t frame, std::int32_t index) {
    const std::int64_t phase = (static_cast<std::int64_t>(frame) + index) % 20;
    return static_cast<std::int32_t>(phase < 0 ? phase + 20 : phase);
}

void RefreshAround(std::int32_t px, std::int32_t py, std::int32_t s) {
    RefreshRect(px - s - 5, py - s - 5, px + s + 5, py + s + 5);
}

std::int32_t PreviousHalf(std::int32_t index) {
    return (PulsePhase(FrameCounter - 1, index) * 5 + 1) / 2;
}

void DrawMonster(int sprite, std::int32_t px, std::int32_t py, std::int32_t index) {
    FillBox(BackBuffer, px, py, px + 1, py + 1, 0);
    std::int32_t size = SpriteSizeFor(FrameCounter, index);
    if (SlowGraphics) size = std::max(size / 4, 1);
    DrawSprite(MonsterSprites[sprite], px, py, size);
}

}  // namespace

std::int32_t SpriteSizeFor(std::int32_t frame, std::int32_t index) {
    return PulsePhase(frame, index) * 5 + 1;
}

std::uint16_t AddPixels(std::uint16_t target, std::uint16_t sprite, int greenBits) {
    const std::uint32_t t = target, s = sprite;
    const std::uint32_t red = greenBits == 6 ? 0xF800 : 0x7C00;
    const std::uint32_t green = greenBits == 6 ? 0x07E0 : 0x03E0;
    const std::uint32_t blue = 0x001F;
    return static_cast<std::uint16_t>(std::min((t & red) + (s & red), red) +
                                      std::min((t & green) + (s & green), green) +
                                      std::min((t & blue) + (s & blue), blue));
}

void DrawSprite(const std::uint16_t* sprite, std::int32_t cx, std::int32_t cy, std::int32_t size) {
    if (!sprite || size <= 0) return;
    DDSURFACEDESC desc{};
    if (!LockSurface(BackBuffer, &desc, false)) return;
    const std::int32_t width = std::min<std::int32_t>(desc.dwWidth, ScreenWidth);
    const std::int32_t height = std::min<std::int32_t>(desc.dwHeight, ScreenHeight);
    const std::int32_t left = cx - size / 2, top = cy - size / 2;
    const std::int32_t step = 25600 / size;
    std::int32_t sourceRow = 0;
    for (std::int32_t t = 0; t < size; ++t, sourceRow += step) {
        const std::int32_t y = top + t;
        if (y < 0 || y >= height) continue;
        const std::uint16_t* in = sprite + (sourceRow >> 8) * SpriteSize;
        std::uint16_t* out = PixelRow(desc, y);
        std::int32_t sourceColumn = 0;
        for (std::int32_t u = 0; u < size; ++u, sourceColumn += step) {
            const std::int32_t x = left + u;
            const std::uint16_t s = in[sourceColumn >> 8];
            if (s != 0 && x >= 0 && x < width) out[x] = AddPixels(out[x], s, GreenBits);
        }
    }
    BackBuffer->Unlock(desc.lpSurface);
    const std::int32_t m = std::max(size / 2, 10);
    PushDirty(cx - m, cy - m, cx + m + 1, cy + m + 1);
}

void RefreshMonsterAreas() {
    for (std::int32_t i = 0; i < BouncerCount; ++i)
        RefreshAround(Bouncers[i].x, Bouncers[i].y, PreviousHalf(i));
    for (std::int32_t i = 0; i < SnakeCount; ++i)
        RefreshAround(Snakes[i].x, Snakes[i].y, PreviousHalf(i));
    for (std::int32_t i = 0; i < DrifterCount; ++i)
        RefreshAround(Drifters[i].x / 8, Drifters[i].y / 8, PreviousHalf(i));
    for (std::int32_t i = 0; i < EaterCount; ++i)
        RefreshAround(Eaters[i].x, Eaters[i].y, std::max(PreviousHalf(i), 10));
    for (std::int32_t i = 0; i < ChaserCount; ++i)
        RefreshAround(Chasers[i].x, Chasers[i].y, PreviousHalf(i));
}

void DrawMonsters() {
    for (std::int32_t i = 0; i < BouncerCount; ++i)
        DrawMonster(BouncerSprite, Bouncers[i].x, Bouncers[i].y, i);
    for (std::int32_t i = 0; i < SnakeCount; ++i)
        DrawMonster(SnakeSprite, Snakes[i].x, Snakes[i].y, i);
    for (std::int32_t i = 0; i < DrifterCount; ++i)
        DrawMonster(DrifterSprite, Drifters[i].x / 8, Drifters[i].y / 8, i);
    for (std::int32_t i = 0; i < EaterCount; ++i)
        DrawMonster(EaterSprite, Eaters[i].x, Eaters[i].y, i);
    for (std::int32_t i = 0; i < ChaserCount; ++i)
        DrawMonster(ChaserSprite, Chasers[i].x, Chasers[i].y, i);
}
