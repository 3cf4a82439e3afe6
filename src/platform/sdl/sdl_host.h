// What the backend asks of the system around it that a desktop and a
// browser tab answer differently: sleeping, and taking memory at once.
#pragma once

#include <cstddef>
#include <cstdint>

// Sleeps at least that long. In a browser the tab is handed back to the
// browser meanwhile (a sleep that spins there freezes the page: no input
// and no sound reach it until the sleep ends).
void HostSleep(std::uint64_t nanoseconds);

// Asks for all pages of a block of new memory in one go: touched page by
// page, a large window's first picture costs a fault per page, tens of
// milliseconds on a busy or virtual machine. Where the system cannot,
// the pages come one by one as before.
void TakeMemoryAtOnce(void* start, std::size_t bytes);

// Full screen switched on or off by the system around the window itself:
// false where the backend does it (the desktop). A browser shows the whole
// page full screen; the page's window follows it as a window resized.
bool HostTogglesFullscreen();
