// JPEG pictures, decoded by libjpeg row by row straight into a locked surface.
#pragma once

#include <cstdint>
#include <cstdio>

#include "platform/ddraw.h"

// Loads a JPEG picture into *surface (created at the picture's size when null).
// 0 when the file is missing, damaged or of a kind not shown (CMYK), or over
// the bounds of jpeg_bounds.h; then no surface is created, *surface is left
// as it was, and a picture not shown is noted with the reason. Otherwise 1.
std::uint8_t LoadJpegPicture(const char* name, IDirectDrawSurface** surface);
// Loads a JPEG picture to cover the whole existing surface: one larger in both
// directions is scaled down (the library's n/8 reduction, then area averaging),
// keeping its aspect ratio, and cut equally at both sides; one that is not
// keeps its size from the top-left corner. Pictures up to 8192 x 8192 are
// taken, progressive ones too. 0 as LoadJpegPicture, else 1.
std::uint8_t LoadJpegCovering(const char* name, IDirectDrawSurface* surface);
// As LoadJpegPicture, from a stream positioned at the JPEG data, which it closes.
std::uint8_t LoadJpegStream(std::FILE* stream, IDirectDrawSurface** surface);
// Back to a fresh program's state: no decoding under way, nothing released.
void ResetJpegLoader();
// Locates the file and reads its header into the decoder; false (with
// everything released) when it is missing or refused.
bool ReadJpegHeader(const char* name, std::int32_t* width, std::int32_t* height);
// As ReadJpegHeader, from a stream that the decoder then owns.
bool ReadJpegHeaderFromStream(std::FILE* stream, std::int32_t* width, std::int32_t* height);
// Decodes every row, writing the first width pixels of the first rowLimit rows,
// then ends the decoder and closes the file.
void DecodeJpegRows(std::uint8_t* firstPixel, LONG pitch, std::int32_t width,
                    std::int32_t rowLimit);
// One row of 8-bit red, green and blue samples into display pixels at row.
void ConvertRgbRow(std::uint8_t* firstPixel, const std::uint8_t* samples, std::int32_t row,
                   LONG pitch, std::int32_t count);
