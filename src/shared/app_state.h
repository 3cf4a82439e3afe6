// What the main loop and every screen share: the current screen's handlers,
// the application's activation and the language of the texts.
#pragma once

#include <cstdint>

using HandlerFunction = void (*)();

extern HandlerFunction ScreenHandler;   // the current screen's step, or null to quit
extern HandlerFunction RestoreHandler;  // rebuilds the screen's surfaces after a switch
extern std::int32_t AppActive;          // non-zero while the application is active
extern std::uint8_t WasDeactivated;     // set at the first deactivation with a screen up
extern std::uint8_t EnglishTexts;       // 1: English texts and pictures, 0: German

// Back to a fresh program's state: no screen, inactive, German.
void ResetAppState();
