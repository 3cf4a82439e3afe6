/*
 * Tells whether the game's surfaces were lost and paints the screen for its present state. Ask
 * GameSurfacesLost first, since the redraw relies on what those surfaces hold.
 */
#include "game/game_redraw.h"

#include "engine/display/bitmap_font.h"
#include "engine/display/display.h"
#include "engine/display/picture.h"
#include "engine/display/surfaces.h"
#include "game/dirty_list.h"
#include "game/game_frame.h"
#include "game/hud.h"
#include "game/playfield.h"
#include "game/sprites.h"
#include "game/viewer.h"
#include "shared/app_state.h"

namespace {

// A missing surface counts as not lost, so an absent picture or strip forces no rebuild.
bool Lost(const IDirectDrawSurface* surface) {
    return surface && surface->IsLost() == DDResult::SurfaceLost;
}

// Both buffers get the whole frame, as after any frame of play.
void RedrawPlayFrame() {
    ShowPlayfield();
    // Pushed first and therefore copied last by Flush, when BackBuffer is complete.
    PushDirty(0, 0, ScreenWidth, ScreenHeight);
    DrawMonsters();
    DrawHud();
    if (DirtyRects) DirtyRects->Flush();
}

}  // namespace

bool GameSurfacesLost() {
    return Lost(LivePlayfield) || Lost(BackupPlayfield) || Lost(LevelPictureSurface) ||
           Lost(PausedSurface) || (HudStrip && Lost(HudStrip->surface)) ||
           (HudFont && Lost(HudFont->surface));
}

void RedrawGameScreen() {
    // Tested first because the viewer also runs under GameFrame, so ScreenHandler cannot tell it
    // from play.
    if (ViewerActive)
        DrawView(Viewer.zoom, Viewer.centreX, Viewer.centreY);
    else if (ScreenHandler == PauseHandler)
        ShowPausePicture();
    else
        RedrawPlayFrame();
}

void ShowPausePicture() {
    if (PausedSurface)
        CopyRect(PrimarySurface, 0, 0, RECT{0, 0, ScreenWidth, ScreenHeight}, PausedSurface);
    else
        FillBox(PrimarySurface, 0, 0, ScreenWidth, ScreenHeight, 0);
}
