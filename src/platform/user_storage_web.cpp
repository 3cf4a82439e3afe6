// In a browser the player's files live in the page's memory and are kept in
// IndexedDB by the page (web/files.js): an update holds the tabs' Web Lock,
// reads in what other tabs kept and writes back what changed. Outside a
// browser (a journal verified under node) every file is kept as written.
#include "platform/user_storage.h"

#include <emscripten.h>

#include <cstdio>

namespace {

EM_ASYNC_JS(void, BeginInBrowser, (), {
    if (Module.userFiles) await Module.userFiles.begin();
});

EM_ASYNC_JS(int, KeepInBrowser, (),
            { return !Module.userFiles || await Module.userFiles.keep() ? 1 : 0; });

EM_JS(void, EndInBrowser, (), {
    if (Module.userFiles) Module.userFiles.end();
});

EM_JS(void, OfferInBrowser, (const char* path), {
    if (Module.offerFile) Module.offerFile(UTF8ToString(path));
});

int depth = 0;
bool told = false;

bool Kept() {
    const bool kept = KeepInBrowser() != 0;
    if (!kept && !told)
        std::fprintf(
            stderr,
            "quillory: the browser does not keep the player's files (storage refused or full)\n");
    told = told || !kept;
    return kept;
}

}  // namespace

void BeginUserFilesUpdate() {
    if (depth++ == 0) BeginInBrowser();
}

bool KeepUserFiles() { return Kept(); }

bool EndUserFilesUpdate() {
    const bool kept = Kept();
    if (depth > 0 && --depth == 0) EndInBrowser();
    return kept;
}

void OfferToPlayer(const char* path) { OfferInBrowser(path); }
