// The one window, as the shared platform code keeps it.
#pragma once

#include "platform/win_types.h"

HWND MainWindowHandle();
WNDPROC MainWindowProcedure();
void SetMessageBoxOpen(bool open);
void ResetMessageState();
void ResetWindowState();
int DefWindowProcCallCount(UINT message);
