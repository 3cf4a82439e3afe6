// The monsters on screen: pulsing sprites added onto the back buffer.
#pragma once

#include <cstdint>

#include "engine/display/pixel_add.h"  // AddPixels

constexpr int SpriteCount = 5;
constexpr int SpriteSize = 100;  // each image is SpriteSize x SpriteSize
// Which image each kind uses.
constexpr int SnakeSprite = 0, BouncerSprite = 1, DrifterSprite = 2, EaterSprite = 3,
              ChaserSprite = 4;

// Images in the display's layout, 0 transparent; null until loaded.
extern std::uint16_t* MonsterSprites[SpriteCount];

// Back to a fresh program's state: no image, none freed.
void ResetSprites();
void LoadSprites();
void DiscardSprites();
void RefreshMonsterAreas();
void DrawMonsters();
// One sprite scaled to size x size, centred on (cx, cy), added channel by
// channel onto BackBuffer with each channel clipped at its maximum.
void DrawSprite(const std::uint16_t* sprite, std::int32_t cx, std::int32_t cy, std::int32_t size);
// How far from its centre a sprite of this size counts as drawn.
std::int32_t SpriteReach(std::int32_t size);
// The first row the monsters' sprites reach this frame (what DrawMonsters
// draws and reports stays below it); a large number without monsters.
std::int32_t MonstersTopRow();
// Full sprite size of monster i of a kind in frame f.
std::int32_t SpriteSizeFor(std::int32_t frame, std::int32_t index);
