/*
 * On the desktop nothing is on its way, so it never waits.
 */
#include "platform/data_arrival.h"

bool WaitForDataFile(const char*) { return false; }
