// Geometry of the picture in the window, and text preparation for the
// message boxes: pure functions.
#pragma once

#include <SDL.h>

#include <functional>
#include <string>
#include <vector>

// The picture scaled by the largest whole factor that fits (at least 1),
// centred in the output: the rest stays black.
SDL_Rect ScaledPictureRect(int outputWidth, int outputHeight, int pictureWidth, int pictureHeight);
// Where the picture goes and how it gets there: scaled by a whole factor
// with nearest-neighbour (prescale), then, when that is not yet the final
// size, to the final rectangle with linear filtering.
struct PictureLayout {
    SDL_Rect picture;  // in the output, centred; the rest stays black
    int prescale;      // the whole factor of the first stage
    bool Sharpened(int pictureWidth) const { return picture.w != pictureWidth * prescale; }
};
// The linear stage's copy of a changed part of the whole-factor picture
// (sourceWidth x sourceHeight) onto the picture's rectangle, grown to whole
// blocks of the scaling ratio (g source pixels onto exactly h output
// pixels): such a copy blends exactly as the copy of the whole does.
struct StageCopy {
    SDL_Rect source;
    SDL_Rect target;
};
StageCopy LinearStageCopy(const SDL_Rect& changed, int sourceWidth, int sourceHeight,
                          const SDL_Rect& picture);
// The largest rectangle of the picture's shape that fits the output.
SDL_Rect FittedPictureRect(int outputWidth, int outputHeight, int pictureWidth, int pictureHeight);
// Filling the output (sharp) or whole factors only.
PictureLayout ChoosePictureLayout(int outputWidth, int outputHeight, int pictureWidth,
                                  int pictureHeight, bool wholeFactorOnly);
// The whole factor of a window that fits comfortably on the usable desktop.
int WindowedScale(int desktopWidth, int desktopHeight, int pictureWidth, int pictureHeight);

// The program's texts are Windows-1252; SDL_ttf wants UTF-8.
std::string Utf8FromWindows1252(const std::string& text);

// A text as lines of tab-separated cells ('\r' dropped).
std::vector<std::vector<std::string>> SplitTextCells(const std::string& text);
// A line broken at spaces into lines no wider than maxWidth (a word wider
// than that stays whole on its own line).
std::vector<std::string> WrapWords(const std::string& line, int maxWidth,
                                   const std::function<int(const std::string&)>& width);
// Where each column starts, given each line's cell widths: a column is as
// wide as its widest cell that a tab ends, plus the gap, so tabbed lines
// line up while a line's last cell never widens its column.
std::vector<int> TabColumnStarts(const std::vector<std::vector<int>>& cellWidths, int gap);
