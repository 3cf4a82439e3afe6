// Where a picture reader finds its data, and where it puts the picture.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <vector>

#include "platform/ddraw.h"

// The data of one picture: a stream and the data's place in it (a loose file
// from offset 0, or an archive member). Readers never read past offset + size.
struct PictureSource {
    std::FILE* stream;
    std::uint32_t offset;
    std::uint32_t size;
};

// Zeroed memory from calloc, elements made without a value left as they are:
// a large buffer then comes as fresh pages, and only the bytes a reader
// writes take room (an indexed picture fills half its buffer).
template <class T>
struct ZeroedAllocator : UninitialisedAllocator<T> {
    template <class U>
    struct rebind {
        using other = ZeroedAllocator<U>;
    };
    ZeroedAllocator() = default;
    template <class U>
    ZeroedAllocator(const ZeroedAllocator<U>&) noexcept {}
    T* allocate(std::size_t count) {
        void* memory = std::calloc(count, sizeof(T));
        if (memory == nullptr) throw std::bad_alloc();
        return static_cast<T*>(memory);
    }
    void deallocate(T* memory, std::size_t) noexcept { std::free(memory); }
};

// A reader's result: width x height pixels, row after row, top row first,
// 2 bytes each, or one palette index byte each (in the first bytes) when
// indexed. Readers with a fixed buffer cut their picture to maxWidth x maxHeight.
struct PictureBuffer {
    std::vector<std::uint8_t, ZeroedAllocator<std::uint8_t>> pixels;
    std::uint8_t palette[768] = {};
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t maxWidth = 0;
    std::int32_t maxHeight = 0;
    bool indexed = false;
};

// Largest side of any picture the loaders accept: a picture with a longer
// side is refused, so that a damaged header may not ask for gigabytes.
constexpr std::int32_t MaxPictureSide = 8192;
// Most pixels of a picture in the engine's own format (8 M): its buffer, the
// packed data and the surface stay well under 64 MB together.
constexpr std::uint64_t MaxPicturePixels = 8ull * 1024 * 1024;

// Reads up to count bytes at position within the data; the rest of dest is zeroed.
// Returns how many bytes were read.
std::size_t ReadSourceAt(const PictureSource& source, std::uint64_t position, void* dest,
                         std::size_t count);
// Bytes of data from position to the end (0 past it).
std::uint64_t SourceBytesFrom(const PictureSource& source, std::uint64_t position);
// Sets the buffer's size (cut to its room) and clears its pixels; false if nothing is left.
bool SizePictureBuffer(PictureBuffer& picture, std::int64_t width, std::int64_t height);

std::uint16_t ReadLe16(const std::uint8_t* p);
std::uint32_t ReadLe32(const std::uint8_t* p);
