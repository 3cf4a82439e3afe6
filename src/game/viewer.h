// The picture viewer shown when a level is won: drift, zoom and pan over
// the whole level picture, then on to the next level.
#pragma once

#include <cstdint>

#include "game/frame_keys.h"
#include "game/level_setup.h"

// The view as a program starts with it, and as every level starts it.
struct ViewerState {
    std::uint8_t autoPan = 0;                       // the view drifts by itself
    std::int32_t zoom = 2;                          // 1 to 32
    std::int32_t centreX = LevelPictureWidth / 2;   // centre in level-picture pixels, 0 to 800
    std::int32_t centreY = LevelPictureHeight / 2;  // 0 to 600
    std::int32_t velocityX = 0;                     // drift per frame
    std::int32_t velocityY = 0;
};
extern ViewerState Viewer;

constexpr std::int32_t MaxZoom = 32;

void DrawView(std::int32_t zoom, std::int32_t centreX, std::int32_t centreY);
// Back to a fresh program's view.
void ResetViewer();
// A level starts: the start view, drifting at level-start velocities.
void StartLevelView();
// Drift velocities of a level start: both non-zero, up and to the left.
void DrawLevelStartVelocities();
void ViewerFrame(FrameKeys keys);
void NextLevel();
