// The fill percentage, the status strip with its numbers, and the
// player's marker.
#pragma once

#include <cstdint>

class Picture;
class BitmapFont;

extern Picture* HudStrip;   // the strip cut from INFO.PIX, in the player's language
extern BitmapFont* HudFont; // the digits of FNTS.PIX

std::int32_t FillPercentage();
void LoadHud();
void ReleaseHud();
void RefreshPlayerArea();
void DrawHud();
// The four numbers as the strip shows them; each buffer holds 16 bytes.
void FormatHudNumbers(char* percentage, char* level, char* score, char* lives);
