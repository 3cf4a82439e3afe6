/*
 * Finds a virtual key's index in GameKeyList and tests that bit.
 */
#include "game/frame_keys.h"

#include "platform/win_types.h"

// Reordering would change what recorded bits mean: 0x0011 is VK_LEFT (bit 0) with VK_ESCAPE (bit
// 4).
const int GameKeyList[GameKeyCount] = {
    VK_LEFT,   VK_RIGHT, VK_UP,  VK_DOWN,    VK_ESCAPE,  0x50 /* P */, VK_PAUSE,  VK_F1,
    VK_RETURN, VK_SPACE, VK_ADD, VK_EXECUTE, VK_LBUTTON, VK_SUBTRACT,  VK_INSERT, VK_RBUTTON};

bool Held(FrameKeys keys, int virtualKey) {
    for (int i = 0; i < GameKeyCount; ++i)
        if (GameKeyList[i] == virtualKey) return (keys.bits >> i) & 1u;
    return false;
}

bool AnyHeld(FrameKeys keys, std::initializer_list<int> virtualKeys) {
    for (int key : virtualKeys)
        if (Held(keys, key)) return true;
    return false;
}
