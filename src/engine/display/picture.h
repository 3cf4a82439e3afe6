// Pictures in off-screen surfaces of their own, and the blits that copy
// screen areas and rectangles between surfaces, clipped to the screen.
#pragma once

#include <cstdint>

#include "platform/ddraw.h"

class Picture {
public:
    // The rectangle of a picture file (black where the file gave nothing).
    Picture(const char* fileName, LONG left, LONG top, LONG right, LONG bottom);
    // The rectangle of a surface, which stays its owner's.
    Picture(IDirectDrawSurface* source, LONG left, LONG top, LONG right, LONG bottom);
    ~Picture();
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    // Draws at (x, y), every pixel copied.
    DDResult Draw(IDirectDrawSurface* target, std::int32_t x, std::int32_t y);
    // Draws at (x, y), black pixels left out.
    DDResult DrawTransparent(IDirectDrawSurface* target, std::int32_t x, std::int32_t y);

    IDirectDrawSurface* surface;  // owned; key colour 0; null if it could not be made
    std::int32_t width;
    std::int32_t height;

private:
    void MakeSurface(IDirectDrawSurface* source, RECT part, DWORD caps);
    DDResult DrawClipped(IDirectDrawSurface* target, std::int32_t x, std::int32_t y, DWORD flags);
};

// The screen area of source onto target at (0, 0).
DDResult CopyScreen(IDirectDrawSurface* target, IDirectDrawSurface* source);
// sourceRect of source onto target at (x, y), cut to the screen.
DDResult CopyRect(IDirectDrawSurface* target, std::int32_t x, std::int32_t y, RECT sourceRect,
                  IDirectDrawSurface* source);
// As CopyRect, leaving out the source's key colour.
DDResult CopyRectTransparent(IDirectDrawSurface* target, std::int32_t x, std::int32_t y,
                             RECT sourceRect, IDirectDrawSurface* source);
