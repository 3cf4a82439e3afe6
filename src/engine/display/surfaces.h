// Presenting, fills, colour keys and key polling.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "platform/ddraw.h"

void PresentFrame();
DDResult ClearBackBuffer(std::uint32_t colour);
// Clamps the box to the screen, then fills it; a lost target is restored
// and the fill tried again for about a second.
DDResult FillBox(IDirectDrawSurface* target, std::int32_t left, std::int32_t top,
                 std::int32_t right, std::int32_t bottom, std::uint32_t colour);
DDResult SetSourceColorKey(IDirectDrawSurface* surface, std::uint32_t colour);
bool IsKeyDown(int virtualKey);
// Whether any of the keys is held now (the screens' menus; a frame of play
// reads its own FrameKeys instead).
bool AnyKeyDown(std::initializer_list<int> keys);

// Busy-waits until none of the keys is held, so one press acts once.
void WaitForKeysReleased(std::initializer_list<int> keys);
// An off-screen surface of the display's format with these capabilities,
// or null when there is no display or the surface cannot be made.
IDirectDrawSurface* CreateOffscreenSurface(std::int32_t width, std::int32_t height, DWORD caps);
