/*
 * Draws the monsters as pulsing sprites added onto the back buffer, and works out the areas and
 * rows they cover. A sprite's size follows from FrameCounter and the monster's index, so no pulse
 * state is stored. DrawMonsters and MonstersTopRow share one walk over the monsters and one size
 * rule, which keeps the reported top row in step with what is drawn. RefreshMonsterAreas works
 * with the size of the frame before instead.
 */
#include <algorithm>
#include <cstring>
#include <limits>

#include "engine/display/display.h"
#include "engine/display/pixel_add.h"
#include "engine/display/surfaces.h"
#include "game/dirty_list.h"
#include "game/monsters.h"
#include "game/playfield.h"
#include "game/sprites.h"
#include "shared/options_state.h"

namespace {

// Frame arithmetic that stays in 0..19 even before the first frame.
std::int32_t PulsePhase(std::int32_t frame, std::int32_t index) {
    // The sum is widened to 64 bits so that it cannot overflow. % keeps the sign: frame -1 with
    // index 0 gives -1, which becomes 19.
    const std::int64_t phase = (static_cast<std::int64_t>(frame) + index) % 20;
    return static_cast<std::int32_t>(phase < 0 ? phase + 20 : phase);
}

void RefreshAround(std::int32_t px, std::int32_t py, std::int32_t s) {
    RefreshRect(px - s - 5, py - s - 5, px + s + 5, py + s + 5);
}

// Half the full size of the frame before, whatever SlowGraphics says: phase 19 gives 96 / 2 = 48.
// A sprite drawn at a quarter of the size lies within that.
std::int32_t PreviousHalf(std::int32_t index) {
    return (PulsePhase(FrameCounter - 1, index) * 5 + 1) / 2;
}

std::int32_t DrawnSize(std::int32_t index) {
    const std::int32_t size = SpriteSizeFor(FrameCounter, index);
    // At size 1 the quarter is 0, which DrawSprite would refuse, so 1 is the least.
    return SlowGraphics ? std::max(size / 4, 1) : size;
}

void DrawMonster(int sprite, std::int32_t px, std::int32_t py, std::int32_t index) {
    FillBox(BackBuffer, px, py, px + 1, py + 1, 0);
    DrawSprite(MonsterSprites[sprite], px, py, DrawnSize(index));
}

// Every monster in drawing order: its sprite, its place and its index.
template <typename Visit>
void ForEachMonster(Visit visit) {
    for (std::int32_t i = 0; i < BouncerCount; ++i)
        visit(BouncerSprite, Bouncers[i].x, Bouncers[i].y, i);
    for (std::int32_t i = 0; i < SnakeCount; ++i) visit(SnakeSprite, Snakes[i].x, Snakes[i].y, i);
    // Drifters keep their place in eighths of a pixel: x = 804 is column 100.
    for (std::int32_t i = 0; i < DrifterCount; ++i)
        visit(DrifterSprite, Drifters[i].x / 8, Drifters[i].y / 8, i);
    for (std::int32_t i = 0; i < EaterCount; ++i) visit(EaterSprite, Eaters[i].x, Eaters[i].y, i);
    for (std::int32_t i = 0; i < ChaserCount; ++i)
        visit(ChaserSprite, Chasers[i].x, Chasers[i].y, i);
}

// Four pixels at once: all of them transparent.
bool FourTransparent(const std::uint16_t* pixels) {
    std::uint64_t four;
    std::memcpy(&four, pixels, sizeof four);
    return four == 0;
}

// Narrows [*from, *to) to the columns between the first and the last
// non-transparent pixel of a sprite row; empty when there is none.
void OpaqueColumns(const std::uint16_t* row, std::int32_t* from, std::int32_t* to) {
    std::int32_t a = 0, b = SpriteSize;
    while (a + 4 <= b && FourTransparent(row + a)) a += 4;
    while (a < b && row[a] == 0) ++a;
    while (b - 4 >= a && FourTransparent(row + b - 4)) b -= 4;
    while (b > a && row[b - 1] == 0) --b;
    *from = a, *to = b;
}

// The first target column that shows source column c or one past it.
std::int32_t TargetColumn(std::int32_t c, std::int32_t step) { return (c * 256 + step - 1) / step; }

// One row of the sprite, scaled by step, onto target columns first to end - 1
// of out; its transparent ends are left out, since adding 0 changes nothing.
void AddSpriteRow(std::uint16_t* out, const std::uint16_t* in, std::int32_t step,
                  std::int32_t first, std::int32_t end) {
    // A size above 25600 makes step 0, by which TargetColumn cannot divide; the row is then added
    // untrimmed.
    if (step > 0) {
        std::int32_t from = 0, to = 0;
        OpaqueColumns(in, &from, &to);
        if (from == to) return;
        first = std::max(first, TargetColumn(from, step));
        end = std::min(end, TargetColumn(to, step));
    }
    if (first < end) AddScaledRow(out + first, in, first * step, step, end - first, GreenBits);
}

}  // namespace

std::int32_t SpriteReach(std::int32_t size) { return std::max(size / 2, 10); }

// Grows by 5 a frame through 1, 6, 11 up to 96, then falls back to 1: a cycle of 20 frames.
std::int32_t SpriteSizeFor(std::int32_t frame, std::int32_t index) {
    return PulsePhase(frame, index) * 5 + 1;
}

void DrawSprite(const std::uint16_t* sprite, std::int32_t cx, std::int32_t cy, std::int32_t size) {
    if (!sprite || size <= 0) return;
    DDSURFACEDESC desc{};
    if (!LockSurface(BackBuffer, &desc, false)) return;
    const std::int32_t width = std::min<std::int32_t>(desc.dwWidth, ScreenWidth);
    const std::int32_t height = std::min<std::int32_t>(desc.dwHeight, ScreenHeight);
    const std::int32_t left = cx - size / 2, top = cy - size / 2;
    // Source pixels per target pixel in 1/256. Size 50 gives 512, two source pixels a step; size
    // 96 gives 266, and its last row 95 reads 95 * 266 >> 8 = 98. Rounding down keeps the reads
    // inside the 100 rows.
    const std::int32_t step = 25600 / size;
    // Only the columns on the screen.
    const std::int32_t first = std::max(0, -left), end = std::min(size, width - left);
    std::int32_t sourceRow = 0;
    // sourceRow advances for rows off the screen too, so a sprite cut off at the top continues
    // with the right source row.
    for (std::int32_t t = 0; t < size && first < end; ++t, sourceRow += step) {
        const std::int32_t y = top + t;
        if (y < 0 || y >= height) continue;
        AddSpriteRow(PixelRow(desc, y) + left, sprite + (sourceRow >> 8) * SpriteSize, step, first,
                     end);
    }
    BackBuffer->Unlock(desc.lpSurface);
    const std::int32_t m = SpriteReach(size);
    PushDirty(cx - m, cy - m, cx + m + 1, cy + m + 1);
}

// Positions are read as they stand but sizes are those of FrameCounter - 1, so the areas match the
// last drawn sprites only while the monsters have not yet moved on.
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

void DrawMonsters() { ForEachMonster(DrawMonster); }

std::int32_t MonstersTopRow() {
    std::int32_t top = std::numeric_limits<std::int32_t>::max();
    ForEachMonster([&top](int, std::int32_t, std::int32_t py, std::int32_t index) {
        top = std::min(top, py - SpriteReach(DrawnSize(index)));
    });
    return top;
}
