// The publisher's and the makers' logos, each revealed by a column wipe.
#pragma once

#include <cstdint>

#include "platform/ddraw.h"

extern IDirectDrawSurface* LogoSurface;  // the logo on screen, or null
extern std::uint8_t MakersLogoShown;     // 1 while the second logo is up

// Back to a fresh program's state, releasing nothing.
void ResetLogo();
// 0: the publisher's logo, 1: the makers' logo.
void ShowLogo(int which);
void LogoHandler();
void ReleaseLogo();
