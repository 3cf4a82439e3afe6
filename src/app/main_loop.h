// The main loop and the window procedure, which run the screen handlers
// of shared/app_state.h.
#pragma once

#include "platform/win_api.h"

void ChooseLanguage();
int RunMessageLoop();
LRESULT MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
