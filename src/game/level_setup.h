// Building and releasing a level's playfield, and the level picture.
#pragma once

#include <cstdint>

#include "platform/ddraw.h"

// The level picture is read within this size, whatever the file holds.
constexpr std::int32_t LevelPictureWidth = 800;
constexpr std::int32_t LevelPictureHeight = 600;

void SetUpLevel();
void ReleaseLevel();
// The current level's picture into LevelPictureSurface, for the viewer.
void LoadLevelPicture();

// "FELD<n>.JPG" for a level index; out holds at least 16 bytes.
void LevelPictureName(std::int32_t levelIndex, char* out, unsigned outSize);
// A picture value as the hidden picture stores it: never a playfield mark.
std::uint16_t RemapPictureValue(std::uint16_t value);
// A picture file as a black LevelPictureWidth x LevelPictureHeight surface
// that it covers (a larger JPEG scaled down, its excess cut equally at both
// sides; a smaller one from the top-left corner); our own pattern when the
// file cannot be read.
IDirectDrawSurface* LoadLevelPictureFile(const char* name);
// HiddenPicture (allocated) from an 800 x 600 surface; false when the
// surface could not be locked (HiddenPicture then holds the pattern).
bool ResampleLevelPicture(IDirectDrawSurface* picture);
// Pixel value of a colour in the display's layout (8-bit channels).
std::uint16_t PackColour(int red, int green, int blue);
// A plain off-screen surface in system memory, or null; cleared unless
// moreCaps holds DDSCAPS_UNCLEARED.
IDirectDrawSurface* CreatePlainSurface(std::int32_t width, std::int32_t height, DWORD moreCaps = 0);
void ReleaseSurface(IDirectDrawSurface** surface);
