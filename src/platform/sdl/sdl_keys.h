// Keyboard keys as the game knows them: virtual-key codes with their
// Windows values.
#pragma once

#include <SDL.h>

// The virtual-key code of an SDL key, or 0 for keys the game never sees.
int VirtualKeyFromSdl(SDL_Keycode key);
// Alt+Enter belongs to the window (fullscreen toggle), not to the game.
bool IsFullscreenToggle(SDL_Keycode key, Uint16 modifiers);
