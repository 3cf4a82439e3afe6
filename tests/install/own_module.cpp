/*
 * Provides the audio fixtures' tiny module as a string of bytes.
 */
#include "own_module.h"

#include "audio/audio_fixtures.h"

std::string SquareWaveModule() { return AsString(TinyModule("own")); }
