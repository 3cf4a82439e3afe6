// A real SDL window on the dummy video driver, with the display set up as
// the game does it, and helpers to feed SDL events and read the window.
#pragma once

#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>
#include <vector>

#include "platform/ddraw.h"
#include "platform/events.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/win_api.h"

// Messages the window procedure received.
extern std::vector<MSG> ProcedureMessages;
// Called by the window procedure with each message (a test's own reaction).
extern std::function<void(const MSG&)> ProcedureHook;

class SdlWindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Everything queued for the main loop, removed.
    std::vector<MSG> TakeMessages();
    void FillVisible(std::uint16_t colour, const RECT* rect = nullptr);
    // The window's pixel at a point of the picture (scaled), as 0xRRGGBB.
    Uint32 ShownPixel(int pictureX, int pictureY);
    Uint32 OutputPixel(int x, int y);

    HWND window = nullptr;
    IDirectDraw* display = nullptr;
    IDirectDrawSurface* primary = nullptr;
};

// Colours as 0xRRGGBB, alike within what 16-bit pixels can tell apart.
bool SameColour(Uint32 shown, Uint32 expected);

void PushKey(Uint32 type, SDL_Keycode key, Uint16 modifiers = KMOD_NONE, Uint8 repeat = 0);
void PushWindowEvent(Uint8 windowEvent);
void PushMouseButton(Uint32 type, Uint8 button, int x, int y);
void PushQuit();
