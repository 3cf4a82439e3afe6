/*
 * Lists where the monsters are and claims free playfield pixels directly, without a drawn line. A
 * claim first marks the surroundings of the monsters and the player as kept out, then locks the
 * live and backup playfields together and writes the hidden picture's pixels to both.
 * ClaimedPixels is shared with the game and is both the running count and the stopping test, so it
 * must rise with each pixel written.
 */
#include "soak_claim.h"

#include <algorithm>
#include <vector>

#include "engine/display/display.h"
#include "game/dirty_list.h"
#include "game/monsters.h"
#include "game/player.h"
#include "game/playfield.h"

namespace {

// Monsters move at most two pixels a step, three steps a frame.
constexpr std::int32_t kMonsterClearance = 12;
// The radius of a square: 4 keeps 9 by 9 pixels clear around the player, and the monsters' 12
// keeps 25 by 25.
constexpr std::int32_t kPlayerClearance = 4;

// One flag per screen pixel, row after row, so the scan tests a pixel with one lookup however many
// monsters there are.
struct KeepOut {
    std::vector<bool> cells;
    KeepOut() : cells(static_cast<std::size_t>(ScreenWidth) * ScreenHeight, false) {}
    // The square is cut off at the screen's edges: x 5 with r 12 marks columns 0 to 17.
    void Mark(std::int32_t x, std::int32_t y, std::int32_t r) {
        for (std::int32_t row = std::max(0, y - r); row <= std::min(ScreenHeight - 1, y + r); ++row)
            for (std::int32_t col = std::max(0, x - r); col <= std::min(ScreenWidth - 1, x + r);
                 ++col)
                cells[static_cast<std::size_t>(row) * ScreenWidth + col] = true;
    }
    // Does no range check; x and y must lie on the screen.
    bool Has(std::int32_t x, std::int32_t y) const {
        return cells[static_cast<std::size_t>(y) * ScreenWidth + x];
    }
};

KeepOut AroundMonstersAndPlayer() {
    KeepOut out;
    for (const FieldPoint& m : MonsterPixels()) out.Mark(m.x, m.y, kMonsterClearance);
    out.Mark(PlayerState.x, PlayerState.y, kPlayerClearance);
    return out;
}

// Both surfaces must be locked and cover the screen. The target is tested before each pixel, so
// the claim never overshoots it, and the outermost rows and columns are left alone.
std::int32_t ClaimLocked(const DDSURFACEDESC& live, const DDSURFACEDESC& backup,
                         const KeepOut& keepOut, std::int64_t target) {
    std::int32_t claimed = 0;
    for (std::int32_t y = 1; y < ScreenHeight - 1 && ClaimedPixels < target; ++y) {
        std::uint16_t* liveRow = PixelRow(live, y);
        std::uint16_t* backupRow = PixelRow(backup, y);
        for (std::int32_t x = 1; x < ScreenWidth - 1 && ClaimedPixels < target; ++x) {
            if (liveRow[x] != MarkFree || keepOut.Has(x, y)) continue;
            const std::uint16_t value =
                HiddenPicture[static_cast<std::size_t>(y) * ScreenWidth + x];
            // A hidden value of 0 is stored as 1, so no pixel claimed here holds 0.
            liveRow[x] = backupRow[x] = value == 0 ? 1 : value;
            ++ClaimedPixels;
            ++claimed;
        }
    }
    return claimed;
}

bool CoversScreen(const DDSURFACEDESC& desc) {
    return static_cast<std::int32_t>(desc.dwWidth) >= ScreenWidth &&
           static_cast<std::int32_t>(desc.dwHeight) >= ScreenHeight;
}

}  // namespace

std::vector<FieldPoint> MonsterPixels() {
    std::vector<FieldPoint> pixels;
    for (std::int32_t i = 0; i < BouncerCount; ++i)
        pixels.push_back({Bouncers[i].x, Bouncers[i].y});
    for (std::int32_t i = 0; i < SnakeCount; ++i) pixels.push_back({Snakes[i].x, Snakes[i].y});
    // Drifters hold their position in eighths of a pixel: 804 becomes pixel 100.
    for (std::int32_t i = 0; i < DrifterCount; ++i)
        pixels.push_back({Drifters[i].x / 8, Drifters[i].y / 8});
    for (std::int32_t i = 0; i < EaterCount; ++i) pixels.push_back({Eaters[i].x, Eaters[i].y});
    for (std::int32_t i = 0; i < ChaserCount; ++i) pixels.push_back({Chasers[i].x, Chasers[i].y});
    return pixels;
}

// At 80 percent of a 640 by 480 screen the target is 245760 pixels. A call can end short of it
// when the remaining free pixels are kept out; a later call, with the monsters elsewhere, can take
// them.
std::int32_t ClaimFreeArea(std::int32_t percent) {
    const std::int64_t target =
        static_cast<std::int64_t>(ScreenWidth) * ScreenHeight * percent / 100;
    if (ClaimedPixels >= target || !LivePlayfield || !BackupPlayfield || !HiddenPicture) return 0;
    const KeepOut keepOut = AroundMonstersAndPlayer();
    DDSURFACEDESC live{}, backup{};
    if (!LockSurface(LivePlayfield, &live, true)) return 0;
    std::int32_t claimed = 0;
    if (LockSurface(BackupPlayfield, &backup, true)) {
        if (CoversScreen(live) && CoversScreen(backup))
            claimed = ClaimLocked(live, backup, keepOut, target);
        // Each surface is unlocked only if its own lock succeeded, in reverse order.
        BackupPlayfield->Unlock(backup.lpSurface);
    }
    LivePlayfield->Unlock(live.lpSurface);
    if (claimed > 0) {  // shown as after a capture
        ShowPlayfield();
        PushDirty(0, 0, ScreenWidth, ScreenHeight);
    }
    return claimed;
}
