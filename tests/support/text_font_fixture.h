// TEXTFONT.PIX for tests: in both faces every glyph is a solid block as
// wide as its advance, in a colour that is its own code, so that a text on
// the screen can be read back from its pixels.
#pragma once

#include <cstdint>
#include <string>

#include "engine/display/text_font_layout.h"

constexpr int TestGlyphAdvance = 5, TestSpaceAdvance = 3;
// The blocks fill these rows of a cell; a text is read along the middle one.
constexpr int TestGlyphTop = 2, TestGlyphBottom = 18, TestGlyphMiddle = 10;

// The picture, or its top left corner of that size.
std::string TestTextFont(int width = TextFontWidth, int height = TextFontHeight);
// The code a block of the test font shows as on a 565 display; -1 for any other colour.
int TestGlyphCode(std::uint16_t pixel);
// The text shown on the visible surface along row y, from x0 up to x1:
// each block gives its code once per advance, and whatever lies between
// two blocks gives spaces; what lies before the first and after the last is left out.
std::string ShownText(int y, int x0, int x1);
