// The picture viewer shown when a level is won: drift, zoom and pan over
// the whole level picture, then on to the next level.
#pragma once

#include <cstdint>

#include "game/frame_keys.h"

extern std::uint8_t AutoPan;            // the view drifts by itself
extern std::int32_t ZoomFactor;         // 1 to 32
extern std::int32_t ViewCentreX;        // centre in level-picture pixels, 0 to 800
extern std::int32_t ViewCentreY;        // 0 to 600
extern std::int32_t PanVelocityX;       // drift per frame
extern std::int32_t PanVelocityY;

constexpr std::int32_t MaxZoom = 32;

void DrawView(std::int32_t zoom, std::int32_t centreX, std::int32_t centreY);
// Drift velocities of a level start: both non-zero, up and to the left.
void DrawLevelStartVelocities();
void ViewerFrame(FrameKeys keys);
void NextLevel();
