// The window's own icon, for the window manager's title bar, task list and
// window switcher: the desktop icon, drawn by tools/mkdata at one size and
// compiled in (the program reads no PNG). The browser's page has its own.
#pragma once

struct SDL_Window;

// The icon's side in pixels, and its RGBA bytes, row after row (written by mkdata).
extern const int WindowIconSize;
extern const unsigned char WindowIconRgba[];

// Gives the window the icon; without it the window manager shows its own.
void GiveWindowItsIcon(SDL_Window* window);
