// Presenting: the visible surface goes into a streaming texture, which is
// drawn as large as the output allows, letterboxed: scaled by a whole
// factor with nearest-neighbour into a target texture, then linearly to
// the final size (or by whole factors only, on request). Only changed
// pixels are uploaded, and at most once per display refresh; a still
// screen costs nothing.
#include <dirent.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/backend.h"
#include "platform/ddraw.h"
#include "platform/launch_options.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/sdl_message_box.h"
#include "platform/sdl/sdl_layout.h"
#include "platform/shown_picture.h"

SDL_Renderer* GameRenderer = nullptr;
SDL_Texture* PictureTexture = nullptr;
unsigned long PresentCount = 0;

namespace {

int textureGreenBits = 0;    // layout of PictureTexture
int textureWidth = 0;
int textureHeight = 0;
bool presentPending = false; // changes wait for the next due present
std::vector<RECT> pendingParts;  // the changed parts
Uint64 lastPresentMs = 0;
// SDL's software renderer draws into the window's own surface, so a frame
// can update just the changed part of the window instead of all of it.
bool softwareRenderer = false;
ShownPicture shown;  // what the texture and the window hold
SDL_Texture* sharpTarget = nullptr;  // the picture at a whole factor
int sharpScale = 0;                  // its factor (0: none yet)

void DestroySharpTarget() {
    if (sharpTarget) SDL_DestroyTexture(sharpTarget);
    sharpTarget = nullptr;
    sharpScale = 0;
}

bool CreateTextureFor(int width, int height, int greenBits) {
    Uint32 format = greenBits == 5 ? SDL_PIXELFORMAT_RGB555 : SDL_PIXELFORMAT_RGB565;
    PictureTexture = SDL_CreateTexture(GameRenderer, format, SDL_TEXTUREACCESS_STREAMING, width,
                                       height);
    shown.Forget();
    if (!PictureTexture) return false;
    SDL_SetTextureScaleMode(PictureTexture, SDL_ScaleModeNearest);
    textureGreenBits = greenBits;
    textureWidth = width;
    textureHeight = height;
    return true;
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

bool TryRenderer(Uint32 flags, int width, int height, int greenBits) {
    GameRenderer = SDL_CreateRenderer(GameWindow, -1, flags);
    if (GameRenderer && (flags & SDL_RENDERER_ACCELERATED) && RasterisedInSoftware(GameRenderer)) {
        SDL_DestroyRenderer(GameRenderer);
        GameRenderer = nullptr;
        return false;
    }
    softwareRenderer = (flags & SDL_RENDERER_SOFTWARE) != 0;
    if (GameRenderer && CreateTextureFor(width, height, greenBits)) return true;
    if (GameRenderer) SDL_DestroyRenderer(GameRenderer);
    GameRenderer = nullptr;
    return false;
}

// A refresh interval of the window's display, between 8 and 16 ms.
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
    if (parts.empty()) return;
    if (!presentPending) pendingParts.clear();
    pendingParts.insert(pendingParts.end(), parts.begin(), parts.end());
    if (pendingParts.size() > 64) pendingParts.assign(1, Bounds(pendingParts));
    presentPending = true;
}

// The surface must match the texture; recreate it when it does not.
bool TextureFits(const IDirectDrawSurface* surface) {
    int greenBits = DisplayGreenBits() == 5 ? 5 : 6;
    if (PictureTexture && surface->Width() == textureWidth &&
        surface->Height() == textureHeight && greenBits == textureGreenBits) {
        return true;
    }
    if (!GameRenderer) return false;
    if (PictureTexture) SDL_DestroyTexture(PictureTexture);
    PictureTexture = nullptr;
    return CreateTextureFor(surface->Width(), surface->Height(), greenBits);
}

RECT ClampedToSurface(const IDirectDrawSurface* surface, RECT rect) {
    rect.left = std::max<LONG>(rect.left, 0);
    rect.top = std::max<LONG>(rect.top, 0);
    rect.right = std::min<LONG>(rect.right, surface->Width());
    rect.bottom = std::min<LONG>(rect.bottom, surface->Height());
    return rect;
}

// Uploads the rows of rect (clamped to the surface) into the texture.
void Upload(const IDirectDrawSurface* surface, RECT rect) {
    rect = ClampedToSurface(surface, rect);
    if (rect.right <= rect.left || rect.bottom <= rect.top) return;
    SDL_Rect area{rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
    const std::uint16_t* first = surface->Pixels() + rect.top * surface->Width() + rect.left;
    SDL_UpdateTexture(PictureTexture, &area, first, surface->Width() * 2);
}

PictureLayout CurrentLayout() {
    int width = 0, height = 0;
    if (GameRenderer) SDL_GetRendererOutputSize(GameRenderer, &width, &height);
    return ChoosePictureLayout(width, height, textureWidth, textureHeight,
                               CurrentLaunchOptions().wholeFactorOnly);
}

// The target texture at the layout's factor; false when the picture goes
// straight to the output (whole factors, or no target texture possible).
bool SharpTargetFor(const PictureLayout& layout) {
    if (!layout.Sharpened(textureWidth)) {
        DestroySharpTarget();
        return false;
    }
    if (sharpTarget && sharpScale == layout.prescale) return true;
    DestroySharpTarget();
    shown.Forget();  // the new target holds nothing yet
    sharpTarget = SDL_CreateTexture(GameRenderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET,
                                    textureWidth * layout.prescale,
                                    textureHeight * layout.prescale);
    if (!sharpTarget) return false;
    SDL_SetTextureScaleMode(sharpTarget, SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(sharpTarget, SDL_BLENDMODE_NONE);
    sharpScale = layout.prescale;
    return true;
}

SDL_Rect Scaled(const RECT& part, int scale) {
    return SDL_Rect{part.left * scale, part.top * scale, (part.right - part.left) * scale,
                    (part.bottom - part.top) * scale};
}

// Brings the parts into the whole-factor target (nearest-neighbour).
void Prescale(const std::vector<RECT>& parts) {
    SDL_SetRenderTarget(GameRenderer, sharpTarget);
    for (const RECT& part : parts) {
        SDL_Rect source = Scaled(part, 1);
        SDL_Rect target = Scaled(part, sharpScale);
        SDL_RenderCopy(GameRenderer, PictureTexture, &source, &target);
    }
    SDL_SetRenderTarget(GameRenderer, nullptr);
}

// Draws the whole picture into the output: through the target texture, or
// straight at a whole factor.
void DrawWhole(const PictureLayout& layout) {
    SDL_SetRenderDrawColor(GameRenderer, 0, 0, 0, 255);
    SDL_RenderClear(GameRenderer);
    if (!PictureTexture) return;
    if (SharpTargetFor(layout)) {
        Prescale({RECT{0, 0, textureWidth, textureHeight}});
        SDL_RenderCopy(GameRenderer, sharpTarget, nullptr, &layout.picture);
    } else {
        SDL_RenderCopy(GameRenderer, PictureTexture, nullptr, &layout.picture);
    }
}

// An accelerated renderer: the changed parts into the target texture, and
// the whole frame drawn anew (the back buffer's contents are undefined).
void ShowFrame(const std::vector<RECT>& parts) {
    const PictureLayout layout = CurrentLayout();
    SDL_SetRenderDrawColor(GameRenderer, 0, 0, 0, 255);
    SDL_RenderClear(GameRenderer);
    if (SharpTargetFor(layout)) {
        Prescale(parts);
        SDL_RenderCopy(GameRenderer, sharpTarget, nullptr, &layout.picture);
    } else {
        SDL_RenderCopy(GameRenderer, PictureTexture, nullptr, &layout.picture);
    }
    SDL_RenderPresent(GameRenderer);
    lastPresentMs = SDL_GetTicks64();
    ++PresentCount;
}

// The software renderer: redraws only the changed parts and updates just
// those parts of the window.
void ShowChangedParts(const std::vector<RECT>& parts) {
    const PictureLayout layout = CurrentLayout();
    const SDL_Rect& picture = layout.picture;
    const bool sharp = SharpTargetFor(layout);
    if (sharp) Prescale(parts);
    std::vector<SDL_Rect> targets;
    for (const RECT& part : parts) {
        if (sharp) {
            const StageCopy copy = LinearStageCopy(Scaled(part, sharpScale), textureWidth * sharpScale,
                                                   textureHeight * sharpScale, picture);
            SDL_RenderCopy(GameRenderer, sharpTarget, &copy.source, &copy.target);
            targets.push_back(copy.target);
        } else {
            SDL_Rect source = Scaled(part, 1);
            SDL_Rect target = Scaled(part, layout.prescale);
            target.x += picture.x;
            target.y += picture.y;
            SDL_RenderCopy(GameRenderer, PictureTexture, &source, &target);
            targets.push_back(target);
        }
    }
    SDL_RenderFlush(GameRenderer);
    SDL_UpdateWindowSurfaceRects(GameWindow, targets.data(), static_cast<int>(targets.size()));
    lastPresentMs = SDL_GetTicks64();
    ++PresentCount;
}

// Shows the changes now or, when no refresh has passed yet, later.
void PresentChanges(bool rateLimited) {
    if (BoxOnScreen()) return;  // the box shows the picture under it itself
    IDirectDrawSurface* surface = VisibleSurface();
    if (surface) AddPending(TakeVisibleChangeList());
    if (!presentPending || !GameRenderer) return;
    if (rateLimited && SDL_GetTicks64() - lastPresentMs < RefreshIntervalMs()) return;
    presentPending = false;
    if (!surface || !TextureFits(surface)) return;
    const int width = surface->Width(), height = surface->Height();
    SharpTargetFor(CurrentLayout());  // a new target forgets what was shown
    // Nothing shown is known (a new texture): send all of it.
    if (!shown.Known()) pendingParts.assign(1, RECT{0, 0, width, height});
    std::vector<RECT> parts;
    for (const RECT& pending : pendingParts) {
        const RECT part = shown.TakeChanged(surface->Pixels(), width, height, pending);
        if (part.right <= part.left || part.bottom <= part.top) continue;
        Upload(surface, part);
        parts.push_back(part);
    }
    if (parts.empty()) return;
    if (softwareRenderer)
        ShowChangedParts(parts);
    else
        ShowFrame(parts);
}

}  // namespace

bool CreatePictureTexture(int width, int height, int greenBits) {
    DestroyPictureTexture();
    if (!GameWindow) return false;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    // Without a GPU an OpenGL driver would only rasterise in software, and
    // loading it costs tens of megabytes and much of the start-up time.
    if (GpuRenderNodePresent() && TryRenderer(SDL_RENDERER_ACCELERATED, width, height, greenBits)) {
        return true;
    }
    // The window's own pixels, shown by the window system directly, not
    // through another (software) OpenGL renderer.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return TryRenderer(SDL_RENDERER_SOFTWARE, width, height, greenBits);
}

void DestroyPictureTexture() {
    DestroySharpTarget();
    if (PictureTexture) SDL_DestroyTexture(PictureTexture);
    if (GameRenderer) SDL_DestroyRenderer(GameRenderer);
    PictureTexture = nullptr;
    GameRenderer = nullptr;
    presentPending = false;
    shown.Forget();
}

SDL_Rect PictureRect() { return CurrentLayout().picture; }

void DrawPicture() {
    if (!GameRenderer) return;
    IDirectDrawSurface* surface = VisibleSurface();
    SDL_SetRenderDrawColor(GameRenderer, 0, 0, 0, 255);
    SDL_RenderClear(GameRenderer);
    if (!surface || !TextureFits(surface)) return;
    Upload(surface, RECT{0, 0, surface->Width(), surface->Height()});
    DrawWhole(CurrentLayout());
    shown.ShowAll(surface->Pixels(), surface->Width(), surface->Height());
}

void PresentWholePicture() {
    if (!GameRenderer) return;
    RECT ignored;
    TakeVisibleChanges(&ignored);
    presentPending = false;
    DrawPicture();
    SDL_RenderPresent(GameRenderer);
    lastPresentMs = SDL_GetTicks64();
    ++PresentCount;
}

void RecreatePictureTexture() {
    if (!GameRenderer) return;
    DestroySharpTarget();
    if (PictureTexture) SDL_DestroyTexture(PictureTexture);
    PictureTexture = nullptr;
    CreateTextureFor(textureWidth, textureHeight, textureGreenBits);
}

void BackendPresent() { PresentChanges(true); }

// Presents what is pending regardless of the refresh (before sleeping).
void PresentPendingNow() { PresentChanges(false); }

DDResult BackendCreateDisplay() {
    return SDL_WasInit(SDL_INIT_VIDEO) && GameWindow ? DDResult::Ok : DDResult::Generic;
}

DDResult BackendSetCooperativeLevel(DWORD) { return DDResult::Ok; }

DDResult BackendSetDisplayMode(int width, int height, int bitsPerPixel, int* greenBits) {
    if (width <= 0 || height <= 0 || bitsPerPixel != 16) return DDResult::InvalidMode;
    if (!CreatePictureTexture(width, height, 6)) return DDResult::Generic;
    if (greenBits) *greenBits = 6;
    return DDResult::Ok;
}

void BackendRestoreDisplayMode() { DestroyPictureTexture(); }
