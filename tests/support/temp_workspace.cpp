/*
 * Makes a new directory for a test, moves the process into it and points HOME and the XDG
 * variables at it or below it; the destructor moves back and deletes it. The current directory and
 * the environment belong to the whole process, so workspaces that overlap must be nested, the
 * inner one ending first.
 */
#include "support/temp_workspace.h"

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

TempWorkspace::TempWorkspace() {
    std::string pattern = (fs::temp_directory_path() / "quillory-test-XXXXXX").string();
    // mkdtemp writes the name it chose over the X's, so it needs a buffer it may change.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
    oldCwd_ = fs::current_path().string();
    fs::create_directories(ConfigDir());
    setenv("HOME", path_.c_str(), 1);
    setenv("XDG_CONFIG_HOME", ConfigDir().c_str(), 1);
    setenv("XDG_DATA_HOME", DataHome().c_str(), 1);
    setenv("XDG_STATE_HOME", StateDir().c_str(), 1);
    fs::current_path(path_);
}

TempWorkspace::~TempWorkspace() {
    // The overloads with an error_code report failure without throwing, which a destructor must
    // not do. The process leaves the directory before it is removed.
    std::error_code ignored;
    fs::current_path(oldCwd_, ignored);
    fs::remove_all(path_, ignored);
}

void TempWorkspace::WriteFile(const std::string& relativePath, const std::string& bytes) const {
    fs::path full = fs::path(path_) / relativePath;
    fs::create_directories(full.parent_path());
    std::ofstream out(full, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A file that cannot be opened gives an empty string; Exists tells it from an empty file.
std::string TempWorkspace::ReadFile(const std::string& relativePath) const {
    std::ifstream in(fs::path(path_) / relativePath, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

bool TempWorkspace::Exists(const std::string& relativePath) const {
    return fs::exists(fs::path(path_) / relativePath);
}

void TempWorkspace::LinkDataSet() const {
    for (const char* name : {"ONLY.ONE", "DATA.ONE", "AUDIO.ONE", "VIDEO.ONE"}) {
        const fs::path built = fs::path(QUILLORY_BUILD_DIR) / "data" / name;
        // Checked first, since a symbolic link to a missing file would be created without an
        // error.
        if (!fs::exists(built)) throw std::runtime_error("data set not built: " + built.string());
        fs::create_symlink(built, fs::path(path_) / name);
    }
}
