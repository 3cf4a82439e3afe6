/*
 * Draws the number strip and the player's marker into BackBuffer and pushes what they cover as
 * dirty. In a play frame PlayHudDue comes before the monsters are drawn and its answer goes to
 * DrawPlayHud after them; DrawHud draws both parts unconditionally.
 */
#include "game/hud.h"

#include <cstdio>

#include "engine/display/bitmap_font.h"
#include "engine/display/display.h"
#include "engine/display/picture.h"
#include "engine/display/surfaces.h"
#include "engine/files/picture_loader.h"
#include "game/dirty_list.h"
#include "game/hud_band.h"
#include "game/level_setup.h"
#include "game/player.h"
#include "game/playfield.h"
#include "game/sprites.h"
#include "shared/app_state.h"

Picture* HudStrip = nullptr;
BitmapFont* HudFont = nullptr;

void ResetHud() {
    HudStrip = nullptr;
    HudFont = nullptr;
}

// Rounds down: on a 640 by 480 screen 230399 claimed pixels give 74 and 230400 give 75, the share
// at which RunGameFrame counts the level as won.
std::int32_t FillPercentage() {
    return static_cast<std::int32_t>(static_cast<std::int64_t>(ClaimedPixels) * 100 /
                                     (static_cast<std::int64_t>(ScreenWidth) * ScreenHeight));
}

void LoadHud() {
    IDirectDrawSurface* info = nullptr;
    LoadPicture("INFO.PIX", &info, nullptr);
    if (info) {
        if (EnglishTexts)
            HudStrip = new Picture(info, 0, 58, ScreenWidth, 78);
        else
            HudStrip = new Picture(info, 0, 0, ScreenWidth, HudBandHeight);
    }
    ReleaseSurface(&info);
    HudFont = new BitmapFont("FNTS.PIX", 0, 32, 11, 14);
    ForgetHudBand();
    // Loading also resets lives and score, so RestoreGame saves both beforehand and puts them back
    // afterwards.
    PlayerState.lives = 3;
    PlayerState.score = 0;
}

void ReleaseHud() {
    delete HudStrip;
    HudStrip = nullptr;
    delete HudFont;
    HudFont = nullptr;
    ForgetHudBand();
}

void RefreshPlayerArea() {
    const std::int32_t x = PlayerState.x, y = PlayerState.y;
    RefreshRect(x - 7, y - 7, x + 7, y + 7);
}

// Each buffer must hold 16 characters. Numbers are padded with zeros: LevelIndex 0 shows as 001, a
// score of 1250 as 001250.
void FormatHudNumbers(char* percentage, char* level, char* score, char* lives) {
    std::snprintf(percentage, 16, "%3.3d", static_cast<int>(FillPercentage()));
    std::snprintf(level, 16, "%3.3d", static_cast<int>(LevelIndex + 1));
    std::snprintf(score, 16, "%6.6d", static_cast<int>(PlayerState.score));
    std::snprintf(lives, 16, "%3.3d", static_cast<int>(PlayerState.lives));
}

namespace {

HudNumbers ShownNumbers() {
    return HudNumbers{{FillPercentage(), LevelIndex + 1, PlayerState.score, PlayerState.lives}};
}

void DrawStrip() {
    if (HudStrip) HudStrip->DrawTransparent(BackBuffer, 0, 0);
    char numbers[4][16];
    FormatHudNumbers(numbers[0], numbers[1], numbers[2], numbers[3]);
    static const std::int32_t columns[4] = {120, 254, 382, 537};
    if (HudFont)
        for (int i = 0; i < 4; ++i) HudFont->DrawString(BackBuffer, columns[i], 5, numbers[i]);
}

// The marker goes over the strip: every life starts on the top edge, under
// the strip, and a player must always see where they are.
void DrawMarker() {
    const std::int32_t x = PlayerState.x, y = PlayerState.y;
    // Half the marker's size, pulsing from 0 to 3: counts 0 to 4 give 0, 5 to 9 give 1, 10 to 14
    // give 2 and 15 gives 3. Adding 16 keeps a negative counter in range.
    const std::int32_t a = (FrameCounter % 16 + 16) % 16 / 5;
    FillBox(BackBuffer, x - a, y - a, x + a, y + a, 0xFFFF);
    FillBox(BackBuffer, x, y, x + 1, y + 1, 0);
    // The extra pixel keeps the centre dot inside the rectangle when a is 0.
    PushDirty(x - a, y - a, x + a + 1, y + a + 1);
}

void DrawStripAndMarker() {
    DrawStrip();
    DrawMarker();
    PushDirty(0, 0, ScreenWidth, HudBandHeight);
}

}  // namespace

void DrawHud() {
    ForgetHudBand();
    DrawStripAndMarker();
}

bool PlayHudDue() {
    const bool due = HudBandDue(FrameCounter, ShownNumbers(), MonstersTopRow());
    if (due) RefreshRect(0, 0, ScreenWidth, HudBandHeight);
    return due;
}

// The marker changes size with the frame counter, so it is drawn even when the strip is not due.
void DrawPlayHud(bool due) {
    if (due)
        DrawStripAndMarker();
    else
        DrawMarker();
}
