// The process's memory as the soak reports it after each level.
#pragma once

#include <cstddef>

struct MemoryFigures {
    long residentKb = 0;        // VmRSS
    long peakResidentKb = 0;    // VmHWM
    std::size_t heapBytes = 0;  // allocated and not yet freed
};

MemoryFigures ReadMemory();
// The allocator the heap figure comes from.
const char* HeapSource();
