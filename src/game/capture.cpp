#include "game/capture.h"

#include "engine/display/display.h"
#include "game/capture_fills.h"
#include "game/player.h"
#include "game/playfield.h"

// Both playfield surfaces hold the same pixels whenever a capture or a lost
// life begins, and each step below changes them alike; so the live surface
// does the work and the backup is brought level over the box it changed,
// never copied whole.

namespace {

struct Position {
    std::int32_t x, y;
};

void CountClaim(IDirectDrawSurface* surface, std::uint16_t to, std::int32_t count) {
    if (surface == LivePlayfield && to == MarkWall) ClaimedPixels += count;
}

// The floods follow the line from the player. A monster can cut the line by
// clearing one of its pixels; the pieces cut off are line all the same and
// go with it, or they would cost a life at every touch for the rest of the
// level.
void TrailToAll(std::int32_t x, std::int32_t y, std::uint16_t to) {
    const Position seeds[4] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
    FieldBox changed;
    for (const Position& seed : seeds)
        CountClaim(LivePlayfield, to,
                   RecolourArea(LivePlayfield, seed.x, seed.y, MarkTrail, to, &changed));
    CountClaim(LivePlayfield, to, ReplaceAll(LivePlayfield, MarkTrail, to, &changed));
    CopyBox(BackupPlayfield, LivePlayfield, changed);
}

// The fill as FillWithPicture makes it, noting the box it wrote.
bool FillNoting(IDirectDrawSurface* surface, std::int32_t x, std::int32_t y, FieldBox* box) {
    if (x < 0 || y < 0 || x >= ScreenWidth || y >= ScreenHeight) return true;
    const std::int32_t count = FillRegion(surface, x, y, box);
    if (count < 0) return false;
    if (count > 0 && surface == LivePlayfield) {
        const std::int32_t perMille =
            static_cast<std::int32_t>(static_cast<std::int64_t>(count) * 1000 /
                                      (static_cast<std::int64_t>(ScreenWidth) * ScreenHeight));
        ClaimedPixels += count;
        AddScore((LevelIndex + 1) * perMille);
    }
    return true;
}

}  // namespace

void Recolour(IDirectDrawSurface* surface, std::int32_t x, std::int32_t y, std::uint16_t from,
              std::uint16_t to) {
    FieldBox changed;
    CountClaim(surface, to, RecolourArea(surface, x, y, from, to, &changed));
}

void ClaimTrail(std::int32_t x, std::int32_t y) { TrailToAll(x, y, MarkWall); }

void EraseTrail(std::int32_t x, std::int32_t y) { TrailToAll(x, y, MarkFree); }

bool FillWithPicture(IDirectDrawSurface* surface, std::int32_t x, std::int32_t y) {
    FieldBox filled;
    return FillNoting(surface, x, y, &filled);
}

// A fill that met a monster is taken back from the backup, over what it
// wrote; one that did not is made on the backup the same way.
void FillAfterCapture(std::int32_t endX, std::int32_t endY, std::int32_t startX,
                      std::int32_t startY) {
    const Position seeds[8] = {{endX - 1, endY - 1}, {endX + 1, endY - 1}, {endX + 1, endY + 1},
                               {endX - 1, endY + 1}, {startX - 1, startY}, {startX + 1, startY},
                               {startX, startY - 1}, {startX, startY + 1}};
    for (const Position& seed : seeds) {
        FieldBox filled;
        if (FillNoting(LivePlayfield, seed.x, seed.y, &filled))
            CopyBox(BackupPlayfield, LivePlayfield, filled);
        else
            CopyBox(LivePlayfield, BackupPlayfield, filled);
    }
}
