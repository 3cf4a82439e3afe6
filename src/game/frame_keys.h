// What the player did in one frame of play: the keys held as it began, one
// bit each, bit i for the i-th key of GameKeyList, as the journal keeps
// them. A frame reads its keys only from this value, so that a frame
// replayed from the journal sees exactly what the recorded one saw.
#pragma once

#include <cstdint>
#include <initializer_list>

// The keys the game polls in its frames, in the order of the bits.
constexpr int GameKeyCount = 16;
extern const int GameKeyList[GameKeyCount];

struct FrameKeys {
    std::uint16_t bits = 0;
};

// False for a key the game does not poll.
bool Held(FrameKeys keys, int virtualKey);
bool AnyHeld(FrameKeys keys, std::initializer_list<int> virtualKeys);
