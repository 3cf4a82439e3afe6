// Picture files into surfaces: the reader is chosen by the name's extension.
#pragma once

#include <cstdint>

#include "platform/ddraw.h"

// Status of a load.
constexpr std::uint8_t PictureMissing = 0;  // not found, unreadable, or no memory
constexpr std::uint8_t PictureLoaded = 1;
constexpr std::uint8_t PictureNoSurface = 254;  // the surface could not be created

// Loads a picture into *surface (created at the picture's size when null,
// else written from its top-left corner); the palette (768 bytes), if asked
// for, receives the file's palette. On failure *surface is left as it was.
std::uint8_t LoadPicture(const char* name, IDirectDrawSurface** surface, std::uint8_t* palette);
// Loads a picture into the existing surface so that it covers it: a JPEG
// picture larger than the surface both ways is scaled down, keeping its
// aspect ratio, and cut equally at both sides; other pictures, and smaller
// sides, start at the top-left corner. Status as LoadPicture.
std::uint8_t LoadPictureCovering(const char* name, IDirectDrawSurface* surface);
// Turns width x height palette indices at the start of buffer into 16-bit
// display pixels in place; the buffer must hold width x height x 2 bytes.
void ConvertIndexedPixels(std::uint8_t* buffer, const std::uint8_t* palette, int width, int height);
