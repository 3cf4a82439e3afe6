// The shared message queue and key state, filled by the backends.
#pragma once

#include "platform/win_types.h"

void PostWindowMessage(UINT message, WPARAM wParam, LPARAM lParam);
// A key went down (auto-repeats too): WM_KEYDOWN, and the key is held.
void PostKeyDown(int virtualKey);
void PostKeyUp(int virtualKey);
// The key's held state alone, without a message (mouse buttons).
void SetKeyHeld(int virtualKey, bool held);
bool KeyHeld(int virtualKey);
void ReleaseAllKeys();
// WM_ACTIVATEAPP, only when the application's state changes.
void PostActivation(bool active);
bool ApplicationActive();
// The window was closed or the process asked to terminate: WM_DESTROY.
void PostWindowClosed();

// For modal loops: dispatches the queued messages to the window procedure,
// function keys included; other key-downs already queued stay queued for
// the main loop (keys pressed while the box is open go to the box). Returns
// true when a quit message is waiting; it stays queued for the main loop.
bool DispatchModalMessages();
// True while a message box is open.
bool MessageBoxOpen();

// Everything of the shared platform layer back to its state at program
// start: queue, keys, window, display, pacing, chance (tests).
void ResetPlatformState();
