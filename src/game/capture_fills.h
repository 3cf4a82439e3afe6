// The flood fills behind a capture, each on its surface locked once. Each
// notes the box it wrote, so that the other playfield surface, which holds
// the same pixels, is brought level by copying that box alone.
#pragma once

#include <cstdint>

#include "platform/ddraw.h"

// Columns left to right - 1 and rows top to bottom - 1; empty at first.
struct FieldBox {
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;
    bool Empty() const { return left >= right || top >= bottom; }
    void AddSpan(std::int32_t fromX, std::int32_t toX, std::int32_t y);
};

// Replaces the connected area of one value around (x, y) by another;
// returns the pixels written.
std::int32_t RecolourArea(IDirectDrawSurface* surface, std::int32_t x, std::int32_t y,
                          std::uint16_t from, std::uint16_t to, FieldBox* box);
// Replaces every pixel of one value; returns the pixels written.
std::int32_t ReplaceAll(IDirectDrawSurface* surface, std::uint16_t from, std::uint16_t to,
                        FieldBox* box);
// Fills the free region around (x, y), which must be free, with the hidden
// picture; returns the pixels written, or -1 when a span ends on a monster.
std::int32_t FillRegion(IDirectDrawSurface* surface, std::int32_t x, std::int32_t y, FieldBox* box);
// Copies the box of one surface onto the other.
void CopyBox(IDirectDrawSurface* target, IDirectDrawSurface* source, const FieldBox& box);
