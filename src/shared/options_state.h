// The four option numbers kept between runs (shared/options_store.h keeps them).
#pragma once

#include <cstdint>

extern std::uint8_t MusicOff;         // 0 music allowed, 1 music off
extern std::uint8_t SoundEffectsOff;  // 0 effects on, 255 off
extern std::uint8_t SlowGraphics;     // 0 or 255: sprites at a quarter of their size
extern std::int32_t HighestLevel;     // the highest level index reached
