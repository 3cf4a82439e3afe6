// The painted pictures of the data set, before they become PIX or JPEG files.
#pragma once

#include "pic_image.h"

// Title and menus (640 x 480). highlighted: 0 start, 1 logos, 2 quit.
Image PaintTitle();
Image PaintMenu(int highlighted, bool english);
Image PaintStart(bool english);
Image PaintPaused();
// Game over, with labels over the places where the game writes its final numbers.
Image PaintGameOver(bool english);
// The table of the ten best games, without its rows.
Image PaintTable(bool english);

// The status strip: German band in rows 0-21, English band in rows 58-77.
Image PaintStatusStrip();
// Digits and the other codes 32 to 127 in 11 x 14 cells, 16 to a row.
Image PaintDigitFont();
// The font of the game's own sentences, both faces (text_font_layout.h).
Image PaintTextFont();
// Five monster sprites in 100 x 100 cells of a 300 x 200 picture.
Image PaintSprites();
// One monster of a kind (0 snake, 1 bouncer, 2 drifter, 3 eater, 4 chaser),
// added onto the picture as light, centred, size x size pixels.
void PaintMonster(Image& image, int kind, float cx, float cy, float size);

// Level pictures 1 to 5, each its own style.
Image PaintLevel(int number, int width, int height);

// The logos on black (640 x 480).
Image PaintPublisherLogo();
Image PaintMakersLogo(bool english);

// The desktop icon, size x size pixels, drawn for its size: a game in play
// behind the letter Q when there is room for one, else the letter on the
// playfield's frame alone.
Image PaintIcon(int size);
// The icon's outline: opaque inside its rounded square.
Plane IconShape(int size);
