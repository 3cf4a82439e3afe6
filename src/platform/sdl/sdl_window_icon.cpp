// The window's icon on the desktop (on X, its _NET_WM_ICON).
#include "platform/sdl/sdl_window_icon.h"

#include <SDL.h>

void GiveWindowItsIcon(SDL_Window* window) {
    // SDL copies the pixels; it never writes to them.
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<unsigned char*>(WindowIconRgba), WindowIconSize, WindowIconSize, 32,
        WindowIconSize * 4, SDL_PIXELFORMAT_RGBA32);
    if (!icon) return;  // the window manager's own icon will do
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}
