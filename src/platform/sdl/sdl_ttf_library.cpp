/*
 * Fills one static table with functions looked up in a shared library. Ttf() keeps Load()'s
 * result, null included, until LoadTtfFrom() clears it.
 */
#include "platform/sdl/sdl_ttf_library.h"

#include <cstdio>
#include <string>

#include "platform/shared_library.h"

const char* const TtfLibraryFile = "libSDL2_ttf-2.0.so.0";

namespace {

std::string libraryFile = TtfLibraryFile;
bool tried = false;
TtfLibrary library;
const TtfLibrary* loaded = nullptr;

const TtfLibrary* Load() {
    void* object = OpenLibrary(libraryFile.c_str());
// FIND(Init) looks up "TTF_Init" and stores it in library.Init.
#define FIND(name) FindLibraryFunction(object, "TTF_" #name, library.name)
    // The chain stops at the first failure, leaving the table partly filled, so its address is
    // returned only when all were found.
    bool found = object && FIND(Init) && FIND(Quit) && FIND(OpenFont) && FIND(CloseFont) &&
                 FIND(SetFontStyle) && FIND(SizeUTF8) && FIND(FontHeight) && FIND(FontLineSkip) &&
                 FIND(RenderUTF8_Blended);
#undef FIND
    if (found) return &library;
    std::fprintf(stderr, "quillory: message boxes without text: %s\n", LibraryError());
    CloseLibrary(object);
    return nullptr;
}

}  // namespace

const TtfLibrary* Ttf() {
    if (!tried) loaded = Load();
    tried = true;
    return loaded;
}

void LoadTtfFrom(const char* file) {
    // The string keeps its own copy, so the caller's buffer may go.
    libraryFile = file ? file : TtfLibraryFile;
    tried = false;
    loaded = nullptr;
}
