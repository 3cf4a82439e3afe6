/*
 * Shows finished frames, fills boxes, creates off-screen surfaces and polls keys for the rest of
 * the program. Frames are composed in BackBuffer and brought to view by PresentFrame. Presenting
 * and filling both restore a lost surface and try again, but only for a limited time, so a display
 * that stays lost cannot hang the caller.
 */
#include "engine/display/surfaces.h"

#include "engine/display/display.h"
#include "platform/win_api.h"

namespace {

// A surface that cannot be restored (another program owns the display) is
// given up on after this long, for that one call.
constexpr DWORD kRetryLimitMs = 1000;

}  // namespace

void PresentFrame() {
    if (!PrimarySurface) return;
    DWORD start = 0;  // the clock is read only once a retry is needed
    for (bool retrying = false;; retrying = true) {
        // The flip swaps the two buffers, so the back buffer afterwards no longer holds the frame
        // just composed.
        const DDResult result = PrimarySurface->Flip(nullptr, DDFLIP_WAIT);
        if (result == DDResult::Ok) return;
        if (result == DDResult::SurfaceLost) PrimarySurface->Restore();
        if (!retrying)
            start = timeGetTime();
        else if (timeGetTime() - start > kRetryLimitMs)
            return;
    }
}

DDResult ClearBackBuffer(std::uint32_t colour) {
    return FillBox(BackBuffer, 0, 0, ScreenWidth, ScreenHeight, colour);
}

DDResult FillBox(IDirectDrawSurface* target, std::int32_t left, std::int32_t top,
                 std::int32_t right, std::int32_t bottom, std::uint32_t colour) {
    if (!target) return DDResult::InvalidObject;
    // On a 640 wide screen, left -5 and right 700 become 0 and 640. The limits are the screen's,
    // whatever the target's own size.
    RECT box = {left < 0 ? 0 : left, top < 0 ? 0 : top, right >= ScreenWidth ? ScreenWidth : right,
                bottom >= ScreenHeight ? ScreenHeight : bottom};
    DDBLTFX fx = {};
    fx.dwSize = sizeof fx;
    fx.dwFillColor = colour;
    DWORD start = 0;
    bool retrying = false;
    for (;;) {
        const DDResult result =
            target->Blt(&box, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &fx);
        if (result != DDResult::SurfaceLost && result != DDResult::WasStillDrawing) return result;
        if (result == DDResult::SurfaceLost) target->Restore();
        if (!retrying) {
            start = timeGetTime();
            retrying = true;
        } else if (timeGetTime() - start > kRetryLimitMs) {
            return result;
        }
    }
}

DDResult SetSourceColorKey(IDirectDrawSurface* surface, std::uint32_t colour) {
    if (!surface) return DDResult::InvalidObject;
    // Low and high ends are equal, so exactly one raw pixel value is transparent.
    DDCOLORKEY key = {colour, colour};
    return surface->SetColorKey(DDCKEY_SRCBLT, &key);
}

// The top bit of the 16-bit result means held now and makes it negative; the low bit, pressed
// since an earlier call, is ignored.
bool IsKeyDown(int virtualKey) { return GetAsyncKeyState(virtualKey) < 0; }

bool AnyKeyDown(std::initializer_list<int> keys) {
    for (int key : keys)
        if (IsKeyDown(key)) return true;
    return false;
}

void WaitForKeysReleased(std::initializer_list<int> keys) {
    for (;;) {
        bool held = false;
        // IsKeyDown stands first so that each key is polled even once one is found held. An empty
        // list returns at once.
        for (int key : keys) held = IsKeyDown(key) || held;
        if (!held) return;
    }
}

// The caller owns the surface and must release it. No pixel format is given, so it takes the
// display's.
IDirectDrawSurface* CreateOffscreenSurface(std::int32_t width, std::int32_t height, DWORD caps) {
    if (!DirectDrawObject || width <= 0 || height <= 0) return nullptr;
    DDSURFACEDESC desc = {};
    desc.dwSize = sizeof desc;
    desc.dwFlags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH;
    desc.dwWidth = static_cast<DWORD>(width);
    desc.dwHeight = static_cast<DWORD>(height);
    desc.ddsCaps.dwCaps = caps;
    IDirectDrawSurface* surface = nullptr;
    if (DirectDrawObject->CreateSurface(&desc, &surface, nullptr) != DDResult::Ok) return nullptr;
    return surface;
}
