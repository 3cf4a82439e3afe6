#include "app/entry.h"

#include "app/main_loop.h"
#include "app/options.h"
#include "engine/display/display.h"
#include "engine/display/surfaces.h"

namespace {

// The first screen until the title screens exist: black, Escape quits.
void BlankScreenHandler() {
    if (!IsKeyDown(VK_ESCAPE)) return;
    while (IsKeyDown(VK_ESCAPE)) {
    }
    ScreenHandler = nullptr;
}

void SetUpFirstScreen() {
    ClearBackBuffer(0);
    PresentFrame();
    ScreenHandler = BlankScreenHandler;
    RestoreHandler = nullptr;
}

}  // namespace

bool StartUp(HINSTANCE instance, int showCommand) {
    MusicOff = 0;
    SoundEffectsOff = 0;
    SlowGraphics = 0;
    HighestLevel = 0;
    LoadOptions();
    if (!SetUpDisplay(instance, "Quillory - Shareware", 16, 640, 480, 640, 480, showCommand)) {
        PostQuitMessage(0);
        return false;
    }
    SlowGraphics = 0;  // the stored value is never applied
    return true;
}

void ShutDown() { ShutDownDisplay(); }

int WinMain(HINSTANCE instance, HINSTANCE, char*, int showCommand) {
    ChooseLanguage();
    if (StartUp(instance, showCommand)) SetUpFirstScreen();
    const int result = RunMessageLoop();
    ShutDown();
    return result;
}
