// The game's own sentences, drawn in a proportional font cut from
// TEXTFONT.PIX (text_font_layout.h), black transparent. Texts are bytes as
// Windows-1252; a byte without a glyph takes no room.
#pragma once

#include <cstdint>
#include <string>

#include "engine/display/text_font_layout.h"
#include "platform/ddraw.h"

struct TextFont {
    IDirectDrawSurface* surface = nullptr;  // owned; the whole picture, key colour 0
    std::uint8_t advances[TextFaceCount][TextFontCodeCount] = {};
};

enum class TextAlign { Left, Centre, Right };

// Loads TEXTFONT.PIX; without it every text is drawn as nothing, 0 wide.
void LoadTextFont(TextFont* font);
void ReleaseTextFont(TextFont* font);
std::int32_t TextLineWidth(const TextFont& font, TextFace face, const std::string& text);
// Draws the text with the top of its cells at y and its left edge, centre
// or right edge at x; a glyph that does not fit wholly on the target is left out.
void DrawTextLine(const TextFont& font, TextFace face, IDirectDrawSurface* target, std::int32_t x,
                  std::int32_t y, const std::string& text, TextAlign align);
