// The window's own icon for the game, which reads no PNG: the desktop icon
// at one size, as a source file that is compiled into the program.
#pragma once

#include <string>

// The icon's side in pixels: sharp at the sizes of title bars and window
// switchers, which scale it down.
constexpr int WindowIconSize = 64;

// The source: its RGBA bytes, row after row, as WindowIconRgba, and its
// side as WindowIconSize (see src/platform/sdl/sdl_window_icon.h).
std::string WindowIconSource();
