#include "platform/sdl/sdl_keys.h"

#include "platform/win_types.h"

namespace {

struct KeyPair {
    SDL_Keycode key;
    int virtualKey;
};

// Keys that are neither letters, digits nor function keys.
constexpr KeyPair NamedKeys[] = {
    {SDLK_RETURN, VK_RETURN},
    {SDLK_KP_ENTER, VK_RETURN},
    {SDLK_ESCAPE, VK_ESCAPE},
    {SDLK_SPACE, VK_SPACE},
    {SDLK_TAB, VK_TAB},
    {SDLK_BACKSPACE, VK_BACK},
    {SDLK_PAUSE, VK_PAUSE},
    {SDLK_LSHIFT, VK_SHIFT},
    {SDLK_RSHIFT, VK_SHIFT},
    {SDLK_LCTRL, VK_CONTROL},
    {SDLK_RCTRL, VK_CONTROL},
    {SDLK_LALT, VK_MENU},
    {SDLK_RALT, VK_MENU},
    {SDLK_LEFT, VK_LEFT},
    {SDLK_UP, VK_UP},
    {SDLK_RIGHT, VK_RIGHT},
    {SDLK_DOWN, VK_DOWN},
    {SDLK_HOME, VK_HOME},
    {SDLK_END, VK_END},
    {SDLK_PAGEUP, VK_PRIOR},
    {SDLK_PAGEDOWN, VK_NEXT},
    {SDLK_DELETE, VK_DELETE},
    {SDLK_KP_PLUS, VK_ADD},
    {SDLK_KP_MINUS, VK_SUBTRACT},
    {SDLK_KP_MULTIPLY, VK_MULTIPLY},
    {SDLK_KP_DIVIDE, VK_DIVIDE},
    {SDLK_KP_PERIOD, VK_DECIMAL},
    // The game zooms on 0x2B and 0x2D as well as on the keypad's keys, so
    // the main keyboard's plus (or '=') and minus, and Insert, give those.
    {SDLK_PLUS, VK_EXECUTE},
    {SDLK_EQUALS, VK_EXECUTE},
    {SDLK_MINUS, VK_INSERT},
    {SDLK_INSERT, VK_INSERT},
};

// Keypad digits are not contiguous in SDL's numbering.
constexpr SDL_Keycode KeypadDigits[] = {SDLK_KP_0, SDLK_KP_1, SDLK_KP_2, SDLK_KP_3, SDLK_KP_4,
                                        SDLK_KP_5, SDLK_KP_6, SDLK_KP_7, SDLK_KP_8, SDLK_KP_9};

}  // namespace

int VirtualKeyFromSdl(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) return 'A' + (key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9) return '0' + (key - SDLK_0);
    if (key >= SDLK_F1 && key <= SDLK_F12) return VK_F1 + (key - SDLK_F1);
    for (int digit = 0; digit < 10; ++digit) {
        if (KeypadDigits[digit] == key) return VK_NUMPAD0 + digit;
    }
    for (const KeyPair& pair : NamedKeys) {
        if (pair.key == key) return pair.virtualKey;
    }
    return 0;
}

bool IsFullscreenToggle(SDL_Keycode key, Uint16 modifiers) {
    return (key == SDLK_RETURN || key == SDLK_KP_ENTER) && (modifiers & KMOD_ALT) != 0;
}
