// What the title, menu and message pictures share: colours, backdrop,
// the name in large type, panels, texts and the picture of a game in play.
#pragma once

#include <string>

#include "pic_image.h"
#include "text_render.h"

// The house colours.
extern const Rgb InkNight;  // backdrop top
extern const Rgb InkDusk;   // backdrop bottom
extern const Rgb Neon;      // cyan highlights
extern const Rgb Rose;      // magenta highlights
extern const Rgb Gold;      // the name and the chosen item
extern const Rgb Paper;     // body text

struct TextStyle {
    FontStyle font = FontStyle::Regular;
    int size = 20;
    Rgb colour = {1, 1, 1};
    Align align = Align::Left;
    float shadow = 0.6f;  // drop shadow strength, 0 for none
    float glow = 0.0f;    // coloured glow strength
    Rgb glowColour = {0, 0, 0};
};

// Draws a text with its shadow and glow; y is the baseline.
void DrawText(Image& image, const std::string& text, int x, int y, const TextStyle& style);
// Night gradient with a faint star field and a soft horizon light.
void PaintBackdrop(Image& image);
// Large bold type: a gradient from top to bottom colour, a dark outline,
// a drop shadow and a coloured glow.
void PaintHeadline(Image& image, const std::string& text, int cx, int baseline, int size, Rgb top,
                   Rgb bottom, Rgb glow);
// "Quillory" in large gold type with a dark outline and a cyan glow.
void PaintWordmark(Image& image, int cx, int baseline, int size);
// A rounded panel: dark glass, or lit when highlighted.
void PaintPanel(Image& image, float left, float top, float right, float bottom, bool highlighted);
// The game in play inside a rectangle: frame, claimed picture, the line being
// drawn, the player and monsters.
void PaintGameScene(Image& image, int left, int top, int right, int bottom);
