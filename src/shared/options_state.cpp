/*
 * Holds the options as plain globals, all 0 at start.
 */
#include "shared/options_state.h"

std::uint8_t MusicOff = 0;
std::uint8_t SoundEffectsOff = 0;
std::uint8_t SlowGraphics = 0;
std::int32_t HighestLevel = 0;
