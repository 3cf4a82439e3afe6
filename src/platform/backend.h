// What each backend (sdl/ for the real program, headless/ for the tests)
// provides to the shared part of the platform layer. Game code never
// includes this file.
#pragma once

#include "platform/ddraw.h"
#include "platform/win_types.h"

// Window.
void BackendCreateWindow(const char* title, int width, int height);
void BackendShowWindow();
void BackendDestroyWindow();
int BackendDesktopWidth();
int BackendDesktopHeight();
void BackendSetCursorVisible(bool visible);

// Events: turn whatever input is pending into window messages and key
// state (see platform/events.h). Returns true if anything new arrived.
bool BackendPumpEvents();
// Sleep until input arrives or timeoutMs pass (-1: until input arrives),
// then pump. Shows pending changes of the visible surface first.
void BackendWaitForEvent(int timeoutMs);
// Milliseconds since the system started (a virtual clock when headless); wraps.
DWORD BackendTicks();
// Shows the visible surface's changes when a display refresh is due.
void BackendPresent();
// Shows them now, whenever the last refresh was.
void BackendPresentNow();

// Display.
DDResult BackendCreateDisplay();
DDResult BackendSetCooperativeLevel(DWORD flags);
// Chooses the mode; reports the pixel layout through greenBits (5 or 6).
DDResult BackendSetDisplayMode(int width, int height, int bitsPerPixel, int* greenBits);
void BackendRestoreDisplayMode();

// Modal message box drawn inside the game window over the current picture.
// While it is open, activation and destroy messages still reach the window
// procedure (DispatchModalMessages); keys go to the box.
int BackendMessageBox(const char* text, const char* caption, UINT type);
