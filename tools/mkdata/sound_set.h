// The game's sound effects and music, synthesised and composed here.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

using NamedFile = std::pair<std::string, std::vector<std::uint8_t>>;

// CLICK.WAV, MONSTER.WAV, GEFUELLT.WAV, LOS.WAV, TOT.WAV, LEBEN.WAV.
std::vector<NamedFile> MakeSoundEffects();
// TITEL.MOD and SPIEL.MOD: 4-channel "M.K." modules.
std::vector<NamedFile> MakeMusic();
