// The program's one window and display: set-up, shut-down, error boxes.
#pragma once

#include <cstdint>

#include "platform/ddraw.h"
#include "platform/win_api.h"

extern std::int32_t ScreenWidth;            // width of the drawing area (640)
extern std::int32_t ScreenHeight;           // height of the drawing area (480)
extern std::int32_t ScreenBits;             // bits per pixel of the mode (16)
extern std::int32_t GreenBits;              // 5: RGB555, 6: RGB565
extern IDirectDraw* DirectDrawObject;       // the one display object
extern IDirectDrawSurface* PrimarySurface;  // the visible surface
extern IDirectDrawSurface* BackBuffer;      // frames are composed here
extern HWND AppWindow;                      // the one window, class MainWindow

// The window's messages go to windowProcedure.
bool SetUpDisplay(HINSTANCE instance, WNDPROC windowProcedure, const char* title, int bitsPerPixel,
                  int screenWidth, int screenHeight, int modeWidth, int modeHeight,
                  int showCommand);
void ShutDownDisplay();
// Back to a fresh program's state: no window, display or surface, none released.
void ResetDisplay();
void ShowErrorBox(const char* text, const char* caption);
