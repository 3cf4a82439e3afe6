/*
 * Draws a small labelled box straight onto the visible surface while a paced replay runs.
 * ShowReplayMark compares the frame counter and screen handler with those of the last drawing and
 * skips the work when both are unchanged, unless ReplayMarkStale asked for it. The font is loaded
 * at first need and dropped when the mark is not to be shown.
 */
#include "records/replay_mark.h"

#include <cstdint>
#include <cstring>
#include <memory>

#include "app/main_loop.h"
#include "engine/display/bitmap_font.h"
#include "engine/display/display.h"
#include "engine/display/surfaces.h"
#include "engine/files/pixels.h"
#include "game/playfield.h"
#include "records/game_recording.h"

namespace {

constexpr std::int32_t Margin = 8, Padding = 7, Height = 24;

std::unique_ptr<BitmapFont> font;
bool stale = true;
std::int32_t drawnFrame = 0;
HandlerFunction drawnHandler = nullptr;

void DrawMark() {
    // A lost surface no longer holds its characters, so the font is loaded anew.
    if (!font || !font->surface || font->surface->IsLost() != DDResult::Ok)
        font = std::make_unique<BitmapFont>("FNTS.PIX", 0, 32, 11, 14);
    const char* text = EnglishTexts ? "REPLAY" : "WIEDERGABE";
    const auto width = static_cast<std::int32_t>(std::strlen(text)) * font->advance + 2 * Padding;
    const std::int32_t left = ScreenWidth - Margin - width, top = ScreenHeight - Margin - Height;
    // The second box lies one pixel inside this one, which leaves a light border.
    FillBox(PrimarySurface, left, top, left + width, top + Height, SamplePixel(255, 220, 220));
    FillBox(PrimarySurface, left + 1, top + 1, left + width - 1, top + Height - 1, SamplePixel(176, 16, 40));
    font->DrawString(PrimarySurface, left + Padding, top + (Height - font->charHeight) / 2, text);
}

}  // namespace

void ShowReplayMark() {
    // Only in the window: a verification runs no screens.
    if (!ReplayRunning() || !ReplayPaced() || !PrimarySurface) {
        font.reset();
        stale = true;
        return;
    }
    if (!stale && drawnFrame == FrameCounter && drawnHandler == ScreenHandler) return;
    DrawMark();
    stale = false;
    drawnFrame = FrameCounter;
    drawnHandler = ScreenHandler;
}

void ReplayMarkStale() { stale = true; }
