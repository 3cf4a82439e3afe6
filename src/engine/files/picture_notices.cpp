#include "engine/files/picture_notices.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "engine/display/display.h"

namespace {

struct Notice {
    std::string name, why;
};

struct Notices {
    std::vector<Notice> said;        // on standard error
    std::vector<std::string> shown;  // files whose box was shown or is to come
    std::vector<Notice> waiting;     // boxes to come
};

Notices notices;

bool Contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

void NotePictureNotShown(const char* name, const std::string& why) {
    if (name == nullptr) return;
    std::vector<Notice>& said = notices.said;
    const bool alreadySaid = std::any_of(
        said.begin(), said.end(), [&](const Notice& n) { return n.name == name && n.why == why; });
    if (!alreadySaid) {
        std::fprintf(stderr, "quillory: %s: not shown: %s\n", name, why.c_str());
        said.push_back({name, why});
    }
    if (Contains(notices.shown, name)) return;
    notices.shown.push_back(name);
    notices.waiting.push_back({name, why});
}

void ShowPictureNotices() {
    // Taken first: a box lets other messages through, and their handling may note more.
    std::vector<Notice> now;
    now.swap(notices.waiting);
    for (const Notice& notice : now) {
        const std::string text =
            "The picture " + notice.name + " is not shown:\n" + notice.why + ".";
        ShowErrorBox(text.c_str(), "Picture not shown");
    }
}

void ForgetPictureNotices() { notices = Notices{}; }
