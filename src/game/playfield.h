// The playfield: two screen-sized surfaces whose pixel values are the whole
// state of a level, the hidden picture, the claimed-pixel count, the level
// counter and the copies between playfield, back buffer and screen.
#pragma once

#include <cstdint>

#include "platform/ddraw.h"

// Playfield values; any other value is a claimed pixel of the picture.
constexpr std::uint16_t MarkFree = 0x0000;
constexpr std::uint16_t MarkWall = 0x001F;
constexpr std::uint16_t MarkSnake = 0x03E0;
constexpr std::uint16_t MarkMonster = 0x7F00;
constexpr std::uint16_t MarkTrail = 0xFFFF;

extern IDirectDrawSurface* LivePlayfield;        // every test and change of play happens here
extern IDirectDrawSurface* BackupPlayfield;      // same content; undoes a failed fill
extern IDirectDrawSurface* LevelPictureSurface;  // the level picture while resampled or viewed
extern std::uint16_t* HiddenPicture;             // ScreenWidth x ScreenHeight claimed-pixel values
extern std::int32_t ClaimedPixels;               // claimed pixels, basis of the percentage
extern std::int32_t FrameCounter;                // frames since the level started
extern std::int32_t LevelIndex;                  // current level, counted from 0

// Back to a fresh program's state, releasing nothing.
void ResetPlayfield();
std::int32_t MonsterParameter(std::int32_t levelIndex);
// True for walls and picture pixels: ground the player can close a line on.
bool IsClaimed(std::uint16_t value);

// The value at (x, y), the surface locked for the read. Positions outside
// the surface read as wall, so nothing ever walks off the playfield.
std::uint16_t ReadPixel(IDirectDrawSurface* surface, std::int32_t x, std::int32_t y);
// One pixel as a one-pixel colour fill.
void WritePixel(IDirectDrawSurface* surface, std::int32_t x, std::int32_t y, std::uint16_t value);
// One pixel on both playfield surfaces.
void WritePlayfieldPixel(std::int32_t x, std::int32_t y, std::uint16_t value);

// Locks a surface, restoring it when it was lost; gives up after a bounded
// number of tries so that a surface that stays lost cannot hang the game.
bool LockSurface(IDirectDrawSurface* surface, DDSURFACEDESC* desc, bool retry);
inline std::uint16_t* PixelRow(const DDSURFACEDESC& desc, std::int32_t y) {
    return reinterpret_cast<std::uint16_t*>(static_cast<std::uint8_t*>(desc.lpSurface) +
                                            static_cast<std::intptr_t>(y) * desc.lPitch);
}

void ShowPlayfield();
void RefreshRect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom);
