/*
 * Steps one shared 32-bit state per draw, so equal seeds give equal sequences.
 */
#include "platform/win_api.h"

namespace {
unsigned int state = 1;
}

void SeedRandom(unsigned int seed) { state = seed; }

unsigned int RandomState() { return state; }

int Random15() {
    state = state * 214013u + 2531011u;
    return static_cast<int>((state >> 16) & 0x7FFF);
}
