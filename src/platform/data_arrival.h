// The data set in a browser arrives in two parts: first what the title
// needs, then the rest while the title is shown. An archive not there yet is
// waited for; on the desktop everything is there from the start.
#pragma once

// Waits for the data file of that name (e.g. "DATA.ONE") if it is still on
// its way: true once it has arrived, false when it is not coming.
bool WaitForDataFile(const char* name);
