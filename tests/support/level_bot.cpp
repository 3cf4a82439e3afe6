#include "support/level_bot.h"

#include <cstdlib>
#include <filesystem>

#include "game/monsters.h"
#include "game/player.h"
#include "game/playfield.h"
#include "support/game_world.h"

namespace {

namespace fs = std::filesystem;

const char* const kArchives[] = {"ONLY.ONE", "DATA.ONE", "VIDEO.ONE", "AUDIO.ONE"};

bool Claimable(std::int32_t x) {
    const std::uint16_t v = ReadPixel(LivePlayfield, x, 2);
    return v == MarkFree || v == MarkMonster || v == MarkSnake;
}

// Picks the column to cut next: halfway from the monster to the far edge
// of its part of the playfield.
std::int32_t NextCut() {
    const std::int32_t bx = Bouncers[0].x;
    std::int32_t left = bx, right = bx;
    while (Claimable(left - 1)) --left;
    while (Claimable(right + 1)) ++right;
    return bx - left > right - bx ? (left + bx) / 2 : (bx + right) / 2;
}

// A cut starts only while the monster runs down ahead of the line: it
// meets the line's row again only near the bottom, when the line is done.
bool MonsterMovesAway(std::int32_t column) {
    const MonsterRecord& b = Bouncers[0];
    return b.dy > 0 && b.y > 8 && b.y < 70 && std::abs(b.x - column) > 10;
}

}  // namespace

bool CopyDataSet(const TempWorkspace& workspace) {
    const fs::path data = fs::path(QUILLORY_BUILD_DIR) / "data";
    for (const char* name : kArchives)
        if (!fs::exists(data / name)) return false;
    for (const char* name : kArchives)
        fs::copy_file(data / name, fs::path(workspace.Path()) / name);
    return true;
}

void Bot::Keys() {
    LetAll();
    const PlayerRecord& p = PlayerState;
    if (!p.drawing && p.y == 1 && (target < 0 || !Claimable(target))) target = NextCut();
    // Three steps a frame: a column within two of the target will do.
    const bool near = std::abs(p.x - target) <= 2 && Claimable(p.x);
    if (p.drawing || (near && p.y == 1 && MonsterMovesAway(p.x))) {
        Hold(VK_DOWN);
    } else if (p.y > 1) {
        Hold(VK_UP);  // back onto the top edge after a capture
    } else if (!near) {
        Hold(p.x < target ? VK_RIGHT : VK_LEFT);
    }
}
