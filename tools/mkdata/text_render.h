// Text in the pictures: DejaVu through FreeType, anti-aliased, as coverage
// masks that the art then colours, outlines and lights.
#pragma once

#include <string>

#include "pic_image.h"

enum class FontStyle { Regular, Bold };
enum class Align { Left, Centre, Right };

// Opens FreeType and both faces; false (with a message on stderr) if a font
// file cannot be read.
bool OpenFonts();
void CloseFonts();

// Width in pixels of a UTF-8 text at a pixel size.
int TextWidth(const std::string& text, FontStyle style, int pixelSize);
// Renders a UTF-8 text into the mask (coverage added, clipped to the mask).
// x is the left edge, centre or right edge by alignment; y is the baseline.
void MaskText(Plane& mask, const std::string& text, FontStyle style, int pixelSize, int x, int y,
              Align align);
// Renders a single code point (no kerning) with its pen at x.
void MaskGlyph(Plane& mask, unsigned codePoint, FontStyle style, int pixelSize, int x,
               int baseline);
// How far a single code point moves the pen, in whole pixels.
int GlyphAdvance(unsigned codePoint, FontStyle style, int pixelSize);
