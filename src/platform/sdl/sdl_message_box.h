// The program's message boxes, drawn inside the game window over the
// current picture.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <string>
#include <vector>

#include "platform/win_types.h"

// What one box shows, and where its parts lie in the renderer's output.
struct BoxLayout {
    SDL_Rect panel;
    SDL_Rect titleBar;
    SDL_Rect icon;  // empty without an icon
    SDL_Rect text;  // where the first line starts
    SDL_Rect okButton;
    SDL_Rect cancelButton;  // empty without a Cancel button
    int lineSkip;
    std::vector<int> columnStarts;
    std::vector<std::vector<std::string>> lines;  // the text's cells, long lines wrapped
};

struct BoxContent {
    std::string caption;                          // UTF-8
    std::vector<std::vector<std::string>> lines;  // UTF-8 cells, tab-separated
    bool hasCancel;
    char iconGlyph;  // '?', '!' or 0
};

enum class BoxButton { None, Ok, Cancel };

// The answer a key gives, or 0 when the key means nothing to the box.
int BoxAnswerForKey(SDL_Keycode key, bool hasCancel);
// True while a box is on the screen (presenting then waits for it).
bool BoxOnScreen();
// Boxes on a driver that shows nothing answer at once, unless a test reads
// what the driver draws and answers them itself.
void WatchBoxesWithoutDisplay(bool watched);

// Fonts for a box at the given picture scale (null when SDL_ttf or the font
// cannot be opened: the box is then drawn without text).
TTF_Font* BoxTextFont(int pointSize);
TTF_Font* BoxTitleFont(int pointSize);
void CloseMessageBoxFonts();

BoxLayout LayoutBox(const BoxContent& content, SDL_Rect area, int scale, int* fontSize);
void DrawBox(const BoxContent& content, const BoxLayout& layout, int fontSize, BoxButton hover,
             BoxButton pressed);
