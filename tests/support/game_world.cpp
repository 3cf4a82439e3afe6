/*
 * Sets one level up on a headless display and gives tests short calls to hold keys, read or paint
 * pixels and step the player. The helpers work on the game's globals, not on the GameWorld object,
 * so the object must be alive while they are used. For the same reason two of them at once would
 * share one level, player and dirty list.
 */
#include "support/game_world.h"

#include "engine/display/surfaces.h"
#include "game/dirty_list.h"
#include "game/level_setup.h"
#include "game/monsters.h"
#include "game/player.h"
#include "game/playfield.h"
#include "platform/events.h"

GameWorld::GameWorld(int greenBits, unsigned seed) : display_(greenBits) {
    // Seeded before the level is set up, so that random numbers drawn from here on repeat from run
    // to run.
    SeedRandom(seed);
    LevelIndex = 0;
    FrameCounter = 0;
    SetUpLevel();
    ResetPlayer();
    // Must follow SetUpLevel, so that no monster it may have placed stays.
    NoMonsters();
    PlayerState.score = 0;
    PlayerState.lives = 3;
    GameOverPending = 0;
    DirtyRects = new DirtyList();
}

GameWorld::~GameWorld() {
    LetAll();
    // The destructor's body runs before display_ is destroyed, so the level is released while the
    // display is still up.
    ReleaseLevel();
    delete DirtyRects;
    DirtyRects = nullptr;
}

void Hold(int virtualKey) { SetKeyHeld(virtualKey, true); }
void Let(int virtualKey) { SetKeyHeld(virtualKey, false); }
void LetAll() { ReleaseAllKeys(); }

std::uint16_t Live(std::int32_t x, std::int32_t y) { return ReadPixel(LivePlayfield, x, y); }
std::uint16_t Backup(std::int32_t x, std::int32_t y) { return ReadPixel(BackupPlayfield, x, y); }
std::uint16_t Back(std::int32_t x, std::int32_t y) { return ReadPixel(BackBuffer, x, y); }

void Paint(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
           std::uint16_t value) {
    FillBox(LivePlayfield, left, top, right, bottom, value);
    FillBox(BackupPlayfield, left, top, right, bottom, value);
}

int CountLive(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
              std::uint16_t value) {
    int count = 0;
    // Right and bottom are exclusive: the rectangle 10, 10, 12, 13 covers 2 x 3 = 6 pixels.
    for (std::int32_t y = top; y < bottom; ++y)
        for (std::int32_t x = left; x < right; ++x) count += Live(x, y) == value;
    return count;
}

void NoMonsters() { BouncerCount = SnakeCount = DrifterCount = EaterCount = ChaserCount = 0; }

FrameKeys HeldKeys() {
    FrameKeys keys;
    // Bit i stands for GameKeyList[i]: with the third key alone held, bits is 4.
    for (int i = 0; i < GameKeyCount; ++i)
        if (IsKeyDown(GameKeyList[i])) keys.bits = static_cast<std::uint16_t>(keys.bits | 1u << i);
    return keys;
}

void StepPlayerTimes(int n) {
    for (int i = 0; i < n; ++i) StepPlayer(HeldKeys());
}
