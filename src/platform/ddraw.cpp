/*
 * Carries out the DirectDraw calls on 16-bit pixels in ordinary memory. Drawing goes into a
 * surface's own buffer, and where that surface is the visible one the changed rectangle is also
 * recorded, to be collected through TakeVisibleChanges or TakeVisibleChangeList. A picture may be
 * kept as palette indices until something needs to write to it. The display mode, the visible
 * surface and the recorded changes are shared by the whole program. A mode has to be set before
 * the primary surface can be created.
 */
#include "platform/ddraw.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "platform/backend.h"

namespace {

// Not owning: the constructor adds a surface and the destructor takes it out, so LoseAllSurfaces
// meets no deleted one.
std::vector<IDirectDrawSurface*> liveSurfaces;
// At most one at a time: CreateSurface refuses a second primary surface until the destructor has
// cleared this.
IDirectDrawSurface* visibleSurface = nullptr;
int greenBits = 6;
int modeWidth = 0;
int modeHeight = 0;
// While this is false, visibleBounds and changeList are leftovers; the next AddChange overwrites
// both.
bool visibleChanged = false;
RECT visibleBounds = {0, 0, 0, 0};
// The changed parts one by one, while they are few; then only their bounds.
constexpr std::size_t kMaxChangeList = 32;
std::vector<RECT> changeList;
int flipToGdiCount = 0;
unsigned visibleChangeCount = 0;

// Restored memory holds this, so a screen that forgets to redraw shows it.
constexpr std::uint16_t kUndefinedPixel = 0xF81F;
// 8192 x 8192 pixels, the largest display mode, is exactly this many and still allowed; at two
// bytes each that is 128 MB.
constexpr long kMaxSurfacePixels = 64L * 1024 * 1024;

// The first change after a collection starts bounds and list anew, later ones widen the bounds.
// From the 33rd on a change is found only in the bounds, which is why a full list is not handed
// out.
void AddChange(const RECT& rect) {
    ++visibleChangeCount;
    if (!visibleChanged) {
        visibleBounds = rect;
        visibleChanged = true;
        changeList.assign(1, rect);
        return;
    }
    if (changeList.size() < kMaxChangeList) changeList.push_back(rect);
    visibleBounds.left = std::min(visibleBounds.left, rect.left);
    visibleBounds.top = std::min(visibleBounds.top, rect.top);
    visibleBounds.right = std::max(visibleBounds.right, rect.right);
    visibleBounds.bottom = std::max(visibleBounds.bottom, rect.bottom);
}

RECT WholeOf(const IDirectDrawSurface& surface) {
    return RECT{0, 0, surface.Width(), surface.Height()};
}

}  // namespace

IDirectDrawSurface::IDirectDrawSurface(int width, int height, DWORD caps)
    : width_(width),
      height_(height),
      caps_(caps),
      pixels_(static_cast<std::size_t>(width) * height) {
    // With DDSCAPS_UNCLEARED the fill is skipped, so whoever asks for it cannot count on black and
    // has to write the pixels before they are read.
    if (!(caps & DDSCAPS_UNCLEARED)) std::fill(pixels_.begin(), pixels_.end(), 0);
    liveSurfaces.push_back(this);
}

IDirectDrawSurface::~IDirectDrawSurface() {
    liveSurfaces.erase(std::remove(liveSurfaces.begin(), liveSurfaces.end(), this),
                       liveSurfaces.end());
    if (visibleSurface == this) visibleSurface = nullptr;
}

// right and bottom are exclusive, and empty rectangles are refused. On 640 x 480, {0, 0, 640, 480}
// fits, while {0, 0, 641, 480} and {5, 5, 5, 9} do not. The copying methods make no checks of
// their own and rely on this one.
bool IDirectDrawSurface::Contains(const RECT& rect) const {
    return rect.left >= 0 && rect.top >= 0 && rect.right <= width_ && rect.bottom <= height_ &&
           rect.left < rect.right && rect.top < rect.bottom;
}

