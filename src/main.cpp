// Process entry: hands over to WinMain and ends with its result.
#include "app/entry.h"

int main() {
    static char commandLine[] = "";
    const int result = WinMain(nullptr, nullptr, commandLine, SW_SHOWDEFAULT);
    PlatformExit();
    return result;
}
