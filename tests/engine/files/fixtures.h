// Small picture and archive files written by the tests themselves.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

using Bytes = std::string;

// 256 palette entries (6-bit components); entry i is (i % 64, (i * 7) % 64, (i * 13) % 64)
// unless set otherwise.
std::vector<std::uint8_t> TestPalette();

// PIX with header; 'stored' writes the indices as they are, otherwise as
// run-length groups (literal groups of up to 127 bytes).
Bytes PixFile(int width, int height, const std::vector<std::uint8_t>& indices,
              const std::vector<std::uint8_t>& palette, bool stored);
// PIX with header and the packed block given as is, with its length field.
Bytes PixFileWithPacked(int width, int height, const Bytes& packed, std::uint32_t length,
                        const std::vector<std::uint8_t>& palette);
// Windows bitmap, 8 bits (indices + colour table of 8-bit BGR) or 16 bits (RGB555 pixels).
Bytes Bmp8File(int width, int height, const std::vector<std::uint8_t>& indices,
               const std::vector<std::uint8_t>& bgrTable);
Bytes Bmp16File(int width, int height, const std::vector<std::uint16_t>& pixels);
// PCX header for an 8-bit single-plane picture, followed by data and the 769-byte palette block.
Bytes PcxFile(int xmin, int ymin, int xmax, int ymax, int bytesPerLine, const Bytes& data,
              const std::vector<std::uint8_t>& palette8, std::uint8_t mark = 12);
// Uncompressed 24-bit Targa; pixels as 8-bit (r, g, b) triples in file order.
Bytes TgaFile(int width, int height, const std::vector<std::uint8_t>& rgb, bool topDown);
// Degas PI1: 16 palette words and 32000 bytes of plane data.
Bytes Pi1File(const std::vector<std::uint16_t>& paletteWords, const Bytes& screen);
// JPEG written with libjpeg at quality 100; components 3 (RGB), 1 (grey) or 4 (CMYK).
Bytes JpegFile(int width, int height, const std::vector<std::uint8_t>& samples, int components);
// Colour JPEG whose rows all repeat one row, of varied samples or flat grey:
// with scans 1 sequential; with 0 progressive in four scans (the DC, then each
// component's whole band); otherwise the DC and then scans - 1 scans of one
// coefficient each, component after component (at most 190).
Bytes RepeatedRowJpegFile(int width, int height, int scans, bool flat = false);
// Four flat quadrants (red, green / blue, white), written row by row without
// the picture in memory, colour at full size (as photographs at high quality
// have it): baseline or in the library's progressive scans.
Bytes LargeQuadrantsJpegFile(int width, int height, bool progressive);
// The same JPEG claiming another size in its frame header: its data then cover
// only a corner, but every scan still goes over the blocks of the claimed size.
Bytes JpegWithFrameSize(Bytes jpeg, int width, int height);
// The same JPEG with its last scan read times more (the library only warns).
Bytes JpegWithLastScanRepeated(const Bytes& jpeg, int times);

void Put16(Bytes& out, unsigned value);
void Put32(Bytes& out, std::uint32_t value);
Bytes ToBytes(const std::vector<std::uint8_t>& data);
