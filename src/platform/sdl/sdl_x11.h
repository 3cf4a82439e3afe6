// What the backend's window and event code ask of X itself (sdl_x11.cpp
// alone sees X's own names): the window destroyed by another X client, the
// window's black background, and what X keeps of what the window was sent.
#pragma once

#include <SDL.h>

// From the window's creation on, X's errors about the window once it has
// vanished are let pass.
void WatchForWindowDestruction(SDL_Window* window);
// True for the X event that tells the window's destruction (a system event,
// which SDL passes on once this watch has begun): handled as its close.
bool WindowDestroyedBy(const SDL_SysWMmsg* message);
bool WindowDestroyedFromOutside();
// X paints the whole window black now, and wherever it is exposed later;
// the call does not wait for the paint, which for a large window takes the
// server tens of milliseconds (X only; elsewhere nothing changes and the
// answer is false).
bool PaintWindowBlack(SDL_Window* window);
// X keeps what was sent to a window until part of it is exposed, whatever
// becomes of the window's pixels on this side (X only).
bool WindowKeepsWhatWasSent(SDL_Window* window);
