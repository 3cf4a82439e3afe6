// The state a game stands in, reduced to what a replay must reproduce.
#pragma once

#include <cstdint>
#include <string>

#include "records/game_journal.h"

// The kinds of playfield pixel; a picture pixel is Claimed whatever its value.
enum class PixelKind : std::uint8_t { Free, Wall, Snake, Monster, Trail, Claimed };
PixelKind KindOfPixel(std::uint16_t value);

// FNV-1a over the kind of every pixel of LivePlayfield, row by row; 0
// without a playfield.
std::uint64_t PlayfieldHash();
// Level, score, lives, claimed pixels and the playfield hash now.
GameOutcome CurrentOutcome();
// The lines "level N", "score N", "lives N", "claimed N", "playfield HASH".
std::string OutcomeReport(const GameOutcome& outcome);