// Changes to other surfaces, the back buffer included, are not recorded; a back buffer's picture
// counts as changed when Flip brings it to the front.
void IDirectDrawSurface::Touched(const RECT& rect) {
    if (visible_) AddChange(rect);
}

// Replaces the pixels by one byte each and a table of 256 colours: 640 x 480 takes 307200 bytes
// and the table instead of 614400. indices must hold width * height bytes. Surfaces of a flipping
// chain are refused because Flip swaps their pixel buffers, and a locked one because its caller
// holds a pointer into the pixels.
bool IDirectDrawSurface::KeepIndexed(const std::uint8_t* indices,
                                     const std::array<std::uint16_t, 256>& colours) {
    if (!indices || visible_ || backBuffer_ || frontBuffer_ || locked_) return false;
    indices_.assign(indices, indices + static_cast<std::size_t>(width_) * height_);
    colours_ = colours;
    // Swapping with an empty store gives the memory back, which clearing need not do.
    PixelStore().swap(pixels_);
    return true;
}

// Turns indices back into pixels, for good until the next KeepIndexed. Methods that write pixels
// or hand out their address call this first. It is const because the picture stays the same and
// only its storage changes.
void IDirectDrawSurface::ExpandIndexed() const {
    if (!IsIndexed()) return;
    PixelStore pixels(static_cast<std::size_t>(width_) * height_);
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = colours_[indices_[i]];
    // Swapped in only when complete, so if the allocation throws, the indexed picture is still
    // whole.
    pixels_.swap(pixels);
    std::vector<std::uint8_t>().swap(indices_);
}

// Expects a rectangle that Blt has already checked.
DDResult IDirectDrawSurface::Fill(const RECT& rect, std::uint16_t colour) {
    ExpandIndexed();
    for (int y = rect.top; y < rect.bottom; ++y)
        std::fill(Row(y) + rect.left, Row(y) + rect.right, colour);
    Touched(rect);
    return DDResult::Ok;
}

// The size is taken from sourceRect alone: the callers have made sure that dest is equally large
// and that both rectangles lie inside their surfaces.
DDResult IDirectDrawSurface::Copy(const RECT& dest, IDirectDrawSurface* source,
                                  const RECT& sourceRect, bool keyed) {
    ExpandIndexed();
    if (source->IsIndexed()) return CopyFromIndexed(dest, *source, sourceRect, keyed);
    const int w = sourceRect.right - sourceRect.left;
    const int h = sourceRect.bottom - sourceRect.top;
    // A copy within one surface may overlap: read from a snapshot.
    PixelStore snapshot;
    const std::uint16_t* from = source->pixels_.data();
    if (source == this) {
        snapshot = pixels_;
        from = snapshot.data();
    }
    for (int y = 0; y < h; ++y) {
        const std::uint16_t* in =
            from + static_cast<std::size_t>(sourceRect.top + y) * source->width_ + sourceRect.left;
        std::uint16_t* out = Row(dest.top + y) + dest.left;
        if (!keyed) {
            std::memcpy(out, in, static_cast<std::size_t>(w) * 2);
            continue;
        }
        for (int x = 0; x < w; ++x)
            if (in[x] != source->key_) out[x] = in[x];
    }
    Touched(dest);
    return DDResult::Ok;
}

// An indexed source is never this surface: writing expanded this one first.
DDResult IDirectDrawSurface::CopyFromIndexed(const RECT& dest, const IDirectDrawSurface& source,
                                             const RECT& sourceRect, bool keyed) {
    const int w = sourceRect.right - sourceRect.left;
    const int h = sourceRect.bottom - sourceRect.top;
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* in = source.indices_.data() +
                                 static_cast<std::size_t>(sourceRect.top + y) * source.width_ +
                                 sourceRect.left;
        std::uint16_t* out = Row(dest.top + y) + dest.left;
        for (int x = 0; x < w; ++x) {
            // The key is compared with the colour, not the index, so the result is the same as
            // from expanded pixels: two indices of the key's colour are both left out.
            const std::uint16_t pixel = source.colours_[in[x]];
            if (!keyed || pixel != source.key_) out[x] = pixel;
        }
    }
    Touched(dest);
    return DDResult::Ok;
}

