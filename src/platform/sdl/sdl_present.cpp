// Presenting: the visible surface drawn as large as the output allows,
// letterboxed, sharp (see SharpScaler): only the changed pixels are scaled,
// straight into the window's own pixels on the software renderer or into a
// streaming texture of the final size on an accelerated one, and at most
// once per display refresh; a still screen costs nothing.
#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/backend.h"
#include "platform/ddraw.h"
#include "platform/launch_options.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/sdl_host.h"
#include "platform/sdl/sdl_layout.h"
#include "platform/sdl/sdl_message_box.h"
#include "platform/sdl/sdl_scaler.h"
#include "platform/sdl/sdl_window_holds.h"
#include "platform/sdl/sdl_x11.h"

SDL_Renderer* GameRenderer = nullptr;
SDL_Texture* PictureTexture = nullptr;
unsigned long PresentCount = 0;

namespace {

std::vector<RECT> pendingParts;  // changed parts waiting for the next due present
Uint64 lastPresentMs = 0;
Uint64 refreshMs = 16;  // the window's display's refresh interval
// What the window holds and how pictures reach it. SDL's software renderer
// draws into the window's own surface, so a frame can update just the
// changed part of the window instead of all of it. Without a GPU on X the
// picture goes through bands of an image of our own (OpenBandImage), and
// no renderer is made: SDL's would take an image of the whole window; not
// so once the bands cannot be had or a box needs SDL.
PresenterState state;
constexpr int kBandRows = 16;
constexpr int kBandCount = 4;
SharpScaler::Channels bandChannels;
int bandsWidth = 0;  // of the bands open (0: none)

// What the scaler is set up for; any change means a new picture.
struct Setup {
    int width = 0, height = 0, greenBits = 0;
    SDL_Rect picture{0, 0, 0, 0};
    int prescale = 0;
    SDL_Surface* window = nullptr;          // the window's pixels, written directly
    bool bands = false;                     // or sent through the bands
    int windowWidth = 0, windowHeight = 0;  // (a new one may reuse the memory)
    bool Direct() const { return window || bands; }
    bool operator==(const Setup& o) const {
        return width == o.width && height == o.height && greenBits == o.greenBits &&
               SDL_RectEquals(&picture, &o.picture) && prescale == o.prescale &&
               window == o.window && bands == o.bands && windowWidth == o.windowWidth &&
               windowHeight == o.windowHeight;
    }
};
Setup setup;
SharpScaler scaler;

void DestroyTexture() {
    if (PictureTexture) SDL_DestroyTexture(PictureTexture);
    PictureTexture = nullptr;
    SetupDropped(&state);
}

// An OpenGL renderer on a software rasteriser (Mesa's llvmpipe, as under
// Xvfb) redraws the whole window on the processor at every frame.
bool RasterisedInSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
    if (info.flags & SDL_RENDERER_SOFTWARE) return true;
    if (SDL_strncmp(info.name, "opengl", 6) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(0x1F01) : nullptr;  // GL_RENDERER
    if (!name) return false;
    const char* text = reinterpret_cast<const char*>(name);
    return SDL_strstr(text, "llvmpipe") || SDL_strstr(text, "softpipe") ||
           SDL_strstr(text, "Software Rasterizer");
}

// A kernel graphics driver offers its render nodes as /dev/dri/renderD*.
bool GpuRenderNodePresent() {
    DIR* directory = opendir("/dev/dri");
    if (!directory) return false;
    bool found = false;
    while (dirent* entry = readdir(directory)) {
        if (std::strncmp(entry->d_name, "renderD", 7) == 0) found = true;
    }
    closedir(directory);
    return found;
}

bool TryRenderer(Uint32 flags) {
    GameRenderer = SDL_CreateRenderer(GameWindow, -1, flags);
    if (GameRenderer && (flags & SDL_RENDERER_ACCELERATED) && RasterisedInSoftware(GameRenderer)) {
        SDL_DestroyRenderer(GameRenderer);
        GameRenderer = nullptr;
    }
    const PictureRoute made =
        (flags & SDL_RENDERER_SOFTWARE) ? PictureRoute::Software : PictureRoute::Accelerated;
    RouteChosen(&state, GameRenderer ? made : PictureRoute::None);
    return GameRenderer != nullptr;
}

// A refresh interval of the window's display, between 8 and 16 ms. The
// first answer costs SDL several requests to the X server and their replies,
// so it is asked when the renderer and a setup are made, not per present.
Uint64 RefreshIntervalMs() {
    SDL_DisplayMode mode;
    int refresh = 60;
    if (GameWindow && SDL_GetWindowDisplayMode(GameWindow, &mode) == 0 && mode.refresh_rate > 0) {
        refresh = mode.refresh_rate;
    }
    return static_cast<Uint64>(std::clamp(1000 / refresh, 8, 16));
}

RECT Bounds(const std::vector<RECT>& parts) {
    RECT bounds = parts.front();
    for (const RECT& r : parts) {
        bounds.left = std::min(bounds.left, r.left);
        bounds.top = std::min(bounds.top, r.top);
        bounds.right = std::max(bounds.right, r.right);
        bounds.bottom = std::max(bounds.bottom, r.bottom);
    }
    return bounds;
}

void AddPending(const std::vector<RECT>& parts) {
    pendingParts.insert(pendingParts.end(), parts.begin(), parts.end());
    if (pendingParts.size() > 64) pendingParts.assign(1, Bounds(pendingParts));
}

// A new window's pixels are taken in one go (see TakeMemoryAtOnce).
void TakePixelsAtOnce(const SDL_Surface* pixels) {
    TakeMemoryAtOnce(pixels->pixels,
                     static_cast<std::size_t>(pixels->pitch) * static_cast<std::size_t>(pixels->h));
}

// The software renderer's own target, when the picture can go straight
// into it: 32-bit pixels with 8-bit channels.
SDL_Surface* WritableWindowPixels() {
    if (state.route != PictureRoute::Software || !GameWindow) return nullptr;
    SDL_Surface* pixels = SDL_GetWindowSurface(GameWindow);
    if (!pixels || pixels->format->BytesPerPixel != 4 || pixels->format->Rloss ||
        pixels->format->Gloss || pixels->format->Bloss) {
        return nullptr;
    }
    return pixels;
}

bool Presenting() { return GameRenderer || (state.route == PictureRoute::Bands && GameWindow); }

PictureLayout LayoutFor(int width, int height) {
    int outputWidth = 0, outputHeight = 0;
    OutputSize(&outputWidth, &outputHeight);
    return ChoosePictureLayout(outputWidth, outputHeight, width, height,
                               CurrentLaunchOptions().wholeFactorOnly);
}

// The software renderer instead of the bands, for good.
void CloseBands() {
    CloseBandImage();
    bandsWidth = 0;
}

bool UseRenderer() {
    CloseBands();
    // The window's own pixels, shown by the window system directly, not
    // through another (software) OpenGL renderer.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return TryRenderer(SDL_RENDERER_SOFTWARE);
}

// Bands as wide as the picture (kept while its width stays).
bool OpenBands(const Setup& wanted) {
    const int width = std::max(1, wanted.picture.w);
    if (bandsWidth == width) return true;
    int shifts[3] = {16, 8, 0};
    bandsWidth = OpenBandImage(GameWindow, width, kBandRows, kBandCount, shifts) ? width : 0;
    bandChannels = {shifts[0], shifts[1], shifts[2]};
    return bandsWidth != 0;
}

// Sets the scaler (and the texture, if the window's pixels cannot take the
// picture) up for the surface and the current output; a new setup holds
// nothing of the picture yet, unless the window keeps what was shown
// (keepShown) and the new pixels go straight to it.
bool Prepare(const IDirectDrawSurface* surface, bool keepShown = false) {
    if (!Presenting()) return false;
    Setup wanted;
    wanted.width = surface->Width();
    wanted.height = surface->Height();
    wanted.greenBits = DisplayGreenBits() == 5 ? 5 : 6;
    const PictureLayout layout = LayoutFor(wanted.width, wanted.height);
    wanted.picture = layout.picture;
    wanted.prescale = layout.prescale;
    wanted.window = WritableWindowPixels();
    wanted.bands = !GameRenderer;
    if (wanted.window) {
        wanted.windowWidth = wanted.window->w;
        wanted.windowHeight = wanted.window->h;
    } else if (wanted.bands) {
        OutputSize(&wanted.windowWidth, &wanted.windowHeight);
    }
    if (state.setUp && wanted == setup) return true;
    if (wanted.bands && !OpenBands(wanted)) return UseRenderer() && Prepare(surface, keepShown);
    if (wanted.window && (!state.setUp || wanted.window != setup.window))
        TakePixelsAtOnce(wanted.window);
    DestroyTexture();
    SharpScaler::Channels channels;  // ARGB8888
    if (wanted.bands) {
        channels = bandChannels;
    } else if (wanted.window) {
        const SDL_PixelFormat* format = wanted.window->format;
        channels = {format->Rshift, format->Gshift, format->Bshift};
    } else {
        PictureTexture =
            SDL_CreateTexture(GameRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                              std::max(1, wanted.picture.w), std::max(1, wanted.picture.h));
        if (!PictureTexture) return false;
        SDL_SetTextureBlendMode(PictureTexture, SDL_BLENDMODE_NONE);
    }
    scaler.Configure(wanted.width, wanted.height, wanted.picture.w, wanted.picture.h,
                     wanted.prescale, wanted.greenBits, channels);
    refreshMs = RefreshIntervalMs();  // the window may be on another display now
    setup = wanted;
    SetupMade(&state, wanted.width, wanted.height, wanted.Direct(), keepShown);
    return true;
}

// Scales the area into bands, each sent as soon as it is drawn.
void SendInBands(const IDirectDrawSurface* surface, const PixelArea& area) {
    const int width = area.right - area.left;
    for (int top = area.top; top < area.bottom; top += kBandRows) {
        int band = 0, left = 0;
        std::uint32_t* pixels = NextBand(width, &band, &left);
        if (!pixels) return;
        const PixelArea part{area.left, top, area.right, std::min(area.bottom, top + kBandRows)};
        scaler.Draw(surface->Pixels(), surface->Width(), part, pixels, setup.picture.w);
        SendBand(band, left, width, part.bottom - part.top, setup.picture.x + area.left,
                 setup.picture.y + top);
    }
}

// Scales the area (in picture pixels of the output) into the window's
// pixels, the bands or the texture.
void DrawArea(const IDirectDrawSurface* surface, const PixelArea& area) {
    if (area.Empty()) return;
    if (setup.bands) {
        SendInBands(surface, area);
        return;
    }
    if (SDL_Surface* window = setup.window) {
        if (SDL_MUSTLOCK(window) && SDL_LockSurface(window) != 0) return;
        auto* row = static_cast<Uint8*>(window->pixels) +
                    static_cast<std::ptrdiff_t>(setup.picture.y + area.top) * window->pitch;
        scaler.Draw(surface->Pixels(), surface->Width(), area,
                    reinterpret_cast<std::uint32_t*>(row) + setup.picture.x + area.left,
                    window->pitch / 4);
        if (SDL_MUSTLOCK(window)) SDL_UnlockSurface(window);
        return;
    }
    SDL_Rect rect{area.left, area.top, area.right - area.left, area.bottom - area.top};
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(PictureTexture, &rect, &pixels, &pitch) != 0) return;
    scaler.Draw(surface->Pixels(), surface->Width(), area, static_cast<std::uint32_t*>(pixels),
                pitch / 4);
    SDL_UnlockTexture(PictureTexture);
}

