// SDL_ttf linked into the program, where no library can be loaded at run
// time (the browser build).
#include "platform/sdl/sdl_ttf_library.h"

const char* const TtfLibraryFile = "";

namespace {

const TtfLibrary library = {TTF_Init,       TTF_Quit,         TTF_OpenFont,
                            TTF_CloseFont,  TTF_SetFontStyle, TTF_SizeUTF8,
                            TTF_FontHeight, TTF_FontLineSkip, TTF_RenderUTF8_Blended};

}  // namespace

const TtfLibrary* Ttf() { return &library; }

void LoadTtfFrom(const char*) {}
