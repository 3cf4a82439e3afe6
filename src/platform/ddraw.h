// Our stand-in for DirectDraw: one display object, a visible surface with
// one back buffer, off-screen surfaces of 16-bit pixels in the display's
// layout, fills, plain, keyed and stretched copies, locking, colour keys,
// and lost surfaces with Restore. Blt and BltFast refuse any rectangle that
// is not wholly inside its surface; the layer never clips on its own.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "platform/win_types.h"

enum class DDResult {
    Ok,
    SurfaceLost,
    WasStillDrawing,
    InvalidRect,
    InvalidParams,
    InvalidObject,
    OutOfMemory,
    Generic,
    ExclusiveModeAlreadySet,
    HwndAlreadySet,
    HwndSubclassed,
    InvalidMode,
    LockedSurfaces,
    NoExclusiveMode,
    SurfaceBusy,
    Unsupported,
    UnsupportedMode,
    NotFound,
};

inline bool Succeeded(DDResult result) { return result == DDResult::Ok; }

// Cooperative levels.
constexpr DWORD DDSCL_FULLSCREEN = 0x01;
constexpr DWORD DDSCL_ALLOWREBOOT = 0x02;
constexpr DWORD DDSCL_NORMAL = 0x08;
constexpr DWORD DDSCL_EXCLUSIVE = 0x10;

// Surface description flags and capabilities.
constexpr DWORD DDSD_CAPS = 0x001;
constexpr DWORD DDSD_HEIGHT = 0x002;
constexpr DWORD DDSD_WIDTH = 0x004;
constexpr DWORD DDSD_PITCH = 0x008;
constexpr DWORD DDSD_BACKBUFFERCOUNT = 0x020;
constexpr DWORD DDSD_PIXELFORMAT = 0x1000;
constexpr DWORD DDSCAPS_BACKBUFFER = 0x0004;
constexpr DWORD DDSCAPS_COMPLEX = 0x0008;
constexpr DWORD DDSCAPS_FLIP = 0x0010;
constexpr DWORD DDSCAPS_FRONTBUFFER = 0x0020;
constexpr DWORD DDSCAPS_OFFSCREENPLAIN = 0x0040;
constexpr DWORD DDSCAPS_PRIMARYSURFACE = 0x0200;
constexpr DWORD DDSCAPS_3DDEVICE = 0x2000;
constexpr DWORD DDSCAPS_SYSTEMMEMORY = 0x0800;
// Our own: the new surface is not cleared first, for a caller that writes
// every pixel of it at once (its contents are undefined until then).
constexpr DWORD DDSCAPS_UNCLEARED = 0x40000000;

// Blits, flips, locks, colour keys.
constexpr DWORD DDBLT_COLORFILL = 0x00000400;
constexpr DWORD DDBLT_KEYSRC = 0x00008000;
constexpr DWORD DDBLT_WAIT = 0x01000000;
constexpr DWORD DDBLTFAST_NOCOLORKEY = 0x0;
constexpr DWORD DDBLTFAST_SRCCOLORKEY = 0x1;
constexpr DWORD DDBLTFAST_WAIT = 0x10;
constexpr DWORD DDFLIP_WAIT = 0x1;
constexpr DWORD DDLOCK_WAIT = 0x1;
constexpr DWORD DDCKEY_SRCBLT = 0x8;

struct DDPIXELFORMAT {
    DWORD dwSize;
    DWORD dwFlags;
    DWORD dwRGBBitCount;
    DWORD dwRBitMask;
    DWORD dwGBitMask;
    DWORD dwBBitMask;
};

struct DDSCAPS {
    DWORD dwCaps;
};

struct DDSURFACEDESC {
    DWORD dwSize;
    DWORD dwFlags;
    DWORD dwHeight;
    DWORD dwWidth;
    LONG lPitch;  // bytes from one row to the next
    DWORD dwBackBufferCount;
    void* lpSurface;  // first pixel, while locked
    DDPIXELFORMAT ddpfPixelFormat;
    DDSCAPS ddsCaps;
};

struct DDCOLORKEY {
    DWORD dwColorSpaceLowValue;
    DWORD dwColorSpaceHighValue;
};

struct DDBLTFX {
    DWORD dwSize;
    DWORD dwFillColor;  // low 16 bits are the pixel
};

class IDirectDraw;

// Leaves elements made without a value uninitialised, so that a surface
// need not be cleared before it is written whole.
template <class T>
struct UninitialisedAllocator : std::allocator<T> {
    template <class U>
    struct rebind {
        using other = UninitialisedAllocator<U>;
    };
    template <class U>
    void construct(U* at) noexcept {
        ::new (static_cast<void*>(at)) U;
    }
    template <class U, class... Args>
    void construct(U* at, Args&&... args) {
        ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
    }
};
using PixelStore = std::vector<std::uint16_t, UninitialisedAllocator<std::uint16_t>>;

