/*
 * Holds the credits in English and German and shows the text for the current language in a message
 * box.
 */
#include "screens/credits.h"

#include "app/main_loop.h"
#include "engine/display/display.h"

namespace {

// The roles name what really made each part of this game.
const char* const CreditsEnglish =
    "Welcome to Quillory!\n\nAnother Ostrevane\n... Shareware-game ...\n\n"
    "Coding:\tthe Quillory developers\n"
    "Graphics:\tmkdata, our picture painter\n\tFreeType with the DejaVu fonts\n\tlibjpeg-turbo\n"
    "Level:\tmkdata, our level painter\n\tthe Quillory developers\n"
    "Music:\tmkdata, our module composer\n\tlibxmp\n\tSDL2 audio\n"
    "\nF1 is your help-key ...\n";
// The text is Windows-1252, where FC is the u with two dots. The escape ends before the r, which
// is no hexadecimal digit.
const char* const CreditsGerman =
    "Willkommen bei Quillory!\n\nEin neues Ostrevane\n... Shareware-Spiel ...\n\n"
    "Programmierung:\tdie Quillory-Entwickler\n"
    "Grafik:\tmkdata, unser Bildermaler\n\tFreeType mit den DejaVu-Schriften\n\tlibjpeg-turbo\n"
    "Level:\tmkdata, unser Levelmaler\n\tdie Quillory-Entwickler\n"
    "Musik:\tmkdata, unser Modul-Komponist\n\tlibxmp\n\tSDL2-Audio\n"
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