// Takes the nearest source pixel by integer division, without blending. From 100 to 200 columns,
// target 5 reads 5 * 100 / 200 = 2; from 200 to 100 it reads 10, and every other column is
// skipped. The last target column still reads inside the source, since (dw - 1) * sw / dw is below
// sw. Blt has refused empty rectangles, so dw and dh are not 0.
DDResult IDirectDrawSurface::Stretch(const RECT& dest, IDirectDrawSurface* source,
                                     const RECT& sourceRect, bool keyed) {
    ExpandIndexed();
    // A stretch within one surface may overlap: read from a snapshot.
    PixelStore snapshot;
    if (source == this) snapshot = pixels_;
    auto pixelAt = [&](std::size_t index) {
        // An indexed source is read through PixelAt and stays indexed.
        return source == this ? snapshot[index] : source->PixelAt(index);
    };
    const long dw = dest.right - dest.left, dh = dest.bottom - dest.top;
    const long sw = sourceRect.right - sourceRect.left, sh = sourceRect.bottom - sourceRect.top;
    for (long dy = 0; dy < dh; ++dy) {
        const std::size_t row =
            static_cast<std::size_t>(sourceRect.top + dy * sh / dh) * source->width_;
        std::uint16_t* out = Row(dest.top + static_cast<int>(dy)) + dest.left;
        for (long dx = 0; dx < dw; ++dx) {
            const std::uint16_t pixel = pixelAt(row + sourceRect.left + dx * sw / dw);
            if (!keyed || pixel != source->key_) out[dx] = pixel;
        }
    }
    Touched(dest);
    return DDResult::Ok;
}

DDResult IDirectDrawSurface::Blt(const RECT* destRect, IDirectDrawSurface* source,
                                 const RECT* sourceRect, DWORD flags, const DDBLTFX* fx) {
    // Lost surfaces are reported before the rectangles are looked at, so a caller learns that it
    // must restore them even if its other arguments are wrong.
    if (lost_ || (source && source->lost_)) return DDResult::SurfaceLost;
    const RECT dest = destRect ? *destRect : WholeOf(*this);
    if (!Contains(dest)) return DDResult::InvalidRect;
    // A colour fill takes its colour from fx and ignores the source rectangle and any key.
    if (flags & DDBLT_COLORFILL) {
        if (!fx) return DDResult::InvalidParams;
        return Fill(dest, static_cast<std::uint16_t>(fx->dwFillColor & 0xFFFF));
    }
    if (!source) return DDResult::InvalidParams;
    const RECT from = sourceRect ? *sourceRect : WholeOf(*source);
    if (!source->Contains(from)) return DDResult::InvalidRect;
    // Asking for a keyed copy from a source without a key gives a plain copy.
    const bool keyed = (flags & DDBLT_KEYSRC) && source->hasKey_;
    const bool sameSize = dest.right - dest.left == from.right - from.left &&
                          dest.bottom - dest.top == from.bottom - from.top;
    return sameSize ? Copy(dest, source, from, keyed) : Stretch(dest, source, from, keyed);
}

