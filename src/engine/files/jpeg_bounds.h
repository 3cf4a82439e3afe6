// What one JPEG picture may cost the loader: the bytes it reads, the
// decoder's memory and the decoder's work. Beyond them the decoder fails
// through its error manager, like any damaged file.
#pragma once

#include <cstdint>
#include <cstdio>

#include <jpeglib.h>

// Most pixels of a JPEG picture (a 24-megapixel photograph): its surface alone
// takes 48 MB and, on a slow machine, a good part of a second to fill.
constexpr std::uint64_t MaxJpegPixels = 24ull * 1000 * 1000;

// Reads size bytes of stream from its position and nothing after them, so
// that an archive member never runs on into the next member; resync is the
// library's own answer to a damaged restart marker.
void AttachMemberSource(j_decompress_ptr decoder, std::FILE* stream, std::uint32_t size,
                        boolean (*resync)(j_decompress_ptr, int));
// Caps the decoder's memory and the scans it reads; right after jpeg_create_decompress.
void BoundJpegWork(j_decompress_ptr decoder);
