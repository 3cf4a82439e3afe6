/*
 * Runs the title, the three menu items and the start picture as a chain of handlers: a key draws
 * the next picture and puts the next handler in ScreenHandler. SetUpTitleScreen has to come first,
 * as it fills TitlePictures, from which the handlers draw. The pictures stay loaded until a game
 * starts or the player quits, and each step waits for its key's release so that one press moves
 * one step.
 */
#include "screens/title_screen.h"

#include "audio/sound_effects.h"
#include "engine/display/display.h"
#include "engine/display/picture.h"
#include "engine/display/surfaces.h"
#include "game/game_frame.h"
#include "screens/logo_screen.h"
#include "shared/app_state.h"
#include "shared/options_state.h"

Picture* TitlePictures[TitlePictureCount] = {};

namespace {

// Both tables follow the order of TitlePictureIndex, which indexes them, so a new picture needs an
// entry at the same position in each. The title uses one file for both languages.
const char* const GermanNames[TitlePictureCount] = {"TITEL.PIX", "MENU1.PIX", "MENU2.PIX",
                                                    "MENU3.PIX", "START1.PIX"};
const char* const EnglishNames[TitlePictureCount] = {"TITEL.PIX", "EMENU1.PIX", "EMENU2.PIX",
                                                     "EMENU3.PIX", "ESTART1.PIX"};

void LoadTitlePicture(int index) {
    // Overwrites the slot without freeing what it held, so the slot must be empty or already
    // freed.
    TitlePictures[index] = new Picture(TitlePictureName(index), 0, 0, ScreenWidth, ScreenHeight);
}

// Leaving the menus for good: ESC on an item, or the last item chosen.
void Quit() {
    PlayClickSound();
    FreeTitlePictures();
    ScreenHandler = nullptr;
    WaitForKeysReleased({VK_ESCAPE});
}

// Moving through the menu: the click, the key's release, the next item.
void MoveTo(int key, int picture, HandlerFunction handler) {
    PlayClickSound();
    WaitForKeysReleased({key});
    DrawTitlePicture(picture);
    ScreenHandler = handler;
}

}  // namespace

const char* TitlePictureName(int index) {
    return (EnglishTexts ? EnglishNames : GermanNames)[index];
}

void LoadTitlePictures() {
    for (int i = 0; i < TitlePictureCount; ++i) LoadTitlePicture(i);
}

void ResetTitlePictures() {
    for (Picture*& picture : TitlePictures) picture = nullptr;
}

void FreeTitlePictures() {
    for (Picture*& picture : TitlePictures) {
        delete picture;
        picture = nullptr;
    }
}

void DrawTitlePicture(int index) {
    if (TitlePictures[index]) TitlePictures[index]->Draw(BackBuffer, 0, 0);
    PresentFrame();
}

void SetUpTitleScreen(void (*onceShown)()) {
    ClearBackBuffer(0);
    PresentFrame();
    LoadTitlePicture(TitlePicture);
    DrawTitlePicture(TitlePicture);
    // A flip is seen at once: the title shows while the menu pictures load.
    UpdateWindow(AppWindow);
    if (onceShown) onceShown();
    MusicOff = 0;
    // Relies on the enum's order: 1 to 4 are the menu pictures and the start picture, while 0, the
    // title, is loaded above.
    for (int i = MenuPicture1; i <= StartPicture; ++i) LoadTitlePicture(i);
    MakersLogoShown = 0;
    // Installed only now, when the pictures its keys lead to have been loaded.
    ScreenHandler = TitleHandler;
    RestoreHandler = TitleRestoreHandler;
}

// F1 here is served by the hot key, which shows the help and then the credits.
void TitleHandler() {
    if (AnyKeyDown({VK_RETURN, VK_SPACE, VK_ESCAPE})) {
        PlayClickSound();
        DrawTitlePicture(MenuPicture1);
        ScreenHandler = MenuHandler1;
        WaitForKeysReleased({VK_RETURN, VK_SPACE, VK_ESCAPE});
    }
}

void MenuHandler1() {
    if (IsKeyDown(VK_ESCAPE)) {
        Quit();
    } else if (AnyKeyDown({VK_RETURN, VK_SPACE})) {
        PlayClickSound();
        DrawTitlePicture(StartPicture);
        ScreenHandler = StartHandler;
        WaitForKeysReleased({VK_RETURN, VK_SPACE});
    } else if (IsKeyDown(VK_DOWN)) {
        MoveTo(VK_DOWN, MenuPicture2, MenuHandler2);
    }
}

void MenuHandler2() {
    if (IsKeyDown(VK_ESCAPE)) {
        Quit();
    } else if (AnyKeyDown({VK_RETURN, VK_SPACE})) {
        // LogoHandler listens for the same keys, so a Return still held down would skip the first
        // logo.
        WaitForKeysReleased({VK_ESCAPE, VK_RETURN, VK_SPACE});
        PlayClickSound();
        ClearBackBuffer(0);
        PresentFrame();
        // With 0 here, the next key in LogoHandler brings the second logo; with 1 it would go
        // straight back to the menu.
        MakersLogoShown = 0;
        ShowLogo(0);
        ScreenHandler = LogoHandler;
    } else if (IsKeyDown(VK_UP)) {
        MoveTo(VK_UP, MenuPicture1, MenuHandler1);
    } else if (IsKeyDown(VK_DOWN)) {
        MoveTo(VK_DOWN, MenuPicture3, MenuHandler3);
    }
}

void MenuHandler3() {
    // The last item is the way out, so Return and Space quit here just as Escape does.
    if (AnyKeyDown({VK_ESCAPE, VK_RETURN, VK_SPACE})) {
        Quit();
    } else if (IsKeyDown(VK_UP)) {
        MoveTo(VK_UP, MenuPicture2, MenuHandler2);
    }
}

void StartHandler() {
    if (IsKeyDown(VK_ESCAPE)) {
        // Back to item 1, and the player sees it: the start picture left on
        // screen would make the next Return seem ignored.
        PlayClickSound();
        DrawTitlePicture(MenuPicture1);
        ScreenHandler = MenuHandler1;
        WaitForKeysReleased({VK_ESCAPE});
    } else if (AnyKeyDown({VK_RETURN, VK_SPACE})) {
        PlayClickSound();
        // The menu pictures are not kept during a game; SetUpTitleScreen loads them again
        // afterwards.
        FreeTitlePictures();
        // Cleared before the game starts, so that a handler set by StartNewGame is not wiped out.
        ScreenHandler = nullptr;
        StartNewGame();
        WaitForKeysReleased({VK_RETURN, VK_SPACE});
    }
}

void TitleRestoreHandler() {
    // Freed first because loading overwrites the slots. The file names are looked up anew, so the
    // pictures come back in the language now set.
    FreeTitlePictures();
    LoadTitlePictures();
    if (LogoSurface) LogoSurface->Restore();
    DrawTitlePicture(MenuPicture2);
}
