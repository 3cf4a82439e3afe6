/*
 * Holds the handler pointers through which screens pass control, with the activation and language
 * flags.
 */
#include "shared/app_state.h"

HandlerFunction ScreenHandler = nullptr;
HandlerFunction RestoreHandler = nullptr;
std::int32_t AppActive = 0;
std::uint8_t WasDeactivated = 0;
std::uint8_t EnglishTexts = 0;

void ResetAppState() {
    ScreenHandler = RestoreHandler = nullptr;
    AppActive = 0;
    WasDeactivated = 0;
    EnglishTexts = 0;
}