DDResult IDirectDrawSurface::BltFast(DWORD x, DWORD y, IDirectDrawSurface* source,
                                     const RECT* sourceRect, DWORD flags) {
    if (!source) return DDResult::InvalidParams;
    if (lost_ || source->lost_) return DDResult::SurfaceLost;
    const RECT from = sourceRect ? *sourceRect : WholeOf(*source);
    if (!source->Contains(from)) return DDResult::InvalidRect;
    // Coordinates arrive unsigned: a negative one is far outside.
    if (x > static_cast<DWORD>(width_) || y > static_cast<DWORD>(height_))
        return DDResult::InvalidRect;
    // x and y are at most the surface's size here, so these sums cannot overflow. The target takes
    // its size from the source: nothing is stretched, and a target reaching over the edge is
    // refused, not clipped.
    const RECT dest = {static_cast<LONG>(x), static_cast<LONG>(y),
                       static_cast<LONG>(x) + from.right - from.left,
                       static_cast<LONG>(y) + from.bottom - from.top};
    if (!Contains(dest)) return DDResult::InvalidRect;
    const bool keyed = (flags & DDBLTFAST_SRCCOLORKEY) && source->hasKey_;
    return Copy(dest, source, from, keyed);
}

DDResult IDirectDrawSurface::Flip(IDirectDrawSurface* /*target*/, DWORD /*flags*/) {
    if (!backBuffer_) return DDResult::InvalidObject;
    if (lost_ || backBuffer_->lost_) return DDResult::SurfaceLost;
    // Exchanges the buffers without copying. The back buffer then holds the picture shown before,
    // and a pointer from an earlier Lock now leads into the other surface's pixels.
    pixels_.swap(backBuffer_->pixels_);
    Touched(WholeOf(*this));
    return DDResult::Ok;
}

// The rectangle is ignored: the caller gets the address of the whole surface's first pixel. Locks
// are not counted, so one Unlock ends them all.
DDResult IDirectDrawSurface::Lock(const RECT* /*rect*/, DDSURFACEDESC* desc, DWORD /*flags*/,
                                  void* /*event*/) {
    if (!desc) return DDResult::InvalidParams;
    if (lost_) return DDResult::SurfaceLost;
    ExpandIndexed();
    GetSurfaceDesc(desc);
    // Set after GetSurfaceDesc, which puts a null pointer here.
    desc->lpSurface = pixels_.data();
    locked_ = true;
    return DDResult::Ok;
}

DDResult IDirectDrawSurface::Unlock(void* /*pixels*/) {
    if (!locked_) return DDResult::InvalidParams;
    locked_ = false;
    // What was written in between is unknown, so the whole surface counts as changed.
    Touched(WholeOf(*this));
    return DDResult::Ok;
}

// A null key takes the key away. Only the low value is used, so the key is one colour and not a
// range.
DDResult IDirectDrawSurface::SetColorKey(DWORD flags, const DDCOLORKEY* key) {
    if (!(flags & DDCKEY_SRCBLT)) return DDResult::Unsupported;
    hasKey_ = key != nullptr;
    key_ = key ? static_cast<std::uint16_t>(key->dwColorSpaceLowValue & 0xFFFF) : 0;
    return DDResult::Ok;
}

DDResult IDirectDrawSurface::Restore() {
    if (backBuffer_) backBuffer_->Restore();  // a flipping chain is restored whole
    if (!lost_) return DDResult::Ok;
    lost_ = false;
    // Indices have to go first: they would otherwise still stand for the old picture while the
    // fill went into an empty pixel store.
    ExpandIndexed();
    std::fill(pixels_.begin(), pixels_.end(), kUndefinedPixel);
    Touched(WholeOf(*this));
    return DDResult::Ok;
}

DDResult IDirectDrawSurface::IsLost() const { return lost_ ? DDResult::SurfaceLost : DDResult::Ok; }

DDResult IDirectDrawSurface::GetPixelFormat(DDPIXELFORMAT* format) const {
    if (!format) return DDResult::InvalidParams;
    format->dwFlags = 0x40;  // RGB
    format->dwRGBBitCount = 16;
    // With 5 green bits the layout is 5-5-5 and the top bit is unused; with 6 it is 5-6-5. Blue is
    // the same in both.
    format->dwRBitMask = greenBits == 5 ? 0x7C00 : 0xF800;
    format->dwGBitMask = greenBits == 5 ? 0x03E0 : 0x07E0;
    format->dwBBitMask = 0x001F;
    return DDResult::Ok;
}