SDL_Rect InOutput(const PixelArea& area) {
    return SDL_Rect{setup.picture.x + area.left, setup.picture.y + area.top, area.right - area.left,
                    area.bottom - area.top};
}

// The whole picture, and black around it, without presenting.
void DrawWhole(const IDirectDrawSurface* surface) {
    const SDL_Rect& p = setup.picture;
    const int w = setup.windowWidth, h = setup.windowHeight;
    const SDL_Rect bars[4] = {{0, 0, w, p.y},
                              {0, p.y + p.h, w, h - p.y - p.h},
                              {0, p.y, p.x, p.h},
                              {p.x + p.w, p.y, w - p.x - p.w, p.h}};
    if (setup.bands) {
        PaintBlackAreas(bars, 4);
    } else if (setup.window) {  // the picture covers its part of the window's pixels
        SDL_SetRenderDrawColor(GameRenderer, 0, 0, 0, 255);
        for (const SDL_Rect& bar : bars)
            if (bar.w > 0 && bar.h > 0) SDL_RenderFillRect(GameRenderer, &bar);
    } else {
        SDL_SetRenderDrawColor(GameRenderer, 0, 0, 0, 255);
        SDL_RenderClear(GameRenderer);
    }
    if (GameRenderer) SDL_RenderFlush(GameRenderer);  // black first, then the pixels over it
    const PixelArea all{0, 0, setup.picture.w, setup.picture.h};
    DrawArea(surface, all);
    if (PictureTexture) SDL_RenderCopy(GameRenderer, PictureTexture, nullptr, &setup.picture);
    WholeDrawn(&state, surface->Pixels(), surface->Width(), surface->Height(),
               setup.window != nullptr);
}

