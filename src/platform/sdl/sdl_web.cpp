// The backend in a browser tab: what X answers on the desktop has no
// counterpart there (the page owns the canvas, and nothing outside it
// destroys it), and every sleep hands the tab back to the browser.
#include <emscripten.h>

#include "platform/sdl/sdl_host.h"
#include "platform/sdl/sdl_window_icon.h"
#include "platform/sdl/sdl_x11.h"

void WatchForWindowDestruction(SDL_Window*) {}

bool WindowDestroyedBy(const SDL_SysWMmsg*) { return false; }

bool WindowDestroyedFromOutside() { return false; }

bool PaintWindowBlack(SDL_Window*) { return false; }

bool WindowKeepsWhatWasSent(SDL_Window*) { return false; }

// The canvas is drawn through SDL's window surface or renderer.
bool OpenBandImage(SDL_Window*, int, int, int, int*) { return false; }
void CloseBandImage() {}
std::uint32_t* NextBand(int, int*, int*) { return nullptr; }
void SendBand(int, int, int, int, int, int) {}
void FinishBands() {}
void PaintBlackAreas(const SDL_Rect*, int) {}

// The page's favicon and manifest name the game in the browser.
void GiveWindowItsIcon(SDL_Window*) {}

// The browser runs timers to the millisecond at best, so the sleep is
// rounded up: a program that sleeps to wait keeps waiting no shorter.
void HostSleep(std::uint64_t nanoseconds) {
    emscripten_sleep(static_cast<unsigned>((nanoseconds + 999999) / 1000000));
}

// The browser gives a block's memory at once.
void TakeMemoryAtOnce(void*, std::size_t) {}

// The key that asked for it was pressed a moment ago, which lets the page
// go full screen although the request comes after the key's own event.
EM_JS(void, TogglePageFullscreen, (), {
    if (document.fullscreenElement)
        document.exitFullscreen().catch(function(){});
    else
        document.documentElement.requestFullscreen().catch(
            function(error) { console.warn('quillory: no full screen:', error.message); });
});

bool HostTogglesFullscreen() {
    TogglePageFullscreen();
    return true;
}
