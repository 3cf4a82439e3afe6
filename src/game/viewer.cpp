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

std::uint8_t AutoPan = 0;
std::int32_t ZoomFactor = 2;
std::int32_t ViewCentreX = 400;
std::int32_t ViewCentreY = 300;
std::int32_t PanVelocityX = 0;
std::int32_t PanVelocityY = 0;

namespace {

// One axis of the drift: a step that would leave the picture turns back.
void Drift(std::int32_t& centre, std::int32_t& velocity, std::int32_t extent) {
    const std::int32_t half = extent / (2 * ZoomFactor);
    centre += velocity;
    if (centre < half || centre > extent - half) {
        velocity = -velocity;
        centre += velocity;
    }
}

void ZoomIn() {
    if (ZoomFactor < MaxZoom) {
        const std::int32_t z = ++ZoomFactor;
        PanVelocityX = RandomBelow(2 * z + 1) - z;
        PanVelocityY = RandomBelow(2 * z + 1) - z;
    }
}

void ZoomOut() {
    if (ZoomFactor > 1) {
        ViewCentreX = LevelPictureWidth / 2;
        ViewCentreY = LevelPictureHeight / 2;
        --ZoomFactor;
        DrawLevelStartVelocities();
    }
}

// Pans by z picture pixels while the view stays inside the picture; true
// when an arrow key is held.
bool Pan(FrameKeys keys) {
    const std::int32_t z = ZoomFactor;
    const std::int32_t halfX = LevelPictureWidth / (2 * z), halfY = LevelPictureHeight / (2 * z);
    if (Held(keys, VK_LEFT)) {
        if (halfX + z <= ViewCentreX) ViewCentreX -= z;
    } else if (Held(keys, VK_RIGHT)) {
        if (LevelPictureWidth - halfX - z >= ViewCentreX) ViewCentreX += z;
    } else if (Held(keys, VK_UP)) {
        if (halfY + z <= ViewCentreY) ViewCentreY -= z;
    } else if (Held(keys, VK_DOWN)) {
        if (LevelPictureHeight - halfY - z >= ViewCentreY) ViewCentreY += z;
    } else {
        return false;
    }
    return true;
}

void DrawCurrentView() { DrawView(ZoomFactor, ViewCentreX, ViewCentreY); }

}  // namespace

void DrawView(std::int32_t zoom, std::int32_t centreX, std::int32_t centreY) {
    if (!LevelPictureSurface || !PrimarySurface || zoom < 1) return;
    const std::int32_t halfX = LevelPictureWidth / (2 * zoom);
    const std::int32_t halfY = LevelPictureHeight / (2 * zoom);
    const RECT source = {centreX - halfX, centreY - halfY, centreX + halfX, centreY + halfY};
    const RECT dest = {0, 0, ScreenWidth, ScreenHeight};
    PrimarySurface->Blt(&dest, LevelPictureSurface, &source, DDBLT_WAIT, nullptr);
}

void DrawLevelStartVelocities() {
    const std::int32_t z = ZoomFactor;
    do {
        PanVelocityX = RandomBelow(2 * z + 1) - 2 * z;
        PanVelocityY = RandomBelow(2 * z + 1) - 2 * z;
    } while (PanVelocityX == 0 || PanVelocityY == 0);
}

void ViewerFrame(FrameKeys keys) {
    if (AutoPan) {
        Drift(ViewCentreX, PanVelocityX, LevelPictureWidth);
        Drift(ViewCentreY, PanVelocityY, LevelPictureHeight);
        DrawCurrentView();
    }
    if (AnyHeld(keys, {VK_RETURN, VK_ESCAPE, VK_SPACE})) {
        WaitForFrameKeysReleased({VK_RETURN, VK_ESCAPE, VK_SPACE});
        if (AutoPan)
            AutoPan = 0;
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
    ++LevelIndex;
    ViewerActive = 0;
    LevelReached(LevelIndex);
    ReleaseLevel();
    SetUpLevel();
    ResetPlayer();
    SeedMonsters(MonsterParameter(LevelIndex));
    StartLevel();
}
