// A module of the player's own for the installed game: one square wave.
#pragma once

#include <string>

std::string SquareWaveModule();