class IDirectDrawSurface {
public:
    // Fill (DDBLT_COLORFILL with fx), copy, or stretched copy (nearest) when
    // the two rectangles differ in size; DDBLT_KEYSRC skips key pixels.
    // A null destination or source rectangle means the whole surface.
    DDResult Blt(const RECT* destRect, IDirectDrawSurface* source, const RECT* sourceRect,
                 DWORD flags, const DDBLTFX* fx);
    // Unscaled copy of sourceRect (null: whole source) to (x, y).
    DDResult BltFast(DWORD x, DWORD y, IDirectDrawSurface* source, const RECT* sourceRect,
                     DWORD flags);
    // On the visible surface: exchange its pixels with the back buffer's.
    DDResult Flip(IDirectDrawSurface* target, DWORD flags);
    // Whole surface only; the description receives pixels and pitch.
    DDResult Lock(const RECT* rect, DDSURFACEDESC* desc, DWORD flags, void* event);
    DDResult Unlock(void* pixels);
    DDResult SetColorKey(DWORD flags, const DDCOLORKEY* key);
    // Gives a lost surface its memory back; the contents are undefined.
    DDResult Restore();
    DDResult IsLost() const;
    DDResult GetPixelFormat(DDPIXELFORMAT* format) const;
    DDResult GetSurfaceDesc(DDSURFACEDESC* desc) const;
    DDResult GetAttachedSurface(const DDSCAPS* caps, IDirectDrawSurface** attached);
    void Release();

    // For the loaders: keeps the whole surface as width x height palette
    // indices (row after row) and their 256 display pixels, half the memory
    // of display pixels for a picture that is only ever copied from. Any
    // write to the surface, and locking it, turns it back into display
    // pixels first. False (and nothing changed) for a visible or locked one.
    bool KeepIndexed(const std::uint8_t* indices, const std::array<std::uint16_t, 256>& colours);
    bool IsIndexed() const { return !indices_.empty(); }

    // For the platform layer itself.
    int Width() const { return width_; }
    int Height() const { return height_; }
    bool IsVisible() const { return visible_; }
    // The display pixels (a surface kept indexed is turned into them first).
    const std::uint16_t* Pixels() const {
        ExpandIndexed();
        return pixels_.data();
    }
    void MarkLost() { lost_ = true; }

private:
    friend class IDirectDraw;
    IDirectDrawSurface(int width, int height, DWORD caps);
    ~IDirectDrawSurface();
    bool Contains(const RECT& rect) const;
    void Touched(const RECT& rect);
    std::uint16_t* Row(int y) { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
    std::uint16_t PixelAt(std::size_t index) const {
        return IsIndexed() ? colours_[indices_[index]] : pixels_[index];
    }
    void ExpandIndexed() const;
    DDResult Fill(const RECT& rect, std::uint16_t colour);
    DDResult Copy(const RECT& dest, IDirectDrawSurface* source, const RECT& sourceRect, bool keyed);
    DDResult CopyFromIndexed(const RECT& dest, const IDirectDrawSurface& source,
                             const RECT& sourceRect, bool keyed);
    DDResult Stretch(const RECT& dest, IDirectDrawSurface* source, const RECT& sourceRect,
                     bool keyed);

    int width_;
    int height_;
    DWORD caps_;
    bool lost_ = false;
    bool locked_ = false;
    bool visible_ = false;
    bool hasKey_ = false;
    std::uint16_t key_ = 0;
    // One of the two holds the picture; reading display pixels may expand.
    mutable PixelStore pixels_;                  // empty while kept indexed
    mutable std::vector<std::uint8_t> indices_;  // empty unless kept indexed
    std::array<std::uint16_t, 256> colours_{};
    IDirectDrawSurface* backBuffer_ = nullptr;   // owned by the visible surface
    IDirectDrawSurface* frontBuffer_ = nullptr;  // set on the back buffer
};

class IDirectDraw {
public:
    DDResult SetCooperativeLevel(HWND window, DWORD flags);
    DDResult SetDisplayMode(DWORD width, DWORD height, DWORD bitsPerPixel);
    DDResult CreateSurface(const DDSURFACEDESC* desc, IDirectDrawSurface** surface, void* outer);
    DDResult FlipToGDISurface();
    DDResult RestoreDisplayMode();
    void Release();

private:
    friend DDResult DirectDrawCreate(void*, IDirectDraw**, void*);
    IDirectDraw() = default;
    ~IDirectDraw() = default;
    bool modeSet_ = false;
};

DDResult DirectDrawCreate(void* driver, IDirectDraw** object, void* outer);

// The display's pixel layout once the mode is set: 5 (RGB555) or 6 (RGB565).
int DisplayGreenBits();

// Every surface loses its memory, as when another application takes the
// display (the headless backend's tests do this on purpose).
void LoseAllSurfaces();
// Only the visible surface and its back buffer lose their memory, as video
// memory does while surfaces in system memory keep theirs.
void LoseScreenSurfaces();

// The visible surface, or null before the display is set up (presenters).
IDirectDrawSurface* VisibleSurface();

// Part of the visible surface changed since the last call: its bounds.
bool TakeVisibleChanges(RECT* bounds);
// The same changes as a list of parts (their bounds alone when there are many).
std::vector<RECT> TakeVisibleChangeList();
// Counts every change of the visible surface.
unsigned VisibleChangeCount();

// Diagnostics and resets for the tests.
int FlipToGdiCount();
void ResetDisplayState();
