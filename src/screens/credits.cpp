#include "screens/credits.h"

#include "engine/display/display.h"
#include "shared/app_state.h"

namespace {

// The roles name who and what really made each part of this game, as a
// player knows them: the team, the libraries, and the player's own pictures.
const char* const CreditsEnglish =
    "Welcome to Quillory!\n\nAnother Ostrevane\n... Shareware-game ...\n\n"
    "Coding:\tthe Quillory developers\n"
    "Graphics:\tthe Quillory developers\n\tthe DejaVu fonts\n\tlibjpeg-turbo\n"
    "Level:\tthe Quillory developers\n\tyour own pictures\n"
    "Music:\tthe Quillory developers\n\tlibxmp\n\tSDL2 audio\n"
    "\nF1 is your help-key ...\n";
const char* const CreditsGerman =
    "Willkommen bei Quillory!\n\nEin neues Ostrevane\n... Shareware-Spiel ...\n\n"
    "Programmierung:\tdie Quillory-Entwickler\n"
    "Grafik:\tdie Quillory-Entwickler\n\tdie DejaVu-Schriften\n\tlibjpeg-turbo\n"
    "Level:\tdie Quillory-Entwickler\n\tIhre eigenen Bilder\n"
    "Musik:\tdie Quillory-Entwickler\n\tlibxmp\n\tSDL2-Audio\n"
    "\nF1 f\xFCr Hilfe im Spiel ...\n";

}  // namespace

// Points to a constant text that the caller must not free.
const char* CreditsText() { return EnglishTexts ? CreditsEnglish : CreditsGerman; }

void ShowCredits() {
    // Makes the surface GDI draws on the visible one; otherwise the message box could open unseen
    // behind a flipped page. MessageBoxA returns once the box is closed.
    if (DirectDrawObject) DirectDrawObject->FlipToGDISurface();
    MessageBoxA(AppWindow, CreditsText(), "Quillory", MB_ICONQUESTION);
}
