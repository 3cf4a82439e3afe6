// The rectangles of BackBuffer changed since the last frame, which the
// frame copies onto the visible surface.
#pragma once

#include <cstdint>

#include "platform/win_types.h"

class DirtyList {
public:
    static constexpr std::int32_t Capacity = 250;

    void Clear();
    // Dropped without notice when the list is full.
    void Push(const RECT& rect);
    // Copies every rectangle, last pushed first, onto PrimarySurface.
    void Flush();

    std::int32_t count = 0;
    RECT rects[Capacity];
};

extern DirtyList* DirtyRects;  // the game's list, from game start to game end

// Back to a fresh program's state: no list, none freed.
void ResetDirtyRects();
// Push onto the game's list, when there is one.
void PushDirty(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom);
