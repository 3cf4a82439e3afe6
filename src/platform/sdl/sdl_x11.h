// The game window destroyed by another X client: what the backend's window
// and event code ask of sdl_x11.cpp (which alone sees X's own names).
#pragma once

#include <SDL.h>

// From the window's creation on, X's errors about the window once it has
// vanished are let pass; TakeWindowDestruction tells its end once, to be
// handled as the window's close.
void WatchForWindowDestruction(SDL_Window* window);
void NoteSystemEvent(const SDL_SysWMmsg* message);
bool TakeWindowDestruction();
bool WindowDestroyedFromOutside();
