/*
 * Holds the state shared by a level's code and the basic access to its surfaces. Reads lock a
 * surface for a single pixel, writes go through a colour fill, and changes of play are written to
 * both playfields. Nothing reaches the back buffer until ShowPlayfield or RefreshRect copies it
 * there.
 */
#include "game/playfield.h"

#include "engine/display/display.h"
#include "engine/display/picture.h"
#include "engine/display/surfaces.h"
#include "game/dirty_list.h"

IDirectDrawSurface* LivePlayfield = nullptr;
IDirectDrawSurface* BackupPlayfield = nullptr;
IDirectDrawSurface* LevelPictureSurface = nullptr;
std::uint16_t* HiddenPicture = nullptr;
std::int32_t ClaimedPixels = 0;
std::int32_t FrameCounter = 0;
std::int32_t LevelIndex = 0;

namespace {
constexpr int kLockTries = 100;
}

void ResetPlayfield() {
    LivePlayfield = BackupPlayfield = LevelPictureSurface = nullptr;
    HiddenPicture = nullptr;
    ClaimedPixels = FrameCounter = LevelIndex = 0;
}

// Levels 0 to 2 give 1 to 3. After that the value climbs in runs of six, each starting one higher:
// levels 3 to 8 give 1 to 6, levels 9 to 14 give 2 to 7.
std::int32_t MonsterParameter(std::int32_t levelIndex) {
    if (levelIndex < 3) return levelIndex + 1;
    return (levelIndex - 3) / 6 + (levelIndex - 3) % 6 + 1;
}

bool IsClaimed(std::uint16_t value) {
    return value != MarkFree && value != MarkSnake && value != MarkMonster && value != MarkTrail;
}

// After true the caller must unlock the surface; after false there is nothing to unlock.
bool LockSurface(IDirectDrawSurface* surface, DDSURFACEDESC* desc, bool retry) {
    if (!surface) return false;
    for (int attempt = 0; attempt < (retry ? kLockTries : 1); ++attempt) {
        *desc = DDSURFACEDESC{};
        desc->dwSize = sizeof(DDSURFACEDESC);
        const DDResult result = surface->Lock(nullptr, desc, DDLOCK_WAIT, nullptr);
        if (result == DDResult::Ok) return desc->lpSurface != nullptr;
        // Restore brings back the memory, not the pixels, so the next try may lock a surface with
        // undefined content.
        if (result == DDResult::SurfaceLost) surface->Restore();
    }
    return false;
}

std::uint16_t ReadPixel(IDirectDrawSurface* surface, std::int32_t x, std::int32_t y) {
    DDSURFACEDESC desc;
    // A failed lock also reads as wall, which blocks a monster instead of letting it move on
    // unknown ground.
    if (!LockSurface(surface, &desc, true)) return MarkWall;
    std::uint16_t value = MarkWall;
    if (x >= 0 && y >= 0 && x < static_cast<std::int32_t>(desc.dwWidth) &&
        y < static_cast<std::int32_t>(desc.dwHeight))
        value = PixelRow(desc, y)[x];
    surface->Unlock(desc.lpSurface);
    return value;
}

void WritePixel(IDirectDrawSurface* surface, std::int32_t x, std::int32_t y, std::uint16_t value) {
    if (surface) FillBox(surface, x, y, x + 1, y + 1, value);
}

void WritePlayfieldPixel(std::int32_t x, std::int32_t y, std::uint16_t value) {
    WritePixel(LivePlayfield, x, y, value);
    WritePixel(BackupPlayfield, x, y, value);
}

void ShowPlayfield() {
    if (LivePlayfield) CopyScreen(BackBuffer, LivePlayfield);
}

void RefreshRect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
    if (LivePlayfield)
        CopyRect(BackBuffer, left, top, RECT{left, top, right, bottom}, LivePlayfield);
    // Right and bottom are exclusive: a single pixel is passed as x, y, x + 1, y + 1.
    PushDirty(left, top, right, bottom);
}
