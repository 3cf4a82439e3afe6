// Keys and gamepad buttons as the game sees them.
#include <gtest/gtest.h>

#include "platform/sdl/sdl_gamepad.h"
#include "platform/sdl/sdl_keys.h"
#include "platform/win_types.h"

namespace {

// Checks how SDL key codes and controller buttons become Windows virtual-key numbers, and how a
// stick axis becomes -1, 0 or 1. One test walks the key table below; the others keep their cases
// beside their checks. Functions are called directly with plain values, the stick's previous
// direction included, so no window or event queue takes part.
struct KeyCase {
    SDL_Keycode key;
    int virtualKey;
};

// Several SDL keys share one code: both Shift keys give 0x10, minus and Insert both give 0x2D. A
// code therefore can't be traced back to one SDL key.
const KeyCase KeyCases[] = {
    {SDLK_a, 'A'},
    {SDLK_p, 'P'},
    {SDLK_z, 'Z'},
    {SDLK_0, '0'},
    {SDLK_9, '9'},
    {SDLK_F1, 0x70},
    {SDLK_F8, 0x77},
    {SDLK_F12, 0x7B},
    {SDLK_LEFT, 0x25},
    {SDLK_UP, 0x26},
    {SDLK_RIGHT, 0x27},
    {SDLK_DOWN, 0x28},
    {SDLK_RETURN, 0x0D},
    {SDLK_KP_ENTER, 0x0D},
    {SDLK_ESCAPE, 0x1B},
    {SDLK_SPACE, 0x20},
    {SDLK_TAB, 0x09},
    {SDLK_BACKSPACE, 0x08},
    {SDLK_PAUSE, 0x13},
    {SDLK_LSHIFT, 0x10},
    {SDLK_RSHIFT, 0x10},
    {SDLK_LCTRL, 0x11},
    {SDLK_RCTRL, 0x11},
    {SDLK_LALT, 0x12},
    {SDLK_HOME, 0x24},
    {SDLK_END, 0x23},
    {SDLK_PAGEUP, 0x21},
    {SDLK_PAGEDOWN, 0x22},
    {SDLK_DELETE, 0x2E},
    {SDLK_KP_PLUS, 0x6B},
    {SDLK_KP_MINUS, 0x6D},
    {SDLK_KP_0, 0x60},
    {SDLK_KP_5, 0x65},
    {SDLK_KP_9, 0x69},
    {SDLK_PLUS, 0x2B},
    {SDLK_EQUALS, 0x2B},
    {SDLK_MINUS, 0x2D},
    {SDLK_INSERT, 0x2D},
    // Keys the game never sees.
    {SDLK_CAPSLOCK, 0},
    {SDLK_F13, 0},
    {SDLK_PRINTSCREEN, 0},
    {SDLK_LGUI, 0},
    {SDLK_UNKNOWN, 0},
    {SDLK_COMMA, 0},
};

TEST(KeyMap, GivesTheWindowsCodes) {
    for (const KeyCase& c : KeyCases) {
        EXPECT_EQ(VirtualKeyFromSdl(c.key), c.virtualKey) << SDL_GetKeyName(c.key);
    }
}

TEST(KeyMap, AltEnterIsTheFullscreenToggle) {
    EXPECT_TRUE(IsFullscreenToggle(SDLK_RETURN, KMOD_LALT));
    // Num Lock sets its own bit in the modifier mask, so comparing the whole mask with one Alt key
    // would fail here.
    EXPECT_TRUE(IsFullscreenToggle(SDLK_KP_ENTER, KMOD_RALT | KMOD_NUM));
    EXPECT_FALSE(IsFullscreenToggle(SDLK_RETURN, KMOD_NONE));
    EXPECT_FALSE(IsFullscreenToggle(SDLK_RETURN, KMOD_LCTRL | KMOD_NUM));
    EXPECT_FALSE(IsFullscreenToggle(SDLK_SPACE, KMOD_LALT));
}

TEST(GamepadMap, ButtonsPlayAsKeys) {
    const std::pair<Uint8, int> cases[] = {
        {SDL_CONTROLLER_BUTTON_DPAD_UP, VK_UP},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, VK_DOWN},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, VK_LEFT},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, VK_RIGHT},
        {SDL_CONTROLLER_BUTTON_A, VK_RETURN},
        {SDL_CONTROLLER_BUTTON_B, VK_ESCAPE},
        {SDL_CONTROLLER_BUTTON_START, 'P'},
        {SDL_CONTROLLER_BUTTON_X, 0},
        {SDL_CONTROLLER_BUTTON_BACK, 0},
    };
    // A Uint8 would be streamed as a character, hence the int.
    for (const auto& [button, key] : cases)
        EXPECT_EQ(VirtualKeyFromButton(button), key) << int(button);
}

TEST(GamepadMap, StickHasHysteresis) {
    struct StickCase {
        int value;
        int previous;
        int expected;
    };
    // From rest 12000 is too little and 20000 engages; once engaged, 12000 still holds and 9000
    // lets go. After 1, -12000 only releases, while -20000 goes straight to -1.
    const StickCase cases[] = {
        {0, 0, 0},      {12000, 0, 0},    {20000, 0, 1}, {-20000, 0, -1},
        {12000, 1, 1},  {-12000, -1, -1}, {9000, 1, 0},  {-9000, -1, 0},
        {-12000, 1, 0}, {-20000, 1, -1},  {32767, 1, 1}, {-32768, 0, -1},
    };
    for (const StickCase& c : cases) {
        EXPECT_EQ(StickDirection(c.value, c.previous), c.expected)
            << c.value << " after " << c.previous;
    }
}

}  // namespace
