// The page loads the rest of the data set after the game has started
// (web/data.js) and tells each file's arrival by a promise.
#include "platform/data_arrival.h"

#include <emscripten.h>

#include "platform/backend.h"

namespace {

enum DataFileState { NotComing = 0, OnItsWay = 1, Here = 2 };

EM_JS(int, DataFileStateOf, (const char* name),
      { return Module.dataFileState ? Module.dataFileState(UTF8ToString(name)) : 0; });

// Long enough to show what was drawn meanwhile (see BackendWaitForEvent).
constexpr int WaitSliceMs = 10;

}  // namespace

// Waited for as the game waits for input: the window keeps showing what was
// drawn (the title, while the menus' pictures arrive) and keeps answering.
bool WaitForDataFile(const char* name) {
    int state;
    while ((state = DataFileStateOf(name)) == OnItsWay) BackendWaitForEvent(WaitSliceMs);
    return state == Here;
}
