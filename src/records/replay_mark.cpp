#include "records/replay_mark.h"

#include <cstdint>
#include <cstring>
#include <memory>

#include "engine/display/bitmap_font.h"
#include "engine/display/display.h"
#include "engine/display/surfaces.h"
#include "engine/files/pixels.h"
#include "game/playfield.h"
#include "records/game_recording.h"
#include "records/replay_speed.h"
#include "screens/game_over_screen.h"
#include "shared/app_state.h"

namespace {

constexpr std::int32_t Margin = 8, Padding = 7, Height = 24, Gap = 9;
// The hint's letters, shrunk from the font's 11 x 14 cells to a size that
// keeps each of their strokes.
constexpr std::int32_t HintAdvance = 8, HintHeight = 12;
constexpr const char* TabHint = "Tab: x4";

// The mark as last drawn, and its font while it is up.
struct Mark {
    std::unique_ptr<BitmapFont> font;
    bool stale = true;
    std::int32_t drawnFrame = 0;
    HandlerFunction drawnHandler = nullptr;
};

Mark mark;

std::int32_t Width(const char* text, std::int32_t advance) {
    return static_cast<std::int32_t>(std::strlen(text)) * advance;
}

// The hint's room is the same whatever it says, so the box always covers
// the one drawn before.
void DrawHint(std::int32_t left, std::int32_t top) {
    BitmapFont* font = mark.font.get();
    const char* hint = ReplayFastForward() ? "x4" : TabHint;
    font->advance = HintAdvance;
    font->charHeight = HintHeight;
    font->DrawString(PrimarySurface, left, top + (Height - HintHeight) / 2, hint);
    font->advance = font->cellWidth;
    font->charHeight = font->cellHeight;
}

void DrawMark(bool withHint) {
    std::unique_ptr<BitmapFont>& font = mark.font;
    if (!font || !font->surface || font->surface->IsLost() != DDResult::Ok)
        font = std::make_unique<BitmapFont>("FNTS.PIX", 0, 32, 11, 14);
    const char* text = EnglishTexts ? "REPLAY" : "WIEDERGABE";
    const std::int32_t textWidth = Width(text, font->advance);
    const std::int32_t hintWidth = withHint ? Gap + Width(TabHint, HintAdvance) : 0;
    const std::int32_t width = textWidth + hintWidth + 2 * Padding;
    const std::int32_t left = ScreenWidth - Margin - width, top = ScreenHeight - Margin - Height;
    FillBox(PrimarySurface, left, top, left + width, top + Height, SamplePixel(255, 220, 220));
    FillBox(PrimarySurface, left + 1, top + 1, left + width - 1, top + Height - 1,
            SamplePixel(176, 16, 40));
    font->DrawString(PrimarySurface, left + Padding, top + (Height - font->charHeight) / 2, text);
    if (withHint) DrawHint(left + Padding + textWidth + Gap, top);
}

// In the window only (a verification runs no screens): while a replay
// runs, and on the game-over picture it ends on.
bool MarkWanted() {
    if (!PrimarySurface) return false;
    if (ReplayRunning()) return ReplayPaced();
    return ScreenHandler == GameOverHandler && GameOverNumbers.watched;
}

}  // namespace

void ShowReplayMark() {
    if (!MarkWanted()) {
        ReleaseReplayMark();
        return;
    }
    if (!mark.stale && mark.drawnFrame == FrameCounter && mark.drawnHandler == ScreenHandler)
        return;
    DrawMark(ReplayRunning());
    mark.stale = false;
    mark.drawnFrame = FrameCounter;
    mark.drawnHandler = ScreenHandler;
}

void ReplayMarkStale() { mark.stale = true; }

void ReleaseReplayMark() { mark = Mark{}; }

void ResetReplayMark() {
    mark.font.release();  // the display it was made on is gone
    mark = Mark{};
}
