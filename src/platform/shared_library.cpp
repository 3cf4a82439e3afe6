/*
 * Wraps the dlopen family, copying a failure's reason into one shared string that later successes
 * leave unchanged.
 */
#include "platform/shared_library.h"

#include <dlfcn.h>

#include <string>

namespace {

// dlerror's text lasts only until the next call: kept for LibraryError.
std::string lastError;

void KeepError(const char* fallback) {
    const char* why = dlerror();
    lastError = why != nullptr ? why : fallback;
}

}  // namespace

void* OpenLibrary(const char* file) {
    // Unresolved functions fail here rather than at their first call, and the symbols stay out of
    // other libraries' lookups.
    void* library = dlopen(file, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) KeepError("the library cannot be opened");
    return library;
}

void* LibrarySymbol(void* library, const char* name, const char* version) {
    if (library == nullptr) {
        lastError = "no library to look in";
        return nullptr;
    }
    // Clears any older error, so that KeepError cannot report it for this lookup.
    dlerror();
    void* symbol = version != nullptr ? dlvsym(library, name, version) : nullptr;
    if (symbol == nullptr) symbol = dlsym(library, name);
    if (symbol == nullptr) KeepError(name);
    return symbol;
}

void CloseLibrary(void* library) {
    if (library != nullptr) dlclose(library);
}

// The pointer may go stale once a later failure rewrites the string.
const char* LibraryError() { return lastError.c_str(); }
