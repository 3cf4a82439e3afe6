// The soak's player: it walks on claimed ground and from there cuts
// rectangles into the free area, a line in, across and back out, so that
// the game captures what the line closes off. It steers with the arrow keys
// only, pressed and released on the virtual clock as a player would.
#pragma once

#include <cstdint>

// Forgets the line under way (a level started).
void ResetSteering();
// One decision, taken once a frame. A line is begun only if the rectangle it
// closes off stays within maxArea pixels; a negative maxArea has no limit.
void SteerPlayer(std::int32_t maxArea);
void ReleaseSteeringKey();
