// The picture formats LoadPicture reads, one reader each. A reader takes the
// data from a PictureSource and fills a PictureBuffer whose maxWidth and
// maxHeight give the room; false means the data are no picture it can show.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/files/picture_source.h"

// PIX, with header (its own size) or headerless (the room's size).
bool ReadPixPicture(const PictureSource& source, PictureBuffer& picture);
// Uncompressed 8 and 16-bit Windows bitmaps, rows bottom-up; delivers display pixels.
bool ReadBmpPicture(const PictureSource& source, PictureBuffer& picture);
// Run-length coded 8-bit single-plane PCX; delivers indices and the trailing palette.
bool ReadPcxPicture(const PictureSource& source, PictureBuffer& picture);
// Uncompressed 24-bit Targa; delivers indices into a palette it builds.
bool ReadTgaPicture(const PictureSource& source, PictureBuffer& picture);
// Degas low resolution, 320 x 200 in 16 colours; delivers indices.
bool ReadPi1Picture(const PictureSource& source, PictureBuffer& picture);
// A raw image of the display, the room's size, then a palette; delivers display pixels.
bool ReadPicPicture(const PictureSource& source, PictureBuffer& picture);

// Decodes PIX run-length groups into at most outSize indices; returns how many were made.
std::size_t DecodePixRuns(const std::uint8_t* in, std::size_t inSize, std::uint8_t* out,
                          std::size_t outSize);
