// A headless display with one level set up from nothing (no data files,
// so the level shows its own fallback picture), no monsters, and helpers
// to hold keys and read or paint the playfield.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "game/frame_keys.h"
#include "support/display_fixture.h"

class GameWorld {
public:
    explicit GameWorld(int greenBits = 6, unsigned seed = 1);
    ~GameWorld();
    const TempWorkspace& Workspace() const { return display_.Workspace(); }

private:
    HeadlessDisplay display_;
};

void Hold(int virtualKey);
void Let(int virtualKey);
void LetAll();
std::uint16_t Live(std::int32_t x, std::int32_t y);
std::uint16_t Backup(std::int32_t x, std::int32_t y);
std::uint16_t Back(std::int32_t x, std::int32_t y);
// Paints a rectangle (exclusive right and bottom) on both playfield surfaces.
void Paint(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
           std::uint16_t value);
// Pixels of one value inside a rectangle of LivePlayfield.
int CountLive(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
              std::uint16_t value);
void NoMonsters();
// The keys held now, as a frame takes them.
FrameKeys HeldKeys();
// Steps the player n times with the keys as they are.
void StepPlayerTimes(int n);