// What was drawn reaches the window.
void ShowWhole() {
    if (setup.bands)
        FinishBands();
    else
        SDL_RenderPresent(GameRenderer);
}

void Sent() {
    Presented(&state);
    lastPresentMs = SDL_GetTicks64();
    ++PresentCount;
}

// The changed parts reach the window: on the software renderer just those
// parts of it; an accelerated renderer draws the whole frame anew (its
// back buffer's contents are undefined).
void ShowAreas(const std::vector<PixelArea>& areas) {
    if (setup.bands) {  // each band has gone out as it was drawn
        FinishBands();
        Sent();
        return;
    }
    if (state.route != PictureRoute::Software) {
        SDL_SetRenderDrawColor(GameRenderer, 0, 0, 0, 255);
        SDL_RenderClear(GameRenderer);
        SDL_RenderCopy(GameRenderer, PictureTexture, nullptr, &setup.picture);
        SDL_RenderPresent(GameRenderer);
        Sent();
        return;
    }
    std::vector<SDL_Rect> targets;
    for (const PixelArea& area : areas) {
        targets.push_back(InOutput(area));
        if (!PictureTexture) continue;
        SDL_Rect source{area.left, area.top, area.right - area.left, area.bottom - area.top};
        SDL_RenderCopy(GameRenderer, PictureTexture, &source, &targets.back());
    }
    SDL_RenderFlush(GameRenderer);
    SDL_UpdateWindowSurfaceRects(GameWindow, targets.data(), static_cast<int>(targets.size()));
    Sent();
}

