// What each screen of the game must show, and F11 pressed until it does.
#pragma once

#include <functional>
#include <string>

#include "screen_dump.h"
#include "x_session.h"

// What is wrong with a screen; empty when it shows what it should.
using ScreenCheck = std::function<std::string(const Screen&)>;

// The whole screen is the picture.
ScreenCheck Shows(const Screen& picture, const char* name);
// Play: the blue frame, the status strip cut from info, and at least
// minTrail pixels of a line drawn down from the player's start.
ScreenCheck ShowsPlay(const Screen& info, int minTrail = 0);

// The game's pictures, decoded once, before any workspace of a test exists
// (the decoding makes a workspace of its own); error is empty when they loaded.
const ReferencePictures& Pictures(std::string* error);

// Presses F11 until the next screendump in directory passes the check;
// dumps counts the dumps written so far. Empty, or the last problem seen.
std::string ScreenShows(const GameProcess& game, const std::string& directory, int* dumps,
                        const ScreenCheck& check);
