/*
 * Prepares everything a level is played on. The picture file is decoded to an 800 x 600 surface,
 * then resampled to screen size into HiddenPicture, with every sample moved off the playfield
 * marks. Two equal playfield surfaces are then created and given their wall frame. SetUpLevel runs
 * this chain and ReleaseLevel undoes it. A picture that cannot be loaded is replaced by a computed
 * pattern, so a bad file does not stop the level.
 */
#include "game/level_setup.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

#include "engine/display/display.h"
#include "engine/display/surfaces.h"
#include "engine/files/picture_loader.h"
#include "game/playfield.h"

namespace {

// Shown when a level picture cannot be read: soft diagonal bands, so the
// level stays playable and a claimed area is still visible.
std::uint16_t FallbackPictureValue(std::int32_t x, std::int32_t y) {
    // Bands are 40 pixels wide along x + y: sums 0 to 39 give band 0 and green 60, sums 40 to 79
    // give band 1 and green 150.
    const int band = ((x + y) / 40) % 2;
    return PackColour(80 + x * 150 / LevelPictureWidth, 60 + band * 90,
                      200 - y * 150 / LevelPictureHeight);
}

void PaintFallback(const DDSURFACEDESC& desc) {
    for (std::int32_t y = 0; y < LevelPictureHeight; ++y) {
        std::uint16_t* row = PixelRow(desc, y);
        for (std::int32_t x = 0; x < LevelPictureWidth; ++x) row[x] = FallbackPictureValue(x, y);
    }
}

void FillHiddenWithFallback() {
    // Samples the pattern in level picture coordinates, so it looks the same at any screen size;
    // on a 640-wide screen x = 320 samples column 400. The values are remapped just like those of
    // a real picture.
    for (std::int32_t y = 0; y < ScreenHeight; ++y)
        for (std::int32_t x = 0; x < ScreenWidth; ++x)
            HiddenPicture[static_cast<std::size_t>(y) * ScreenWidth + x] =
                RemapPictureValue(FallbackPictureValue(x * LevelPictureWidth / ScreenWidth,
                                                       y * LevelPictureHeight / ScreenHeight));
}

// Writes every pixel once: the wall frame round the free inside.
void ClearPlayfield(IDirectDrawSurface* surface) {
    if (!surface) return;
    // The right and bottom edges of a box are exclusive. The frame is two pixels thick at the top
    // and left and three at the bottom and right, and the side boxes leave out the rows already
    // filled.
    FillBox(surface, 0, 0, ScreenWidth, 2, MarkWall);
    FillBox(surface, 0, ScreenHeight - 3, ScreenWidth, ScreenHeight, MarkWall);
    FillBox(surface, 0, 2, 2, ScreenHeight - 3, MarkWall);
    FillBox(surface, ScreenWidth - 3, 2, ScreenWidth, ScreenHeight - 3, MarkWall);
    FillBox(surface, 2, 2, ScreenWidth - 3, ScreenHeight - 3, MarkFree);
}

}  // namespace

std::uint16_t PackColour(int red, int green, int blue) {
    red = std::clamp(red, 0, 255), green = std::clamp(green, 0, 255),
    blue = std::clamp(blue, 0, 255);
    // Anything but 5 counts as six green bits. Full red packs to 0xF800 with six and to 0x7C00
    // with five, because red sits above the green field.
    const int greenBits = GreenBits == 5 ? 5 : 6;
    return static_cast<std::uint16_t>(((red >> 3) << (5 + greenBits)) |
                                      ((green >> (8 - greenBits)) << 5) | (blue >> 3));
}

// The playfield's pixel values are the game state, so a black picture pixel, 0x0000, would turn
// back into free ground once revealed. Each mark is moved by one to a neighbour that is no mark
// itself, a change too small to see.
std::uint16_t RemapPictureValue(std::uint16_t value) {
    switch (value) {
    case MarkFree: return 0x0001;
    case MarkWall: return 0x001E;
    case MarkSnake: return 0x03DF;
    case MarkMonster: return 0x7EFF;
    case MarkTrail: return 0xFFFE;
    default: return value;
    }
}

void LevelPictureName(std::int32_t levelIndex, char* out, unsigned outSize) {
    // Five pictures repeat: index 0 gives FELD1.JPG, 4 gives FELD5.JPG and 5 gives FELD1.JPG
    // again.
    std::snprintf(out, outSize, "FELD%d.JPG", static_cast<int>(levelIndex % 5 + 1));
}

IDirectDrawSurface* CreatePlainSurface(std::int32_t width, std::int32_t height, DWORD moreCaps) {
    if (!DirectDrawObject) return nullptr;
    DDSURFACEDESC desc{};
    desc.dwSize = sizeof(desc);
    desc.dwFlags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH;
    desc.ddsCaps.dwCaps = DDSCAPS_SYSTEMMEMORY | moreCaps;
    desc.dwWidth = static_cast<DWORD>(width);
    desc.dwHeight = static_cast<DWORD>(height);
    IDirectDrawSurface* surface = nullptr;
    if (DirectDrawObject->CreateSurface(&desc, &surface, nullptr) != DDResult::Ok) return nullptr;
    return surface;
}

