// New files (screendumps): whole under their name, and never in the place
// of a file, a link or a directory that has the name already.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "platform/new_file.h"
#include "support/temp_workspace.h"

namespace {

std::set<std::string> Entries(const std::string& directory) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory))
        names.insert(entry.path().filename().string());
    return names;
}

TEST(NewGameFile, IsWrittenWholeUnderItsName) {
    TempWorkspace ws;
    std::filesystem::create_directory(ws.Path() + "/DUMPS");
    std::string why;
    EXPECT_EQ(CreateNewGameFile("DUMPS\\D.BMP", "bytes", 5, &why), NewFileResult::Written) << why;
    EXPECT_EQ(ws.ReadFile("DUMPS/D.BMP"), "bytes");
    EXPECT_EQ(Entries(ws.Path() + "/DUMPS"), std::set<std::string>{"D.BMP"});
}

// The name taken while the file was being written (the check before it
// came too early): the final step itself refuses to replace anything, and
// the temporary file goes.
TEST(NewGameFile, NeverTakesThePlaceOfWhatHasTheName) {
    TempWorkspace ws;
    std::filesystem::create_directory(ws.Path() + "/HERE");
    const std::string here = ws.Path() + "/HERE/";
    const struct {
        const char* name;
        void (*make)(const std::string& path);
    } cases[] = {
        {"a file", [](const std::string& path) { std::ofstream(path) << "mine"; }},
        {"a link to nowhere",
         [](const std::string& path) { ASSERT_EQ(symlink("GONE", path.c_str()), 0); }},
        {"a directory", [](const std::string& path) { std::filesystem::create_directory(path); }},
    };
    for (const auto& c : cases) {
        std::filesystem::remove_all(here + "X.BMP");
        c.make(here + "X.BMP");
        const auto before = std::filesystem::symlink_status(here + "X.BMP").type();
        std::string why;
        EXPECT_EQ(CreateNewGameFile("HERE/X.BMP", "new", 3, &why), NewFileResult::NameTaken)
            << c.name;
        EXPECT_EQ(std::filesystem::symlink_status(here + "X.BMP").type(), before) << c.name;
        EXPECT_EQ(Entries(here), std::set<std::string>{"X.BMP"}) << c.name;
        EXPECT_TRUE(GameFileNameTaken("HERE/X.BMP")) << c.name;
        if (before == std::filesystem::file_type::regular) {
            EXPECT_EQ(ws.ReadFile("HERE/X.BMP"), "mine");
        }
    }
    EXPECT_FALSE(std::filesystem::exists(here + "GONE")) << "the link was followed";
}

TEST(NewGameFile, AMissingDirectoryIsToldAndLeavesNothing) {
    TempWorkspace ws;
    std::string why;
    EXPECT_EQ(CreateNewGameFile("NODIR/D.BMP", "x", 1, &why), NewFileResult::Failed);
    EXPECT_EQ(why, std::strerror(ENOENT));
    EXPECT_FALSE(ws.Exists("NODIR"));
}

// What a run killed while writing a dump left behind goes with the next dump
// of that name, once it is older than a minute; a dump being written (a
// younger one), other names and links stay.
TEST(NewGameFile, TheNextFileRemovesWhatAKilledWriteLeftBehind) {
    TempWorkspace ws;
    const std::string dir = ws.Path() + "/";
    const char* const old = ".D.BMP.quillory-tmp-4242-0";
    const char* const young = ".D.BMP.quillory-tmp-4243-0";
    const char* const others[] = {".D.BMP.quillory-tmp-mine", ".E.BMP.quillory-tmp-4242-0",
                                  "D.BMP.quillory-tmp-4242-0"};
    for (const char* name : {old, young}) ws.WriteFile(name, "half a dump");
    for (const char* name : others) ws.WriteFile(name, "the player's");
    ASSERT_EQ(symlink((dir + "elsewhere").c_str(), (dir + ".D.BMP.quillory-tmp-4244-0").c_str()),
              0);
    ws.WriteFile("elsewhere", "not ours");
    const auto longAgo = std::filesystem::file_time_type::clock::now() - std::chrono::minutes(5);
    for (const char* name : {old, others[0], others[1], others[2]})
        std::filesystem::last_write_time(dir + name, longAgo);
    std::string why;
    ASSERT_EQ(CreateNewGameFile("D.BMP", "bytes", 5, &why), NewFileResult::Written) << why;
    std::set<std::string> expected = {
        "D.BMP", young, others[0], others[1], others[2], ".D.BMP.quillory-tmp-4244-0", "elsewhere"};
    std::set<std::string> left = Entries(ws.Path());
    for (const char* made : {"config", "share", "state"}) left.erase(made);
    EXPECT_EQ(left, expected);
}

// A run killed while writing a dump: what it left goes with the next dump of
// that name once it is older than a minute.
TEST(NewGameFile, WhatARunKilledInItsWriteLeftGoesWithTheNextFile) {
    TempWorkspace ws;
    std::fflush(nullptr);
    const pid_t run = fork();
    if (run == 0) {
        SetNewFileHook([](const std::string&) { raise(SIGKILL); });
        std::string why;
        CreateNewGameFile("D.BMP", "a whole dump", 12, &why);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(run, &status, 0), run);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    std::set<std::string> left = Entries(ws.Path());
    for (const char* made : {"config", "share", "state"}) left.erase(made);
    ASSERT_EQ(left.size(), 1u);
    const std::string leftover = *left.begin();
    EXPECT_EQ(leftover.rfind(".D.BMP.quillory-tmp-", 0), 0u) << leftover;
    std::filesystem::last_write_time(
        ws.Path() + "/" + leftover,
        std::filesystem::file_time_type::clock::now() - std::chrono::minutes(5));
    std::string why;
    ASSERT_EQ(CreateNewGameFile("D.BMP", "bytes", 5, &why), NewFileResult::Written) << why;
    left = Entries(ws.Path());
    for (const char* made : {"config", "share", "state"}) left.erase(made);
    EXPECT_EQ(left, std::set<std::string>{"D.BMP"});
}

}  // namespace
