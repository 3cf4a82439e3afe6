#include "engine/display/picture.h"

#include <algorithm>

#include "engine/display/display.h"
#include "engine/display/surfaces.h"
#include "engine/files/picture_loader.h"
#include "platform/win_api.h"

namespace {

// A surface that cannot be restored (another program owns the display) is
// given up on after about a second, or this many tries on a stopped clock.
constexpr DWORD RetryLimitMs = 1000;
constexpr int RetryLimitTries = 1000;

enum class RestoreOrder { SourceOnly, SourceThenTarget, TargetThenSource };

// One fast blit, repeated while the blitter is busy or a surface was lost.
DDResult BlitWithRetry(IDirectDrawSurface* target, DWORD x, DWORD y, IDirectDrawSurface* source,
                       const RECT& part, DWORD flags, RestoreOrder order) {
    DWORD start = 0;  // the clock is read only once a retry is needed
    for (int tries = 1;; ++tries) {
        DDResult result = target->BltFast(x, y, source, &part, flags);
        if (result != DDResult::SurfaceLost && result != DDResult::WasStillDrawing) return result;
        if (tries == 1) start = timeGetTime();
        if (tries >= RetryLimitTries || timeGetTime() - start > RetryLimitMs) return result;
        if (result != DDResult::SurfaceLost) continue;
        if (order == RestoreOrder::TargetThenSource) target->Restore();
        source->Restore();
        if (order == RestoreOrder::SourceThenTarget) target->Restore();
    }
}

// Cuts the destination (x, y, x + w, y + h) to the screen and moves the
// source rectangle's edges with it; false if nothing is left.
bool ClipToScreen(std::int64_t& x, std::int64_t& y, RECT& part) {
    std::int64_t left = std::max<std::int64_t>(x, 0), top = std::max<std::int64_t>(y, 0);
    std::int64_t right =
        std::min<std::int64_t>(x + (std::int64_t(part.right) - part.left), ScreenWidth);
    std::int64_t bottom =
        std::min<std::int64_t>(y + (std::int64_t(part.bottom) - part.top), ScreenHeight);
    if (right <= left || bottom <= top) return false;
    part = RECT{LONG(part.left + (left - x)), LONG(part.top + (top - y)),
                LONG(part.left + (right - x)), LONG(part.top + (bottom - y))};
    x = left;
    y = top;
    return true;
}

DDResult CopyClipped(IDirectDrawSurface* target, std::int32_t x, std::int32_t y, RECT sourceRect,
                     IDirectDrawSurface* source, DWORD flags, RestoreOrder order) {
    if (target == nullptr || source == nullptr) return DDResult::InvalidObject;
    std::int64_t left = x, top = y;
    if (!ClipToScreen(left, top, sourceRect)) return DDResult::Ok;
    return BlitWithRetry(target, DWORD(left), DWORD(top), source, sourceRect, flags, order);
}

void ClearToBlack(IDirectDrawSurface* surface) {
    DDBLTFX fx{};
    fx.dwSize = sizeof fx;
    fx.dwFillColor = 0;
    surface->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &fx);
}

// The part is all of the surface, which has the given capabilities.
bool IsWholeOf(IDirectDrawSurface* surface, const RECT& part, DWORD caps) {
    if (surface == nullptr || part.left != 0 || part.top != 0) return false;
    DDSURFACEDESC desc{};
    desc.dwSize = sizeof desc;
    return surface->GetSurfaceDesc(&desc) == DDResult::Ok && LONG(desc.dwWidth) == part.right &&
           LONG(desc.dwHeight) == part.bottom && (desc.ddsCaps.dwCaps & ~DDSCAPS_UNCLEARED) == caps;
}

}  // namespace

Picture::Picture(const char* fileName, LONG left, LONG top, LONG right, LONG bottom)
    : surface(nullptr), width(right - left), height(bottom - top) {
    IDirectDrawSurface* loaded = nullptr;
    LoadPicture(fileName, &loaded, nullptr);
    bool large = width > ScreenWidth || height > ScreenWidth;
    DWORD caps = DDSCAPS_OFFSCREENPLAIN | (large ? DDSCAPS_SYSTEMMEMORY : 0);
    // The whole file as it was loaded: its surface is the copy, made once.
    if (IsWholeOf(loaded, RECT{left, top, right, bottom}, caps)) {
        surface = loaded;
        SetSourceColorKey(surface, 0);
        return;
    }
    MakeSurface(loaded, RECT{left, top, right, bottom}, caps);
    if (loaded != nullptr) loaded->Release();
}

Picture::Picture(IDirectDrawSurface* source, LONG left, LONG top, LONG right, LONG bottom)
    : surface(nullptr), width(right - left), height(bottom - top) {
    MakeSurface(source, RECT{left, top, right, bottom}, DDSCAPS_OFFSCREENPLAIN);
}

Picture::~Picture() {
    if (surface != nullptr) surface->Release();
    surface = nullptr;
}

// Creates the picture's surface, black, then copies the part of source into it
// (a part reaching outside the source is refused and leaves it black).
void Picture::MakeSurface(IDirectDrawSurface* source, RECT part, DWORD caps) {
    surface = CreateOffscreenSurface(width, height, caps);
    if (!surface) return;
    ClearToBlack(surface);
    if (source != nullptr) surface->BltFast(0, 0, source, &part, DDBLTFAST_WAIT);
    SetSourceColorKey(surface, 0);
}

DDResult Picture::DrawClipped(IDirectDrawSurface* target, std::int32_t x, std::int32_t y,
                              DWORD flags) {
    if (surface == nullptr || target == nullptr) return DDResult::InvalidObject;
    std::int64_t left = x, top = y;
    RECT part{0, 0, width, height};
    if (left + width < 0 || top + height < 0 || !ClipToScreen(left, top, part)) return DDResult::Ok;
    return BlitWithRetry(target, DWORD(left), DWORD(top), surface, part, flags,
                         RestoreOrder::TargetThenSource);
}

DDResult Picture::Draw(IDirectDrawSurface* target, std::int32_t x, std::int32_t y) {
    return DrawClipped(target, x, y, DDBLTFAST_WAIT);
}

DDResult Picture::DrawTransparent(IDirectDrawSurface* target, std::int32_t x, std::int32_t y) {
    return DrawClipped(target, x, y, DDBLTFAST_SRCCOLORKEY | DDBLTFAST_WAIT);
}

DDResult CopyScreen(IDirectDrawSurface* target, IDirectDrawSurface* source) {
    if (target == nullptr || source == nullptr) return DDResult::InvalidObject;
    return BlitWithRetry(target, 0, 0, source, RECT{0, 0, ScreenWidth, ScreenHeight},
                         DDBLTFAST_WAIT, RestoreOrder::SourceOnly);
}

DDResult CopyRect(IDirectDrawSurface* target, std::int32_t x, std::int32_t y, RECT sourceRect,
                  IDirectDrawSurface* source) {
    return CopyClipped(target, x, y, sourceRect, source, DDBLTFAST_WAIT,
                       RestoreOrder::SourceThenTarget);
}

DDResult CopyRectTransparent(IDirectDrawSurface* target, std::int32_t x, std::int32_t y,
                             RECT sourceRect, IDirectDrawSurface* source) {
    return CopyClipped(target, x, y, sourceRect, source, DDBLTFAST_SRCCOLORKEY | DDBLTFAST_WAIT,
                       RestoreOrder::SourceOnly);
}
