/*
 * Builds the line of keys from left to right in a fixed order, four blanks between entries; the
 * way back is offered whatever the table holds.
 */
#include "records/table_keys.h"

#include "shared/app_state.h"

namespace {

struct Keys {
    const char* english;
    const char* german;
};
const Keys Choose = {"\x18 \x19  choose", "\x18 \x19  w\xE4hlen"};
const Keys Watch = {"Return  watch", "Return  ansehen"};
const Keys Save = {"S  save", "S  speichern"};
// The German literal is split because c is a hex digit and would otherwise join the \xFC escape.
const Keys Back = {"Esc / F3  back",
                   "Esc / F3  zur\xFC"
                   "ck"};

void Add(std::string& line, const Keys& keys) {
    if (!line.empty()) line += "    ";
    line += EnglishTexts ? keys.english : keys.german;
}

}  // namespace

std::string TableKeysText(int rows, bool journalKept) {
    std::string line;
    if (rows > 1) Add(line, Choose);
    if (rows > 0 && journalKept) {
        Add(line, Watch);
        Add(line, Save);
    }
    Add(line, Back);
    return line;
}
