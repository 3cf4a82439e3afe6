// The fill percentage, the status strip with its numbers, and the
// player's marker.
#pragma once

#include <cstdint>

class Picture;
class BitmapFont;

extern Picture* HudStrip;    // the strip cut from INFO.PIX, in the player's language
extern BitmapFont* HudFont;  // the digits of FNTS.PIX

// Back to a fresh program's state, releasing nothing.
void ResetHud();
std::int32_t FillPercentage();
void LoadHud();
void ReleaseHud();
void RefreshPlayerArea();
// The strip, its numbers and the marker, drawn and reported whole.
void DrawHud();
// A frame of play draws the strip only when it would differ from what the
// buffers hold: before the monsters, true with the playfield under the
// strip refreshed; after them, the strip (when due) and the marker.
bool PlayHudDue();
void DrawPlayHud(bool due);
// The four numbers as the strip shows them; each buffer holds 16 bytes.
void FormatHudNumbers(char* percentage, char* level, char* score, char* lives);
