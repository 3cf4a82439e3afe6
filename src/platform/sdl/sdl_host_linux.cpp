/*
 * Linux versions of the host calls, holding no state of their own.
 */
#include "platform/sdl/sdl_host.h"

#include <sys/mman.h>
#include <unistd.h>

#include <chrono>
#include <thread>

void HostSleep(std::uint64_t nanoseconds) {
    std::this_thread::sleep_for(std::chrono::nanoseconds(nanoseconds));
}

void TakeMemoryAtOnce(void* start, std::size_t bytes) {
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    // Rounded down because madvise rejects an address off a page boundary; the length may stay
    // uneven, since the kernel rounds it up.
    const auto from = reinterpret_cast<std::uintptr_t>(start) / page * page;
    const auto end = reinterpret_cast<std::uintptr_t>(start) + bytes;
#ifdef MADV_POPULATE_WRITE
    madvise(reinterpret_cast<void*>(from), end - from, MADV_POPULATE_WRITE);
#endif
}

bool HostTogglesFullscreen() { return false; }
