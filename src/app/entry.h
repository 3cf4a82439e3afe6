// The process's entry and the order in which the program starts and stops.
#pragma once

#include "platform/win_api.h"

int WinMain(HINSTANCE instance, HINSTANCE previous, char* commandLine, int showCommand);
bool StartUp(HINSTANCE instance, int showCommand);
void ShutDown();
