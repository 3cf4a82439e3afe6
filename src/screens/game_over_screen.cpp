/*
 * Puts up the picture at the end of a game and leads the player back to the title. ShowGameOver
 * stores the numbers in GameOverNumbers, from which the drawing functions read, so the restore
 * handler can repaint without arguments. GameOverPicture owns the picture from then until
 * GameOverHandler or AbandonGame deletes it. Each repaint puts picture, numbers and notice on the
 * back buffer before a single present.
 */
#include "screens/game_over_screen.h"

#include <cstdio>
#include <cstring>

#include "audio/music.h"
#include "audio/sound_effects.h"
#include "engine/display/bitmap_font.h"
#include "engine/display/display.h"
#include "engine/display/picture.h"
#include "engine/display/surfaces.h"
#include "engine/display/text_font.h"
#include "game/game_frame.h"
#include "screens/game_over_layout.h"
#include "screens/title_screen.h"
#include "shared/app_state.h"

Picture* GameOverPicture = nullptr;
FinalNumbers GameOverNumbers;

void ResetGameOver() {
    GameOverPicture = nullptr;
    GameOverNumbers = FinalNumbers{};
}

std::string GameOverRankText() {
    const int place = GameOverNumbers.place;
    if (place < 0) return "";
    if (place == 0) return EnglishTexts ? "New best game!" : "Neuer Rekord!";
    // Places count from 0, so place 1 reads "Place 2"; place 0 has its own words above.
    const std::string rank = std::to_string(place + 1);
    return EnglishTexts ? "Place " + rank + " among the ten best games"
                        : "Platz " + rank + " der zehn besten Spiele";
}

const char* GameOverPictureName() { return EnglishTexts ? "EGAMEOVER.PIX" : "GAMEOVER.PIX"; }

const char* GameOverNoticeText() {
    if (GameOverNumbers.saved) return "";
    return EnglishTexts ? "This game could not be saved."
                        : "Dieses Spiel konnte nicht gespeichert werden.";
}

namespace {

// Our own lines on the picture, in the text font as the picture's own words.
void DrawGameOverLine(IDirectDrawSurface* target, std::int32_t top, const std::string& text) {
    // A saved game has no notice and an unranked one no rank line; returning here spares them
    // loading the font.
    if (text.empty()) return;
    TextFont font;
    LoadTextFont(&font);
    DrawTextLine(font, TextFaceLines, target, GameOverColumns[1], top, text, TextAlign::Centre);
    ReleaseTextFont(&font);
}

void ShowGameOverPicture() {
    if (!GameOverPicture) return;
    GameOverPicture->Draw(BackBuffer, 0, 0);
    DrawGameOverNumbers(BackBuffer);
    DrawGameOverNotice(BackBuffer);
    PresentFrame();
}

}  // namespace

void DrawGameOverNotice(IDirectDrawSurface* target) {
    DrawGameOverLine(target, GameOverNoticeTop, GameOverNoticeText());
}

void DrawGameOverNumbers(IDirectDrawSurface* target) {
    BitmapFont font("FNTS.PIX", 0, 32, 11, 14);
    font.advance = font.cellWidth * GameOverDigitScale;
    font.charHeight = font.cellHeight * GameOverDigitScale;
    // As the strip writes them: six digits for points, three for the level.
    char texts[GameOverColumnCount][16];
    // The precision pads with zeros: 42 becomes 000042, level 7 becomes 007. An int needs at most
    // eleven characters, so 16 bytes hold it.
    std::snprintf(texts[0], sizeof texts[0], "%6.6d", static_cast<int>(GameOverNumbers.score));
    std::snprintf(texts[1], sizeof texts[1], "%3.3d", static_cast<int>(GameOverNumbers.level));
    std::snprintf(texts[2], sizeof texts[2], "%6.6d", static_cast<int>(GameOverNumbers.best));
    for (int i = 0; i < GameOverColumnCount; ++i) {
        // Six digits at an advance of 22 are 132 wide, so the score centred on 160 starts at 94.
        // The real length is measured because the precision is only a minimum: a seventh digit
        // widens the number and it stays centred.
        const auto width = static_cast<std::int32_t>(std::strlen(texts[i])) * font.advance;
        font.DrawString(target, GameOverColumns[i] - width / 2, GameOverNumberTop, texts[i]);
    }
    DrawGameOverLine(target, GameOverRankTop, GameOverRankText());
}

void ShowGameOver(const FinalNumbers& numbers) {
    GameOverNumbers = numbers;
    PlayTitleMusic();
    // Frees a picture left from an earlier call before the pointer is overwritten; deleting null
    // does nothing.
    delete GameOverPicture;
    GameOverPicture = new Picture(GameOverPictureName(), 0, 0, ScreenWidth, ScreenHeight);
    PlayDeadSound();
    ShowGameOverPicture();
    ScreenHandler = GameOverHandler;
    RestoreHandler = GameOverRestoreHandler;
    WaitForKeysReleased({VK_ESCAPE});  // the Escape that ended the game must not also leave here
}

void GameOverHandler() {
    if (!AnyKeyDown({VK_ESCAPE, VK_RETURN, VK_SPACE})) return;
    ClearBackBuffer(0);
    PresentFrame();
    delete GameOverPicture;
    GameOverPicture = nullptr;
    SetUpTitleScreen();
    // The title handler answers these same keys, so without this wait one press would go on into
    // the menu.
    WaitForKeysReleased({VK_ESCAPE, VK_RETURN, VK_SPACE});
}

void GameOverRestoreHandler() { ShowGameOverPicture(); }

// Sets neither handler itself: what comes next is for the caller to install.
void AbandonGame() {
    if (GameInProgress) ReleaseGame();
    delete GameOverPicture;
    GameOverPicture = nullptr;
}
