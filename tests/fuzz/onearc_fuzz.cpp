// `onearc list` and `onearc extract` on a hostile archive: nothing may be
// written outside the target directory, no link made in it, and no
// temporary file left behind.
#include <cstdio>
#include <filesystem>

#include "commands.h"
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

bool TargetHoldsPlainFilesOnly() {
    std::error_code error;
    for (fs::recursive_directory_iterator it("out", error), end; !error && it != end; it.increment(error)) {
        if (it->is_symlink()) return false;
        const std::string name = it->path().filename().string();
        if (name.size() >= 12 && name.compare(name.size() - 12, 12, ".onearc-part") == 0) return false;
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
    Require(TargetHoldsPlainFilesOnly(), "only plain files in the target, no temporary ones");
    fs::remove_all("out");
    return 0;
}
