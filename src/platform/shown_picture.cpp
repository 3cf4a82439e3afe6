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
    if (!known_ || width != width_ || height != height_) {
        known_ = false;
        return rect;
    }
    rect.left = std::max<LONG>(rect.left, 0);
    rect.top = std::max<LONG>(rect.top, 0);
    rect.right = std::min<LONG>(rect.right, width);
    rect.bottom = std::min<LONG>(rect.bottom, height);
    RECT changed{rect.right, rect.bottom, rect.left, rect.top};  // empty until a difference
    for (LONG y = rect.top; y < rect.bottom; ++y) {
        const std::size_t row = static_cast<std::size_t>(y) * width;
        const std::uint16_t* now = pixels + row;
        std::uint16_t* before = shown_.data() + row;
        const std::size_t span = static_cast<std::size_t>(std::max<LONG>(rect.right - rect.left, 0));
        if (span == 0 || std::memcmp(now + rect.left, before + rect.left, span * 2) == 0) continue;
        LONG first = rect.left, last = rect.right - 1;
        while (now[first] == before[first]) ++first;
        while (now[last] == before[last]) --last;
        std::memcpy(before + first, now + first, static_cast<std::size_t>(last - first + 1) * 2);
        changed.left = std::min(changed.left, first);
        changed.right = std::max(changed.right, last + 1);
        changed.top = std::min(changed.top, y);
        changed.bottom = y + 1;
    }
    if (changed.right <= changed.left) return RECT{0, 0, 0, 0};
    return changed;
}
