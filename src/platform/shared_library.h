// Libraries the desktop program loads when it first needs them rather than
// links at start (the JPEG decoder, SDL_ttf): open, look up, close. The
// browser build links them instead and has none of this.
#pragma once

// The library, or null; LibraryError then says why.
void* OpenLibrary(const char* file);
// The named symbol, of the given symbol version when one is named and the
// library has it (another build of the library may be in the process too),
// else of any; null when missing, and LibraryError says so.
void* LibrarySymbol(void* library, const char* name, const char* version = nullptr);
void CloseLibrary(void* library);
// Why the last OpenLibrary or LibrarySymbol failed.
const char* LibraryError();

// LibrarySymbol as a function of its own type; false when it is missing.
template <class Function>
bool FindLibraryFunction(void* library, const char* name, Function*& function,
                         const char* version = nullptr) {
    function = reinterpret_cast<Function*>(LibrarySymbol(library, name, version));
    return function != nullptr;
}