// Scales the pending changes that differ from what is shown; the areas of
// the output they took.
std::vector<PixelArea> DrawChanges(const IDirectDrawSurface* surface) {
    std::vector<PixelArea> areas;
    for (const RECT& pending : pendingParts) {
        const RECT part = state.shown.TakeChanged(surface->Pixels(), surface->Width(),
                                                  surface->Height(), pending);
        const PixelArea area = scaler.Affected({part.left, part.top, part.right, part.bottom});
        if (area.Empty()) continue;
        DrawArea(surface, area);
        areas.push_back(area);
    }
    pendingParts.clear();
    return areas;
}

// Shows the changes now or, when no refresh has passed yet, later.
void PresentChanges(bool rateLimited) {
    if (BoxOnScreen()) return;  // the box shows the picture under it itself
    IDirectDrawSurface* surface = VisibleSurface();
    if (surface) AddPending(TakeVisibleChangeList());
    if (pendingParts.empty() || !Presenting()) return;
    if (rateLimited && SDL_GetTicks64() - lastPresentMs < refreshMs) return;
    if (!surface || !Prepare(surface)) {
        pendingParts.clear();
        return;
    }
    if (!state.shown.Known()) {  // nothing of it in the window yet
        pendingParts.clear();
        DrawWhole(surface);
        ShowWhole();
        Sent();
        return;
    }
    const std::vector<PixelArea> areas = DrawChanges(surface);
    if (!areas.empty()) ShowAreas(areas);
}

}  // namespace

bool CreateGameRenderer() {
    DestroyGameRenderer();
    if (!GameWindow) return false;
    refreshMs = RefreshIntervalMs();
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    // Without a GPU an OpenGL driver would only rasterise in software, and
    // loading it costs tens of megabytes and much of the start-up time.
    if (GpuRenderNodePresent() && TryRenderer(SDL_RENDERER_ACCELERATED)) return true;
    if (WindowKeepsWhatWasSent(GameWindow)) {  // the bands are opened with the first picture
        RouteChosen(&state, PictureRoute::Bands);
        return true;
    }
    return UseRenderer();
}

