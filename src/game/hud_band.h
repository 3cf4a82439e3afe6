// Whether a frame of play must draw the status strip again. The strip goes
// over the playfield under it, and whatever else a frame draws into its rows
// (a monster, the marker, a refreshed area) shows through it or covers it.
// A frame that follows the last one and changes none of that, with the same
// numbers, would draw the strip exactly as both buffers already hold it.
#pragma once

#include <cstdint>

constexpr std::int32_t HudBandHeight = 22;

// The four numbers the strip shows.
struct HudNumbers {
    std::int32_t values[4];
};

// True when the strip must be drawn (and is then remembered as drawn) in
// this frame; firstDrawnRow is the first row that the frame draws into
// besides what the dirty list holds already.
bool HudBandDue(std::int32_t frame, const HudNumbers& numbers, std::int32_t firstDrawnRow);
// The screen was drawn some other way: the next frame draws the strip, as
// in a fresh program.
void ForgetHudBand();