DDResult IDirectDrawSurface::GetSurfaceDesc(DDSURFACEDESC* desc) const {
    if (!desc) return DDResult::InvalidParams;
    desc->dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PITCH | DDSD_PIXELFORMAT;
    desc->dwWidth = static_cast<DWORD>(width_);
    desc->dwHeight = static_cast<DWORD>(height_);
    // In bytes and without padding: a width of 640 gives 1280.
    desc->lPitch = width_ * 2;
    desc->dwBackBufferCount = backBuffer_ ? 1 : 0;
    desc->lpSurface = nullptr;
    desc->ddsCaps.dwCaps = caps_;
    GetPixelFormat(&desc->ddpfPixelFormat);
    return DDResult::Ok;
}

// Lends the back buffer without passing on ownership: it is deleted together with the front
// surface, and releasing it alone does nothing.
DDResult IDirectDrawSurface::GetAttachedSurface(const DDSCAPS* caps,
                                                IDirectDrawSurface** attached) {
    if (!caps || !attached) return DDResult::InvalidParams;
    if (!(caps->dwCaps & DDSCAPS_BACKBUFFER) || !backBuffer_) return DDResult::NotFound;
    *attached = backBuffer_;
    return DDResult::Ok;
}

// There is no reference count: the first Release deletes the surface, and with a front surface its
// back buffer too. Pointers to either are invalid afterwards.
void IDirectDrawSurface::Release() {
    if (frontBuffer_) return;  // the back buffer goes with its flipping chain
    if (backBuffer_) {
        backBuffer_->frontBuffer_ = nullptr;
        delete backBuffer_;
        backBuffer_ = nullptr;
    }
    delete this;
}

DDResult IDirectDraw::SetCooperativeLevel(HWND /*window*/, DWORD flags) {
    return BackendSetCooperativeLevel(flags);
}

// The shared mode and pixel layout change only after the backend has accepted the mode, so a
// refusal leaves the earlier ones in force. Pixels already stored are not converted to a new
// layout.
DDResult IDirectDraw::SetDisplayMode(DWORD width, DWORD height, DWORD bitsPerPixel) {
    if (bitsPerPixel != 16 || width == 0 || height == 0 || width > 8192 || height > 8192)
        return DDResult::UnsupportedMode;
    int green = 6;
    const DDResult result = BackendSetDisplayMode(static_cast<int>(width), static_cast<int>(height),
                                                  static_cast<int>(bitsPerPixel), &green);
    if (result != DDResult::Ok) return result;
    greenBits = green == 5 ? 5 : 6;
    modeWidth = static_cast<int>(width);
    modeHeight = static_cast<int>(height);
    modeSet_ = true;
    return DDResult::Ok;
}

DDResult IDirectDraw::CreateSurface(const DDSURFACEDESC* desc, IDirectDrawSurface** surface,
                                    void* /*outer*/) {
    if (!desc || !surface) return DDResult::InvalidParams;
    const DWORD caps = (desc->dwFlags & DDSD_CAPS) ? desc->ddsCaps.dwCaps : 0;
    try {
        if (caps & DDSCAPS_PRIMARYSURFACE) {
            // The primary surface takes its size from the mode, not from desc, so there must be
            // one.
            if (!modeSet_ || visibleSurface) return DDResult::Generic;
            auto* front = new IDirectDrawSurface(modeWidth, modeHeight, caps | DDSCAPS_FRONTBUFFER);
            front->visible_ = true;
            // One back buffer is made however many are asked for.
            if ((desc->dwFlags & DDSD_BACKBUFFERCOUNT) && desc->dwBackBufferCount >= 1) {
                front->backBuffer_ = new IDirectDrawSurface(modeWidth, modeHeight,
                                                            DDSCAPS_BACKBUFFER | DDSCAPS_FLIP);
                front->backBuffer_->frontBuffer_ = front;
            }
            visibleSurface = front;
            // The new surface counts as changed as a whole, so it is shown even before anything is
            // drawn on it.
            AddChange(WholeOf(*front));
            *surface = front;
            return DDResult::Ok;
        }
        if (!(desc->dwFlags & DDSD_WIDTH) || !(desc->dwFlags & DDSD_HEIGHT))
            return DDResult::InvalidParams;
        const long w = static_cast<long>(desc->dwWidth), h = static_cast<long>(desc->dwHeight);
        if (w <= 0 || h <= 0 || w > 32768 || h > 32768) return DDResult::InvalidParams;
        // Each side may be up to 32768, but both at once would be 1024 * 1024 * 1024 pixels, far
        // over the limit.
        if (w * h > kMaxSurfacePixels) return DDResult::OutOfMemory;
        *surface = new IDirectDrawSurface(static_cast<int>(w), static_cast<int>(h), caps);
        return DDResult::Ok;
    } catch (const std::bad_alloc&) {
        return DDResult::OutOfMemory;
    }
}

