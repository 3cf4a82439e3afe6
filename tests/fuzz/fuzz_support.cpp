/*
 * Gives a fuzz target its surroundings: a temporary working directory, a headless platform and
 * files made from the input. StartFuzzing comes first, since the writers use names relative to the
 * directory it enters. Broken set-up throws, while a failed check in Require aborts the process.
 */
#include "fuzz_support.h"

#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "app/main_loop.h"
#include "engine/display/display.h"
#include "engine/files/one_format.h"
#include "platform/headless/headless.h"

namespace fs = std::filesystem;

namespace {

std::string directory;

// Leaves the directory before deleting it. Errors are dropped, as nobody could act on them at
// exit.
void RemoveDirectory() {
    std::error_code ignored;
    fs::current_path("/", ignored);
    fs::remove_all(directory, ignored);
}

}  // namespace

void StartFuzzing(bool withDisplay) {
    // Each input starts with no boxes kept from the ones before: a run of
    // hundreds of thousands would otherwise grow the list without end.
    headless::ForgetMessageBoxes();
    // A filled-in name marks the set-up as done, so later inputs return here.
    if (!directory.empty()) return;
    std::string pattern = (fs::temp_directory_path() / "quillory-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    directory = pattern;
    // Runs on a normal exit only; after the abort in Require the directory stays behind.
    std::atexit(RemoveDirectory);
    fs::create_directories(directory + "/config");
    setenv("HOME", directory.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (directory + "/config").c_str(), 1);
    fs::current_path(directory);
    headless::Config config;
    config.timeLimitMs = 0xFFFFFFFFu;  // the virtual clock runs for as long as the fuzzer does
    headless::Reset(config);
    if (withDisplay &&
        !SetUpDisplay(nullptr, MainWindowProc, "Quillory", 16, 640, 480, 640, 480, SW_SHOWDEFAULT))
        throw std::runtime_error("headless display set-up failed");
}

const std::string& FuzzDirectory() { return directory; }

void WriteInput(const std::string& name, const std::uint8_t* data, std::size_t size) {
    std::FILE* file = std::fopen(name.c_str(), "wb");
    if (file == nullptr) throw std::runtime_error("cannot write " + name);
    // An empty input still leaves an empty file, and its data pointer is not touched.
    if (size > 0) std::fwrite(data, 1, size, file);
    std::fclose(file);
}

void WriteArchive(const std::string& archive, const std::string& name, const std::uint8_t* data,
                  std::size_t size, const std::vector<std::uint8_t>& after) {
    OneInput members;
    members.emplace_back(name, std::vector<std::uint8_t>(data, data + size));
    members.emplace_back("AFTER.BIN", after);
    const std::vector<std::uint8_t> bytes = BuildOneArchive(members);
    WriteInput(archive, bytes.data(), bytes.size());
}

bool CompareWithMember() {
    // Looked up once per process. Setting the variable to anything, even to nothing, turns the
    // comparison off.
    static const bool compare = std::getenv("QUILLORY_FUZZ_NO_MEMBER_CHECK") == nullptr;
    return compare;
}

void Require(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}
