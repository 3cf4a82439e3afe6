// SDL_ttf, loaded when the first message box needs a font rather than linked
// at start: most runs show no box, and the library brings freetype, harfbuzz
// and glib with it.
#pragma once

#include <SDL_ttf.h>

// The file loaded: SDL_ttf 2's shared library.
extern const char* const TtfLibraryFile;

// The SDL_ttf functions the boxes use.
struct TtfLibrary {
    decltype(&TTF_Init) Init;
    decltype(&TTF_Quit) Quit;
    decltype(&TTF_OpenFont) OpenFont;
    decltype(&TTF_CloseFont) CloseFont;
    decltype(&TTF_SetFontStyle) SetFontStyle;
    decltype(&TTF_SizeUTF8) SizeUTF8;
    decltype(&TTF_FontHeight) FontHeight;
    decltype(&TTF_FontLineSkip) FontLineSkip;
    decltype(&TTF_RenderUTF8_Blended) RenderUTF8_Blended;
};

// The functions, loaded on the first call; null when the library or one of
// them is missing, which the first call says on standard error.
const TtfLibrary* Ttf();

// For tests: the next call loads this file instead (null: the usual one).
// Close the box fonts first; what was loaded stays in memory.
void LoadTtfFrom(const char* file);
