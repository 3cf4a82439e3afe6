// Writes PIX files: an 11-byte header, the length of the picture data, the
// data (run-length packed where that is smaller) and the 6-bit palette.
#pragma once

#include <cstdint>
#include <vector>

#include "palette_quantise.h"

// Run-length packing as the game decodes it: a control byte 128 + n repeats
// the next byte n times (n up to 127); 0 + n copies n literal bytes.
std::vector<std::uint8_t> PackRuns(const std::vector<std::uint8_t>& indices);

// The whole file. The data are stored unpacked when packing would not make
// them smaller: the reader takes a length of exactly width x height as
// unpacked data, so packed data of that length are never written.
// Throws std::invalid_argument for a size the format cannot hold (width or
// height outside 1 to 32767, or indices not width x height).
std::vector<std::uint8_t> EncodePix(const IndexedPicture& picture);
