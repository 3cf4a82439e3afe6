// What one JPEG picture may cost the loader: the bytes it reads, the
// decoder's memory and the decoder's work. Beyond them the decoder fails
// through its error manager, like any damaged file.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

// Before the library's header, which defines TRUE and FALSE as macros.
#include "engine/files/picture_source.h"

#include <jpeglib.h>

// What a load allows. A progressive picture is held whole as coefficients
// (two bytes for each sample, whatever the scale it is decoded at), and its
// scans each go over the blocks of their components.
struct JpegLimits {
    std::uint64_t pixels;      // most pixels (width times height)
    long memory;               // the decoder's memory, in bytes
    std::uint64_t scanBlocks;  // blocks all scans together may visit,
    unsigned scanPasses;       // or this many times the picture's blocks when that is more
    bool dataForEveryBlock;    // the data must hold at least half a bit for every block
};

// Most pixels of a JPEG picture loaded at its own size (a 24-megapixel
// photograph): its surface alone takes 48 MB and, on a slow machine, a
// good part of a second to fill.
constexpr std::uint64_t MaxJpegPixels = 24ull * 1000 * 1000;
// A picture loaded at its own size.
extern const JpegLimits PictureLimits;
// A picture decoded at a reduced scale to cover a surface: any photograph up
// to 8192 x 8192, progressive ones too. A file too short to hold a picture
// of the size it claims is refused before the decoder takes any memory.
extern const JpegLimits CoverLimits;

// Reads size bytes of stream from its position and nothing after them, so
// that an archive member never runs on into the next member; resync is the
// library's own answer to a damaged restart marker.
void AttachMemberSource(j_decompress_ptr decoder, std::FILE* stream, std::uint32_t size,
                        boolean (*resync)(j_decompress_ptr, int));
// Caps the decoder's memory and the scans it reads; right after jpeg_create_decompress.
void BoundJpegWork(j_decompress_ptr decoder, const JpegLimits& limits);
// After jpeg_read_header: why the picture is not decoded, in words, or empty
// when it may be. dataBytes: how long its data are.
std::string JpegHeaderRefusal(j_decompress_ptr decoder, std::uint32_t dataBytes);
// After the decoder failed: why, in words.
std::string JpegFailureReason(j_decompress_ptr decoder);
