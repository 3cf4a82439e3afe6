// `onearc list` and `onearc extract` on a hostile archive: nothing may be
// written outside the target directory, no link made in it, and nothing
// left in it but members (no temporary files).
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>

#include "commands.h"
#include "engine/files/one_format.h"
#include "fuzz_support.h"

namespace fs = std::filesystem;

namespace {

// The working directory holds the archive, the target and the configuration only.
bool NothingOutsideTheTarget() {
    for (const fs::directory_entry& entry : fs::directory_iterator(FuzzDirectory())) {
        const std::string name = entry.path().filename().string();
        if (name != "IN.ONE" && name != "out" && name != "config") return false;
    }
    return true;
}

// Every file in the target is a member (with '/' for the name's '\').
bool TargetHoldsMembersOnly(const std::uint8_t* data, std::size_t size) {
    std::set<std::string> names;
    std::vector<OneMember> members;
    if (ReadOneDirectory(data, size, members))
        for (OneMember& member : members) {
            std::replace(member.name.begin(), member.name.end(), '\\', '/');
            names.insert(member.name);
        }
    std::error_code error;
    for (fs::recursive_directory_iterator it("out", error), end; !error && it != end;
         it.increment(error)) {
        if (it->is_symlink()) return false;
        if (it->is_regular_file() &&
            names.count(it->path().lexically_relative("out").string()) == 0)
            return false;
    }
    return !error;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bool started = false;
    if (!started) {
        StartFuzzing(false);
        std::freopen("/dev/null", "w", stdout);  // the listing
        started = true;
    }
    WriteInput("IN.ONE", data, size);
    fs::create_directory("out");
    ListArchive("IN.ONE");
    ExtractArchive("IN.ONE", {}, "out");
    Require(NothingOutsideTheTarget(), "nothing written outside the target");
    Require(TargetHoldsMembersOnly(data, size),
            "only members in the target, no links or temporary files");
    fs::remove_all("out");
    return 0;
}
