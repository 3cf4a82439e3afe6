// Area capture: the line becomes wall and the monster-free regions beside
// it are filled with the hidden picture.
#pragma once

#include <cstdint>

#include "platform/ddraw.h"

// Positions a flood fill keeps at most; further ones are dropped.
constexpr int FillStackLimit = 501;

// Replaces the connected area of one value around (x, y) by another.
void Recolour(IDirectDrawSurface* surface, std::int32_t x, std::int32_t y, std::uint16_t from,
              std::uint16_t to);
void ClaimTrail(std::int32_t x, std::int32_t y);
void EraseTrail(std::int32_t x, std::int32_t y);
// Fills the free region around (x, y) with the hidden picture; false when
// the region holds a monster (the pixels written so far stay).
bool FillWithPicture(IDirectDrawSurface* surface, std::int32_t x, std::int32_t y);
void FillAfterCapture(std::int32_t endX, std::int32_t endY, std::int32_t startX,
                      std::int32_t startY);