DDResult IDirectDraw::FlipToGDISurface() {
    ++flipToGdiCount;  // the message boxes are drawn over the picture: nothing to flip
    return DDResult::Ok;
}

// Clearing modeSet_ makes a second call harmless and keeps CreateSurface from making a primary
// surface until a mode is set again.
DDResult IDirectDraw::RestoreDisplayMode() {
    if (modeSet_) BackendRestoreDisplayMode();
    modeSet_ = false;
    return DDResult::Ok;
}

void IDirectDraw::Release() { delete this; }

// The object is written only on success; the caller owns it and ends it with Release.
DDResult DirectDrawCreate(void* /*driver*/, IDirectDraw** object, void* /*outer*/) {
    if (!object) return DDResult::InvalidParams;
    const DDResult result = BackendCreateDisplay();
    if (result != DDResult::Ok) return result;
    *object = new IDirectDraw();
    return DDResult::Ok;
}

int DisplayGreenBits() { return greenBits; }

void LoseAllSurfaces() {
    for (IDirectDrawSurface* surface : liveSurfaces) surface->MarkLost();
}

// Loses only the visible surface and its back buffer; pictures in other surfaces stay usable.
void LoseScreenSurfaces() {
    if (!visibleSurface) return;
    visibleSurface->MarkLost();
    DDSCAPS caps = {DDSCAPS_BACKBUFFER};
    IDirectDrawSurface* back = nullptr;
    if (visibleSurface->GetAttachedSurface(&caps, &back) == DDResult::Ok) back->MarkLost();
}

IDirectDrawSurface* VisibleSurface() { return visibleSurface; }

// Collects the changes as one rectangle and marks them as taken. It shares that mark with
// TakeVisibleChangeList, so whichever is called first leaves nothing for the other. Without a
// visible surface the changes are kept.
bool TakeVisibleChanges(RECT* bounds) {
    if (!visibleChanged || !visibleSurface) return false;
    if (bounds) *bounds = visibleBounds;
    visibleChanged = false;
    return true;
}

std::vector<RECT> TakeVisibleChangeList() {
    if (!visibleChanged || !visibleSurface) return {};
    visibleChanged = false;
    // Up to 31 changes are returned one by one. A list of 32 may have missed later ones, so the
    // bounds stand in for it.
    if (changeList.size() >= kMaxChangeList) return {visibleBounds};
    return changeList;
}

int FlipToGdiCount() { return flipToGdiCount; }

// Forgets the mode and the recorded changes but leaves the surfaces alone: visibleSurface and
// liveSurfaces keep what they hold.
void ResetDisplayState() {
    modeWidth = 0;
    modeHeight = 0;
    visibleChanged = false;
    visibleBounds = {0, 0, 0, 0};
    changeList.clear();
    flipToGdiCount = 0;
    visibleChangeCount = 0;
    greenBits = 6;
}

// Goes up with each recorded change and is not lowered when changes are taken; only
// ResetDisplayState sets it back to 0.
unsigned VisibleChangeCount() { return visibleChangeCount; }
