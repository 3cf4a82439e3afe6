/*
 * Reduces a running game to a small value by which two runs can be compared: counters read from
 * the game's globals and a hash of the playfield surface. The hash takes in pixel kinds instead of
 * colours, so the picture showing on claimed ground does not affect it. CurrentOutcome reads live
 * state and has to run while the playfield still exists.
 */
#include "records/game_outcome.h"

#include <cstdio>

#include "engine/display/display.h"
#include "game/player.h"
#include "game/playfield.h"

namespace {

constexpr std::uint64_t kFnvOffset = 14695981039346656037ull;
constexpr std::uint64_t kFnvPrime = 1099511628211ull;

}  // namespace

PixelKind KindOfPixel(std::uint16_t value) {
    switch (value) {
    case MarkFree: return PixelKind::Free;
    case MarkWall: return PixelKind::Wall;
    case MarkSnake: return PixelKind::Snake;
    case MarkMonster: return PixelKind::Monster;
    case MarkTrail: return PixelKind::Trail;
    default: return PixelKind::Claimed;
    }
}

std::uint64_t PlayfieldHash() {
    if (!LivePlayfield) return 0;
    DDSURFACEDESC desc = {};
    desc.dwSize = sizeof desc;
    // A failed lock gives 0 as well, the same value as no playfield.
    if (!LockSurface(LivePlayfield, &desc, true)) return 0;
    std::uint64_t hash = kFnvOffset;
    for (std::int32_t y = 0; y < ScreenHeight && y < static_cast<std::int32_t>(desc.dwHeight);
         ++y) {
        const std::uint16_t* row = PixelRow(desc, y);
        for (std::int32_t x = 0; x < ScreenWidth && x < static_cast<std::int32_t>(desc.dwWidth);
             ++x) {
            // The enumerator's number is hashed, so reordering PixelKind would change the hash of
            // an unchanged playfield.
            hash ^= static_cast<std::uint8_t>(KindOfPixel(row[x]));
            hash *= kFnvPrime;
        }
    }
    LivePlayfield->Unlock(desc.lpSurface);
    return hash;
}

GameOutcome CurrentOutcome() {
    GameOutcome outcome;
    outcome.levelIndex = LevelIndex;
    outcome.score = PlayerState.score;
    outcome.lives = PlayerState.lives;
    outcome.claimed = ClaimedPixels;
    outcome.playfieldHash = PlayfieldHash();
    return outcome;
}

std::string OutcomeReport(const GameOutcome& o) {
    char text[160];
    // levelIndex counts from 0: index 2 is reported as level 3.
    std::snprintf(
        text, sizeof text, "level %d\nscore %d\nlives %d\nclaimed %d\nplayfield %016llx\n",
        static_cast<int>(o.levelIndex + 1), static_cast<int>(o.score), static_cast<int>(o.lives),
        static_cast<int>(o.claimed), static_cast<unsigned long long>(o.playfieldHash));
    return text;
}