bool EnsureRenderer() {
    if (GameRenderer) return true;
    if (state.route != PictureRoute::Bands && !CreateGameRenderer()) return false;
    return GameRenderer || UseRenderer();
}

void OutputSize(int* width, int* height) {
    *width = *height = 0;
    if (GameRenderer)
        SDL_GetRendererOutputSize(GameRenderer, width, height);
    else if (GameWindow)
        SDL_GetWindowSizeInPixels(GameWindow, width, height);
}

void DestroyGameRenderer() {
    DestroyTexture();
    CloseBands();
    if (GameRenderer) SDL_DestroyRenderer(GameRenderer);
    GameRenderer = nullptr;
    pendingParts.clear();
    PresenterClosed(&state);
}

SDL_Rect PictureRect() {
    const IDirectDrawSurface* surface = VisibleSurface();
    return LayoutFor(surface ? surface->Width() : 640, surface ? surface->Height() : 480).picture;
}

void DrawPicture() {
    if (!EnsureRenderer()) return;
    IDirectDrawSurface* surface = VisibleSurface();
    if (surface && Prepare(surface)) {
        DrawWhole(surface);
    } else {
        SDL_SetRenderDrawColor(GameRenderer, 0, 0, 0, 255);
        SDL_RenderClear(GameRenderer);
    }
    DrawnOver(&state);  // the message box draws over it and presents
}

void PresentWholePicture() {
    if (!Presenting()) return;
    if (state.holds == WindowHolds::Black) {  // still as shown: nothing of the picture to restore
        PresentChanges(false);
        return;
    }
    IDirectDrawSurface* surface = VisibleSurface();
    if (surface) AddPending(TakeVisibleChangeList());
    const bool prepared = surface && Prepare(surface);
    if (prepared && state.holds == WindowHolds::PictureInPixels) {
        // An exposure: the window's pixels need only what changed since.
        DrawChanges(surface);
        SDL_UpdateWindowSurface(GameWindow);
        Sent();
        return;
    }
    pendingParts.clear();  // the whole picture goes out
    if (prepared) {
        DrawWhole(surface);
        ShowWhole();
    } else {
        if (!GameRenderer) return;  // X paints the window black meanwhile
        DrawPicture();
        SDL_RenderPresent(GameRenderer);
    }
    Sent();
}

void DropPictureTexture() { DestroyTexture(); }

void PresentAfterSizeChange() {
    if (!Presenting()) return;
    IDirectDrawSurface* surface = VisibleSurface();
    int width = 0, height = 0;
    if (const SDL_Surface* pixels = WritableWindowPixels()) {
        width = pixels->w;
        height = pixels->h;
    } else if (!GameRenderer) {
        OutputSize(&width, &height);
    }
    // The switch to fullscreen over a window that already covers the display
    // leaves the size as it was: SDL renews the window's pixels, but the
    // window keeps what it shows (had it lost any, an exposure would follow).
    const bool sameSize = state.setUp && setup.Direct() && width == setup.windowWidth &&
                          height == setup.windowHeight && state.shown.Known();
    SetupDropped(&state);  // new pixels, though they may come at the old address
    if (!surface || !sameSize) {
        PresentWholePicture();
        return;
    }
    if (Prepare(surface, true)) PresentChanges(false);
}

void WindowShowsBlack() { ShownBlack(&state); }

void BackendPresent() { PresentChanges(true); }

// Presents what is pending regardless of the refresh (before sleeping, too).
void BackendPresentNow() { PresentChanges(false); }

DDResult BackendCreateDisplay() {
    return SDL_WasInit(SDL_INIT_VIDEO) && GameWindow ? DDResult::Ok : DDResult::Generic;
}

DDResult BackendSetCooperativeLevel(DWORD) { return DDResult::Ok; }

DDResult BackendSetDisplayMode(int width, int height, int bitsPerPixel, int* greenBits) {
    if (width <= 0 || height <= 0 || bitsPerPixel != 16) return DDResult::InvalidMode;
    if (!CreateGameRenderer()) return DDResult::Generic;
    if (greenBits) *greenBits = 6;
    return DDResult::Ok;
}

void BackendRestoreDisplayMode() { DestroyGameRenderer(); }