// Clears the caller's pointer too, so releasing the same variable twice does nothing the second
// time.
void ReleaseSurface(IDirectDrawSurface** surface) {
    if (*surface) (*surface)->Release();
    *surface = nullptr;
}

IDirectDrawSurface* LoadLevelPictureFile(const char* name) {
    // Made black: a picture smaller than the level picture leaves the rest so.
    IDirectDrawSurface* level = CreatePlainSurface(LevelPictureWidth, LevelPictureHeight);
    if (!level) return level;
    DDSURFACEDESC desc;
    // A photograph larger than the level picture is shown whole, not by its corner.
    if (LoadPictureCovering(name, level) == PictureLoaded) return level;
    // The load failed, so the pattern goes over whatever is in the surface. If the lock fails as
    // well, the surface is returned as it is.
    if (LockSurface(level, &desc, true)) {
        PaintFallback(desc);
        level->Unlock(desc.lpSurface);
    }
    return level;
}

bool ResampleLevelPicture(IDirectDrawSurface* picture) {
    // Zeroed because LockSurface returns at once for a null picture without touching it, and
    // lpSurface is tested below.
    DDSURFACEDESC desc{};
    if (!LockSurface(picture, &desc, false) ||
        static_cast<std::int32_t>(desc.dwWidth) < LevelPictureWidth ||
        static_cast<std::int32_t>(desc.dwHeight) < LevelPictureHeight) {
        // A set lpSurface means the lock succeeded but the picture is too small; only then is
        // there a lock to undo.
        if (desc.lpSurface) picture->Unlock(desc.lpSurface);
        FillHiddenWithFallback();
        return false;
    }
    // Nearest-pixel sampling with a fractional step. For a 480-row screen rowStep is 1.25, so rows
    // 0, 1, 2, 3 and 5 are read first.
    const double rowStep = 600.0 / ScreenHeight, columnStep = 800.0 / ScreenWidth;
    std::uint16_t* out = HiddenPicture;
    double row = 0.0;
    for (std::int32_t j = 0; j < ScreenHeight && static_cast<int>(row) < LevelPictureHeight; ++j) {
        const std::uint16_t* source = PixelRow(desc, static_cast<int>(row));
        double column = 0.0;
        for (std::int32_t i = 0; i < ScreenWidth && static_cast<int>(column) < LevelPictureWidth;
             ++i) {
            *out++ = RemapPictureValue(source[static_cast<int>(column)]);
            column += columnStep;
        }
        row += rowStep;
    }
    // Normally out has reached the end and this fills nothing. If a loop stopped early, the rest
    // gets a defined value, since new[] left it uninitialised.
    std::fill(out, HiddenPicture + static_cast<std::size_t>(ScreenWidth) * ScreenHeight, 0);
    picture->Unlock(desc.lpSurface);
    return true;
}

// Overwrites the surface pointers without releasing them, so ReleaseLevel must run between two
// calls. Only HiddenPicture is freed here.
void SetUpLevel() {
    char name[32];
    LevelPictureName(LevelIndex, name, sizeof(name));
    LevelPictureSurface = LoadLevelPictureFile(name);
    delete[] HiddenPicture;
    // Written whole by the resampling, as both playfields by their clearing.
    HiddenPicture = new std::uint16_t[static_cast<std::size_t>(ScreenWidth) * ScreenHeight];
    // The result can be ignored: on failure HiddenPicture holds the pattern.
    ResampleLevelPicture(LevelPictureSurface);
    ReleaseSurface(&LevelPictureSurface);
    LivePlayfield = CreatePlainSurface(ScreenWidth, ScreenHeight, DDSCAPS_UNCLEARED);
    BackupPlayfield = CreatePlainSurface(ScreenWidth, ScreenHeight, DDSCAPS_UNCLEARED);
    ClearPlayfield(LivePlayfield);
    ClearPlayfield(BackupPlayfield);
    ClaimedPixels = 4 * ScreenWidth + 4 * ScreenHeight - 16;
}

// May run on a level that is partly built or already released, since null pointers are skipped and
// each pointer is nulled.
void ReleaseLevel() {
    ReleaseSurface(&LevelPictureSurface);
    ReleaseSurface(&LivePlayfield);
    ReleaseSurface(&BackupPlayfield);
    delete[] HiddenPicture;
    HiddenPicture = nullptr;
}

void LoadLevelPicture() {
    char name[32];
    LevelPictureName(LevelIndex, name, sizeof(name));
    ReleaseSurface(&LevelPictureSurface);
    LevelPictureSurface = LoadLevelPictureFile(name);
}
