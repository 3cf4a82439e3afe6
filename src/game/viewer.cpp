/*
 * Runs the level picture's viewer, one call of ViewerFrame per frame, and moves on to the next
 * level. The state is the global Viewer; drift, zoom and pan change it, and DrawView stretches the
 * chosen part of the picture straight onto the primary surface. The centre has to stay half a view
 * away from the picture's edges, because a source rectangle reaching outside is refused by Blt.
 */
#include "game/viewer.h"

#include "engine/display/display.h"
#include "engine/display/surfaces.h"
#include "game/frame_keys.h"
#include "game/game_frame.h"
#include "game/game_keeping.h"
#include "game/level_setup.h"
#include "game/monsters.h"
#include "game/player.h"
#include "game/playfield.h"
#include "game/random_below.h"
#include "shared/options_state.h"
#include "shared/options_store.h"

ViewerState Viewer;

namespace {

// One axis of the drift: a step that would leave the picture turns back.
void Drift(std::int32_t& centre, std::int32_t& velocity, std::int32_t extent) {
    // Half the visible extent: 800 pixels at zoom 2 give 200, so the centre may range from 200 to
    // 600. Adding the reversed velocity cancels the step just made, and the next frame moves away
    // from the edge.
    const std::int32_t half = extent / (2 * Viewer.zoom);
    centre += velocity;
    if (centre < half || centre > extent - half) {
        velocity = -velocity;
        centre += velocity;
    }
}

void ZoomIn() {
    if (Viewer.zoom < MaxZoom) {
        const std::int32_t z = ++Viewer.zoom;
        // Each velocity lies in -z to z and may be 0. The centre can stay, as a closer view needs
        // less room.
        Viewer.velocityX = RandomBelow(2 * z + 1) - z;
        Viewer.velocityY = RandomBelow(2 * z + 1) - z;
    }
}

void ZoomOut() {
    if (Viewer.zoom > 1) {
        // A wider view might not fit around the old centre, so it returns to the middle.
        Viewer.centreX = LevelPictureWidth / 2;
        Viewer.centreY = LevelPictureHeight / 2;
        // The zoom goes down first, since the velocities drawn next are scaled by it.
        --Viewer.zoom;
        DrawLevelStartVelocities();
    }
}

// Pans by z picture pixels while the view stays inside the picture; true
// when an arrow key is held.
bool Pan(FrameKeys keys) {
    const std::int32_t z = Viewer.zoom;
    const std::int32_t halfX = LevelPictureWidth / (2 * z), halfY = LevelPictureHeight / (2 * z);
    // Only one direction counts per frame, left before right before up before down. A held key
    // gives true even when the edge stops the move.
    if (Held(keys, VK_LEFT)) {
        if (halfX + z <= Viewer.centreX) Viewer.centreX -= z;
    } else if (Held(keys, VK_RIGHT)) {
        if (LevelPictureWidth - halfX - z >= Viewer.centreX) Viewer.centreX += z;
    } else if (Held(keys, VK_UP)) {
        if (halfY + z <= Viewer.centreY) Viewer.centreY -= z;
    } else if (Held(keys, VK_DOWN)) {
        if (LevelPictureHeight - halfY - z >= Viewer.centreY) Viewer.centreY += z;
    } else {
        return false;
    }
    return true;
}

void DrawCurrentView() { DrawView(Viewer.zoom, Viewer.centreX, Viewer.centreY); }

}  // namespace

void DrawView(std::int32_t zoom, std::int32_t centreX, std::int32_t centreY) {
    if (!LevelPictureSurface || !PrimarySurface || zoom < 1) return;
    const std::int32_t halfX = LevelPictureWidth / (2 * zoom);
    const std::int32_t halfY = LevelPictureHeight / (2 * zoom);
    const RECT source = {centreX - halfX, centreY - halfY, centreX + halfX, centreY + halfY};
    const RECT dest = {0, 0, ScreenWidth, ScreenHeight};
    PrimarySurface->Blt(&dest, LevelPictureSurface, &source, DDBLT_WAIT, nullptr);
}

void ResetViewer() { Viewer = ViewerState{}; }

void StartLevelView() {
    ResetViewer();
    // The velocities depend on the zoom, so they are drawn after the reset: at zoom 2 they lie in
    // -4 to -1.
    Viewer.autoPan = 1;
    DrawLevelStartVelocities();
}

void DrawLevelStartVelocities() {
    const std::int32_t z = Viewer.zoom;
    // A single draw gives -2 * z to 0; both are drawn again until neither is 0, so the number of
    // random draws varies.
    do {
        Viewer.velocityX = RandomBelow(2 * z + 1) - 2 * z;
        Viewer.velocityY = RandomBelow(2 * z + 1) - 2 * z;
    } while (Viewer.velocityX == 0 || Viewer.velocityY == 0);
}

void ViewerFrame(FrameKeys keys) {
    if (Viewer.autoPan) {
        Drift(Viewer.centreX, Viewer.velocityX, LevelPictureWidth);
        Drift(Viewer.centreY, Viewer.velocityY, LevelPictureHeight);
        DrawCurrentView();
    }
    if (AnyHeld(keys, {VK_RETURN, VK_ESCAPE, VK_SPACE})) {
        // Waiting for the release makes one press count once: the first ends the drift, and
        // another is needed for the next level.
        WaitForFrameKeysReleased({VK_RETURN, VK_ESCAPE, VK_SPACE});
        if (Viewer.autoPan)
            Viewer.autoPan = 0;
        else
            NextLevel();
        return;
    }
    if (AnyHeld(keys, {VK_ADD, VK_EXECUTE, VK_LBUTTON})) {
        ZoomIn();
        DrawCurrentView();
        WaitForFrameKeysReleased({VK_ADD, VK_EXECUTE, VK_LBUTTON});
        return;
    }
    if (AnyHeld(keys, {VK_SUBTRACT, VK_INSERT, VK_RBUTTON})) {
        ZoomOut();
        DrawCurrentView();
        WaitForFrameKeysReleased({VK_SUBTRACT, VK_INSERT, VK_RBUTTON});
        return;
    }
    if (Pan(keys)) DrawCurrentView();
}

void NextLevel() {
    // The index goes up first, because the calls below work with the new level.
    ++LevelIndex;
    ViewerActive = 0;
    LevelReached(LevelIndex);
    ReleaseLevel();
    SetUpLevel();
    ResetPlayer();
    SeedMonsters(MonsterParameter(LevelIndex));
    StartLevel();
}
