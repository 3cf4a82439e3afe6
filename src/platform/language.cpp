#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "platform/win_api.h"

LANGID GetUserDefaultLangID() {
    // The first of these that is set decides, as for POSIX message catalogues.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (!value || !*value) continue;
        const bool german = std::strncmp(value, "de", 2) == 0;
        return german ? 0x0407 : 0x0409;
    }
    return 0x0409;
}
