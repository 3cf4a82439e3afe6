#include "game/capture.h"

#include <algorithm>

#include "engine/display/display.h"
#include "engine/display/picture.h"
#include "game/player.h"
#include "game/playfield.h"

namespace {

struct Position {
    std::int32_t x, y;
};

// A fixed-size stack that drops what does not fit.
struct FillStack {
    Position items[FillStackLimit];
    int size = 0;
    void Push(std::int32_t x, std::int32_t y) {
        if (size < FillStackLimit) items[size++] = Position{x, y};
    }
};

// Pushes the start of each run of matching pixels met along a span's
// neighbour row.
struct RunTracker {
    bool inside = false;
    void See(bool matches, std::int32_t x, std::int32_t y, FillStack& stack) {
        if (matches && !inside) stack.Push(x, y);
        inside = matches;
    }
};

void CountClaim(IDirectDrawSurface* surface, std::uint16_t to, std::int32_t count) {
    if (surface == LivePlayfield && to == MarkWall) ClaimedPixels += count;
}

// Replaces every pixel of one value on the surface, locked once.
std::int32_t ReplaceAll(IDirectDrawSurface* surface, std::uint16_t from, std::uint16_t to) {
    DDSURFACEDESC desc{};
    if (!surface || !LockSurface(surface, &desc, true)) return 0;
    const std::int32_t width = std::min<std::int32_t>(desc.dwWidth, ScreenWidth);
    const std::int32_t height = std::min<std::int32_t>(desc.dwHeight, ScreenHeight);
    std::int32_t count = 0;
    for (std::int32_t y = 0; y < height; ++y) {
        std::uint16_t* row = PixelRow(desc, y);
        for (std::int32_t x = 0; x < width; ++x)
            if (row[x] == from) {
                row[x] = to;
                ++count;
            }
    }
    surface->Unlock(desc.lpSurface);
    return count;
}

// The floods follow the line from the player. A monster can cut the line by
// clearing one of its pixels; the pieces cut off are line all the same and
// go with it, or they would cost a life at every touch for the rest of the
// level.
void TrailToAll(std::int32_t x, std::int32_t y, std::uint16_t to) {
    const Position seeds[4] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
    for (IDirectDrawSurface* surface : {LivePlayfield, BackupPlayfield}) {
        for (const Position& seed : seeds) Recolour(surface, seed.x, seed.y, MarkTrail, to);
        CountClaim(surface, to, ReplaceAll(surface, MarkTrail, to));
    }
}

// Outside the screen nothing holds any value, so no fill can leave it.
bool Holds(IDirectDrawSurface* surface, std::int32_t x, std::int32_t y, std::uint16_t value) {
    if (x < 0 || y < 0 || x >= ScreenWidth || y >= ScreenHeight) return false;
    return ReadPixel(surface, x, y) == value;
}

bool IsMonsterMark(std::uint16_t value) { return value == MarkMonster || value == MarkSnake; }

// The playfield locked for a fill: reads outside it meet a wall.
struct LockedField {
    DDSURFACEDESC desc{};
    std::int32_t width = 0, height = 0;
    std::uint16_t At(std::int32_t x, std::int32_t y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return MarkWall;
        return PixelRow(desc, y)[x];
    }
    void Set(std::int32_t x, std::int32_t y, std::uint16_t value) { PixelRow(desc, y)[x] = value; }
};

// One scan-line fill over the locked field; returns the pixels written, or
// -1 when a span ends on a monster.
std::int32_t FillRegion(LockedField& field, std::int32_t seedX, std::int32_t seedY) {
    FillStack stack;
    stack.Push(seedX, seedY);
    std::int32_t count = 0;
    const std::int32_t pictureWidth = ScreenWidth, pictureHeight = ScreenHeight;
    while (stack.size > 0) {
        Position p = stack.items[--stack.size];
        while (field.At(p.x, p.y) == MarkFree) --p.x;
        if (IsMonsterMark(field.At(p.x, p.y))) return -1;
        ++p.x;
        RunTracker above, below;
        while (field.At(p.x, p.y) == MarkFree) {
            above.See(field.At(p.x, p.y - 1) == MarkFree, p.x, p.y - 1, stack);
            below.See(field.At(p.x, p.y + 1) == MarkFree, p.x, p.y + 1, stack);
            std::uint16_t value = 1;
            if (HiddenPicture && p.x < pictureWidth && p.y < pictureHeight)
                value = HiddenPicture[static_cast<std::size_t>(p.y) * pictureWidth + p.x];
            field.Set(p.x, p.y, value == 0 ? 1 : value);
            ++count;
            ++p.x;
        }
        if (IsMonsterMark(field.At(p.x, p.y))) return -1;
    }
    return count;
}

}  // namespace

void Recolour(IDirectDrawSurface* surface, std::int32_t x, std::int32_t y, std::uint16_t from,
              std::uint16_t to) {
    if (from == to || !surface) return;
    FillStack stack;
    std::int32_t count = 0;
    Position p = {x, y};
    for (;;) {
        while (Holds(surface, p.x, p.y, from)) --p.x;
        ++p.x;
        RunTracker above, below;
        while (Holds(surface, p.x, p.y, from)) {
            above.See(Holds(surface, p.x, p.y - 1, from), p.x, p.y - 1, stack);
            below.See(Holds(surface, p.x, p.y + 1, from), p.x, p.y + 1, stack);
            WritePixel(surface, p.x, p.y, to);
            ++count;
            ++p.x;
        }
        if (stack.size == 0) break;
        p = stack.items[--stack.size];
    }
    CountClaim(surface, to, count);
}

void ClaimTrail(std::int32_t x, std::int32_t y) { TrailToAll(x, y, MarkWall); }

void EraseTrail(std::int32_t x, std::int32_t y) { TrailToAll(x, y, MarkFree); }

bool FillWithPicture(IDirectDrawSurface* surface, std::int32_t x, std::int32_t y) {
    if (x < 0 || y < 0 || x >= ScreenWidth || y >= ScreenHeight) return true;
    LockedField field;
    if (!LockSurface(surface, &field.desc, true)) return true;
    field.width = static_cast<std::int32_t>(field.desc.dwWidth);
    field.height = static_cast<std::int32_t>(field.desc.dwHeight);
    if (field.At(x, y) != MarkFree) {
        surface->Unlock(field.desc.lpSurface);
        return true;
    }
    const std::int32_t count = FillRegion(field, x, y);
    surface->Unlock(field.desc.lpSurface);
    if (count < 0) return false;
    if (surface == LivePlayfield) {
        const std::int32_t perMille =
            static_cast<std::int32_t>(static_cast<std::int64_t>(count) * 1000 /
                                      (static_cast<std::int64_t>(ScreenWidth) * ScreenHeight));
        ClaimedPixels += count;
        AddScore((LevelIndex + 1) * perMille);
    }
    return true;
}

void FillAfterCapture(std::int32_t endX, std::int32_t endY, std::int32_t startX,
                      std::int32_t startY) {
    const Position seeds[8] = {{endX - 1, endY - 1}, {endX + 1, endY - 1}, {endX + 1, endY + 1},
                               {endX - 1, endY + 1}, {startX - 1, startY}, {startX + 1, startY},
                               {startX, startY - 1}, {startX, startY + 1}};
    for (const Position& seed : seeds) {
        if (FillWithPicture(LivePlayfield, seed.x, seed.y))
            FillWithPicture(BackupPlayfield, seed.x, seed.y);
        else
            CopyScreen(LivePlayfield, BackupPlayfield);
    }
}
