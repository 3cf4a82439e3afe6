/*
 * Shows two logos in turn, then goes back to the second menu picture. ShowLogo loads one into
 * LogoSurface and wipes it onto the visible screen; LogoHandler moves on at a key, with
 * MakersLogoShown telling it which logo is up. Whoever opens the sequence clears that flag and
 * installs LogoHandler.
 */
#include "screens/logo_screen.h"

#include "audio/sound_effects.h"
#include "engine/display/display.h"
#include "engine/display/picture.h"
#include "engine/display/surfaces.h"
#include "engine/files/picture_loader.h"
#include "screens/title_screen.h"
#include "shared/app_state.h"

IDirectDrawSurface* LogoSurface = nullptr;
std::uint8_t MakersLogoShown = 0;

namespace {

constexpr DWORD kColumnIntervalMs = 2;

const char* LogoName(int which) {
    if (which == 0) return "TORVE.JPG";
    return EnglishTexts ? "EMAKERS.JPG" : "MAKERS.JPG";
}

// Columns x, x + step, ... straight onto the visible screen, 2 ms apart.
void WipeColumns(std::int32_t first, std::int32_t step) {
    DWORD t = timeGetTime();
    // Testing both ends lets the one loop run in either direction.
    for (std::int32_t x = first; x >= 0 && x < ScreenWidth; x += step) {
        // The unsigned difference stays right when the millisecond counter wraps round to 0.
        while (timeGetTime() - t < kColumnIntervalMs) {
        }
        t = timeGetTime();
        if (LogoSurface)
            CopyRectTransparent(PrimarySurface, x, 0, RECT{x, 0, x + 1, ScreenHeight}, LogoSurface);
    }
}

}  // namespace

void ResetLogo() {
    LogoSurface = nullptr;
    MakersLogoShown = 0;
}

void ReleaseLogo() {
    if (!LogoSurface) return;
    LogoSurface->Release();
    LogoSurface = nullptr;
}

void ShowLogo(int which) {
    ReleaseLogo();
    LoadPicture(LogoName(which), &LogoSurface, nullptr);
    if (LogoSurface) SetSourceColorKey(LogoSurface, 0);
    ClearBackBuffer(0);
    PresentFrame();
    WipeColumns(0, 2);
    // The first pass took columns 0, 2, 4 and so on; with an even width this one fills the odd
    // columns from the right edge.
    WipeColumns(ScreenWidth - 1, -2);
    // The wipe drew on the visible screen only. Its result goes through LogoSurface to the back
    // buffer, or the present below would bring up the black frame.
    if (LogoSurface) {
        CopyScreen(LogoSurface, PrimarySurface);
        CopyScreen(BackBuffer, LogoSurface);
    }
    PresentFrame();
}

void LogoHandler() {
    if (!IsKeyDown(VK_ESCAPE) && !IsKeyDown(VK_RETURN) && !IsKeyDown(VK_SPACE)) return;
    // Without the wait, one press would skip the second logo as well.
    WaitForKeysReleased({VK_ESCAPE, VK_RETURN, VK_SPACE});
    PlayClickSound();
    if (MakersLogoShown == 0) {
        ClearBackBuffer(0);
        PresentFrame();
        MakersLogoShown = 1;
        ShowLogo(1);
        return;
    }
    DrawTitlePicture(MenuPicture2);
    MakersLogoShown = 0;
    ScreenHandler = MenuHandler2;
    ReleaseLogo();
}
