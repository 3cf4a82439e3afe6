// A fresh temporary directory for one test: the current directory while
// the test runs, and HOME, XDG_CONFIG_HOME, XDG_DATA_HOME and XDG_STATE_HOME
// point into it, so no test reads or changes a player's options, records,
// journals or files.
#pragma once

#include <string>

class TempWorkspace {
public:
    TempWorkspace();
    ~TempWorkspace();
    TempWorkspace(const TempWorkspace&) = delete;
    TempWorkspace& operator=(const TempWorkspace&) = delete;

    const std::string& Path() const { return path_; }
    std::string ConfigDir() const { return path_ + "/config"; }
    // XDG_DATA_HOME: the records of the best games go below it.
    std::string DataHome() const { return path_ + "/share"; }
    std::string StateDir() const { return path_ + "/state"; }
    // Writes a file relative to the workspace, creating its directories.
    void WriteFile(const std::string& relativePath, const std::string& bytes) const;
    std::string ReadFile(const std::string& relativePath) const;
    bool Exists(const std::string& relativePath) const;
    // Links the built data set's archives into the workspace, so the program
    // started here finds its pictures, sounds and music.
    void LinkDataSet() const;

private:
    std::string path_;
    std::string oldCwd_;
};
