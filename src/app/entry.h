// The process's entry and the order in which the program starts and stops.
#pragma once

#include "platform/win_api.h"

int WinMain(HINSTANCE instance, HINSTANCE previous, char* commandLine, int showCommand);
// The options and the display, and the sound unless withSound is false:
// then StartSound follows once the first picture is shown.
bool StartUp(HINSTANCE instance, int showCommand, bool withSound = true);
void StartSound();
void ShutDown();
