/*
 * Keeps a copy of the picture last shown and narrows a reported rectangle to the pixels that
 * differ, updating the copy while comparing, so later calls miss a result left unsent.
 */
#include "platform/shown_picture.h"

#include <algorithm>
#include <cstring>

void ShownPicture::ShowAll(const std::uint16_t* pixels, int width, int height) {
    shown_.assign(pixels, pixels + static_cast<std::size_t>(width) * height);
    width_ = width;
    height_ = height;
    known_ = true;
}

RECT ShownPicture::TakeChanged(const std::uint16_t* pixels, int width, int height, RECT rect) {
    rect.left = std::max<LONG>(rect.left, 0);
    rect.top = std::max<LONG>(rect.top, 0);
    rect.right = std::min<LONG>(rect.right, width);
    rect.bottom = std::min<LONG>(rect.bottom, height);
    if (!known_ || width != width_ || height != height_) {
        // A partial rectangle cannot fill a new record, so it is returned uncompared.
        known_ = false;
        if (rect.left == 0 && rect.top == 0 && rect.right == width && rect.bottom == height)
            ShowAll(pixels, width, height);
        return rect;
    }
    // For 0, 0, 10, 10 this is 10, 10, 0, 0; differences in columns 3 to 5 of row 2 make it 3, 2,
    // 6, 3.
    RECT changed{rect.right, rect.bottom, rect.left, rect.top};  // empty until a difference
    // Clamping can leave right below left, and rowBytes would wrap.
    if (rect.right <= rect.left) return changed;
    const std::size_t rowBytes = static_cast<std::size_t>(rect.right - rect.left) * 2;
    for (LONG y = rect.top; y < rect.bottom; ++y) {
        const std::size_t row = static_cast<std::size_t>(y) * width;
        const std::uint16_t* now = pixels + row;
        std::uint16_t* before = shown_.data() + row;
        if (std::memcmp(now + rect.left, before + rect.left, rowBytes) == 0) continue;
        // The memcmp found a difference inside the rectangle, so both scans stop there.
        LONG first = rect.left, last = rect.right - 1;
        while (now[first] == before[first]) ++first;
        while (now[last] == before[last]) --last;
        std::memcpy(before + first, now + first, static_cast<std::size_t>(last - first + 1) * 2);
        changed.left = std::min(changed.left, first);
        changed.right = std::max(changed.right, last + 1);
        changed.top = std::min(changed.top, y);
        changed.bottom = y + 1;
    }
    return changed;
}
