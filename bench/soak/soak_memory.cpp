#include "soak_memory.h"

#include <cstdio>
#include <cstring>

#if defined(__SANITIZE_ADDRESS__)
#define SOAK_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SOAK_ADDRESS_SANITIZER 1
#endif
#endif

#if defined(SOAK_ADDRESS_SANITIZER) && __has_include(<sanitizer/allocator_interface.h>)
#include <sanitizer/allocator_interface.h>
#elif defined(SOAK_ADDRESS_SANITIZER)
// GCC's run-time library has the function but ships no header for it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace {

// One "Name:   1234 kB" line of /proc/self/status.
long StatusKb(const char* name) {
    std::FILE* file = std::fopen("/proc/self/status", "r");
    if (!file) return 0;
    char line[256];
    long value = 0;
    const std::size_t length = std::strlen(name);
    while (std::fgets(line, sizeof line, file)) {
        if (std::strncmp(line, name, length) == 0 && line[length] == ':') {
            std::sscanf(line + length + 1, "%ld", &value);
            break;
        }
    }
    std::fclose(file);
    return value;
}

// Under AddressSanitizer the heap is its allocator's: freed blocks waiting in
// its quarantine do not count, so the figure is the program's own. Without
// it, malloc's count of its heap and of the blocks it mapped by themselves
// (large ones, until freeing one raises its threshold for mapping).
std::size_t HeapInUse() {
#ifdef SOAK_ADDRESS_SANITIZER
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
#endif
}

}  // namespace

MemoryFigures ReadMemory() {
    MemoryFigures figures;
    figures.residentKb = StatusKb("VmRSS");
    figures.peakResidentKb = StatusKb("VmHWM");
    figures.heapBytes = HeapInUse();
    return figures;
}

const char* HeapSource() {
#ifdef SOAK_ADDRESS_SANITIZER
    return "AddressSanitizer allocator";
#else
    return "malloc (mallinfo2)";
#endif
}
