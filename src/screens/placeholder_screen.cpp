#include "screens/placeholder_screen.h"

#include "app/main_loop.h"
#include "engine/display/display.h"
#include "engine/display/picture.h"
#include "engine/display/surfaces.h"
#include "game/game_frame.h"

namespace {

// A hint made of boxes: a white bar ("Return") and a small red one below
// ("Escape"), centred on black.
void DrawPlaceholder() {
    ClearBackBuffer(0);
    const std::int32_t cx = ScreenWidth / 2, cy = ScreenHeight / 2;
    const std::uint32_t red = GreenBits == 6 ? 0xF800 : 0x7C00;
    FillBox(BackBuffer, cx - 120, cy - 30, cx + 120, cy - 10, 0xFFFF);
    FillBox(BackBuffer, cx - 40, cy + 20, cx + 40, cy + 30, red);
    PresentFrame();
}

void PlaceholderHandler() {
    if (IsKeyDown(VK_RETURN)) {
        WaitForKeysReleased({VK_RETURN});
        StartNewGame();
    } else if (IsKeyDown(VK_ESCAPE)) {
        WaitForKeysReleased({VK_ESCAPE});
        ScreenHandler = nullptr;
    }
}

}  // namespace

void SetUpPlaceholderScreen() {
    DrawPlaceholder();
    RestoreHandler = DrawPlaceholder;
    ScreenHandler = PlaceholderHandler;
}

// Any of Escape, Return or Space leaves the game-over picture.
void GameOverHandler() {
    if (!IsKeyDown(VK_ESCAPE) && !IsKeyDown(VK_RETURN) && !IsKeyDown(VK_SPACE)) return;
    WaitForKeysReleased({VK_ESCAPE, VK_RETURN, VK_SPACE});
    delete GameOverPicture;
    GameOverPicture = nullptr;
    SetUpPlaceholderScreen();
}
