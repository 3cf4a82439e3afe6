// The main loop, the window procedure and the screen handlers.
#pragma once

#include <cstdint>

#include "platform/win_api.h"

using HandlerFunction = void (*)();

extern HandlerFunction ScreenHandler;  // the current screen's step, or null to quit
extern HandlerFunction RestoreHandler; // rebuilds the screen's surfaces after a switch
extern std::int32_t AppActive;         // non-zero while the application is active
extern std::uint8_t WasDeactivated;    // set at the first deactivation with a screen up
extern std::uint8_t EnglishTexts;      // 1: English texts and pictures, 0: German

void ChooseLanguage();
int RunMessageLoop();
LRESULT MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
