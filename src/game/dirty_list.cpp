/*
 * Collects rectangles in a fixed array and, on Flush, copies each from BackBuffer to the same
 * place on PrimarySurface, then starts again from an empty list.
 */
#include "game/dirty_list.h"

#include "engine/display/display.h"
#include "engine/display/picture.h"

DirtyList* DirtyRects = nullptr;

void DirtyList::Clear() { count = 0; }

void DirtyList::Push(const RECT& rect) {
    if (count < Capacity) rects[count++] = rect;
}

void DirtyList::Flush() {
    for (std::int32_t i = count - 1; i >= 0; --i)
        CopyRect(PrimarySurface, rects[i].left, rects[i].top, rects[i], BackBuffer);
    count = 0;
}

void ResetDirtyRects() { DirtyRects = nullptr; }

void PushDirty(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
    if (DirtyRects) DirtyRects->Push(RECT{left, top, right, bottom});
}
