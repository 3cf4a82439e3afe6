// Screendumps: the visible screen as an uncompressed 16-bit BMP file.
#pragma once

#include <cstdint>
#include <cstdio>

#include "platform/ddraw.h"

// What WriteScreendump gives when a file of that name already exists.
constexpr std::uint8_t ScreendumpNameTaken = 0;

// Writes the surface's screen area to a new file of that name (letters
// upper-cased) in the current directory, which appears only once it is
// whole. 1, or ScreendumpNameTaken when the name exists (that file is left
// as it is); a surface that cannot be locked or a file that cannot be
// written leaves nothing behind (the reason goes to standard error).
std::uint8_t WriteScreendump(const char* name, IDirectDrawSurface* surface,
                             const std::uint8_t* palette);
// Copies width x height pixels, top row first, into buffer (width x height x 2
// bytes); parts outside the surface are black. False if it cannot be locked.
bool CaptureSurface(IDirectDrawSurface* surface, std::uint8_t* buffer, std::int32_t width,
                    std::int32_t height);
// Writes the BMP of a ScreenWidth x ScreenHeight capture: headers, then the rows
// bottom-up in RGB555. The palette is unused: a 16-bit dump has none.
void WriteBmpDump(std::FILE* stream, const std::uint8_t* buffer, const std::uint8_t* palette);
