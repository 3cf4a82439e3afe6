// The registry stand-in keeps values as files under the user's
// configuration directory and replaces them whole.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/registry.h"
#include "support/temp_workspace.h"

namespace {

// Saves and loads one value through the Win32-style calls and looks at the same data from the
// other side, as files in a temporary workspace. Each test makes its workspace before it touches
// the registry. Write creates the key if needed and stores the text; Read opens the key anew and
// loads it. The environment and the write fault are shared by the whole process, so the test that
// sets the fault puts it back.
const char* const Key = "SOFTWARE\\Ostrevane\\Quillory";

LONG Write(const char* text) {
    HKEY key = nullptr;
    DWORD disposition = 0;
    LONG result = RegCreateKeyExA(HKEY_LOCAL_MACHINE, Key, 0, "Quillory", REG_OPTION_NON_VOLATILE,
                                  KEY_ALL_ACCESS, nullptr, &key, &disposition);
    if (result != ERROR_SUCCESS) return result;
    // The length counts the terminating NUL, as is usual for REG_SZ data; the tests that look at
    // the file expect the bare text.
    result = RegSetValueExA(key, "Options", 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                            static_cast<DWORD>(std::strlen(text) + 1));
    RegCloseKey(key);
    return result;
}

// Failures come back as text in angle brackets, so one comparison checks both the outcome and the
// value.
std::string Read(DWORD bufferSize = 80) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, Key, 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS)
        return "<no key>";
    std::string buffer(bufferSize, '\0');
    DWORD size = bufferSize;
    const LONG result = RegQueryValueExA(key, "Options", nullptr, nullptr,
                                         reinterpret_cast<BYTE*>(buffer.data()), &size);
    RegCloseKey(key);
    if (result != ERROR_SUCCESS) return "<error " + std::to_string(result) + ">";
    return std::string(buffer.c_str());
}

TEST(Registry, ValueLivesInTheUsersConfigDirectory) {
    TempWorkspace ws;
    EXPECT_EQ(Read(), "<no key>");
    ASSERT_EQ(Write("1 255 0 4"), ERROR_SUCCESS);
    EXPECT_EQ(ws.ReadFile("config/Ostrevane/Quillory/Options"), "1 255 0 4");
    EXPECT_EQ(Read(), "1 255 0 4");
}

TEST(Registry, WithoutXdgConfigHomeTheDotConfigDirectoryIsUsed) {
    TempWorkspace ws;
    unsetenv("XDG_CONFIG_HOME");
    ASSERT_EQ(Write("0 0 0 1"), ERROR_SUCCESS);
    EXPECT_EQ(ws.ReadFile(".config/Ostrevane/Quillory/Options"), "0 0 0 1");
}

TEST(Registry, CreateReportsWhetherTheKeyIsNew) {
    TempWorkspace ws;
    DWORD dispositions[2] = {};
    // The handle is closed between the rounds, so the second answer has to come from what the
    // first round stored, not from a key still open.
    for (DWORD& disposition : dispositions) {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, Key, 0, "Quillory", 0, KEY_ALL_ACCESS,
                                  nullptr, &key, &disposition),
                  ERROR_SUCCESS);
        RegCloseKey(key);
    }
    EXPECT_EQ(dispositions[0], REG_CREATED_NEW_KEY);
    EXPECT_EQ(dispositions[1], REG_OPENED_EXISTING_KEY);
}

TEST(Registry, AFailedWriteLeavesTheOldValueWhole) {
    TempWorkspace ws;
    ASSERT_EQ(Write("0 0 0 7"), ERROR_SUCCESS);
    SetRegistryWriteFault(3);
    // EXPECT, not ASSERT: a failed ASSERT would leave the test before the fault is put back on the
    // next line.
    EXPECT_NE(Write("1 255 255 9"), ERROR_SUCCESS);
    SetRegistryWriteFault(-1);
    EXPECT_EQ(Read(), "0 0 0 7");
    // No temporary file is left behind.
    EXPECT_FALSE(ws.Exists("config/Ostrevane/Quillory/Options.tmp"));
    // Counts the files that are there, so a temporary file under another name is caught too, not
    // just Options.tmp.
    int files = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(ws.Path() + "/config/Ostrevane/Quillory"))
        files += entry.is_regular_file();
    EXPECT_EQ(files, 1);
}

TEST(Registry, ValueLargerThanTheBufferIsNotRead) {
    TempWorkspace ws;
    // 100 digits and the NUL make 101 bytes, against the 80 that Read offers.
    ASSERT_EQ(Write(std::string(100, '7').c_str()), ERROR_SUCCESS);
    EXPECT_EQ(Read(80), "<error " + std::to_string(ERROR_MORE_DATA) + ">");
}

TEST(Registry, KeyNamesCannotLeadOutOfTheConfigDirectory) {
    TempWorkspace ws;
    // A parent step, a parent step behind a forward slash, an empty part and an empty name. The
    // first would resolve to config/../escape, which is the path checked after the loop.
    for (const char* bad : {"SOFTWARE\\..\\escape", "SOFTWARE\\a/..\\b", "SOFTWARE\\\\x", ""}) {
        HKEY key = nullptr;
        DWORD disposition = 0;
        EXPECT_NE(RegCreateKeyExA(HKEY_LOCAL_MACHINE, bad, 0, "", 0, KEY_ALL_ACCESS, nullptr, &key,
                                  &disposition),
                  ERROR_SUCCESS)
            << bad;
    }
    EXPECT_FALSE(ws.Exists("escape"));
}

// Sets a path's modification time hours back, without following a link.
void MakeOld(const std::string& path) {
    const timespec old = {std::time(nullptr) - 7200, 0};
    const timespec times[2] = {old, old};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
}

// A save killed between making its temporary file and the rename leaves the
// file behind; the next save removes such files of its own and nothing else:
// a player's own files beside the value, whatever their names, stay.
TEST(Registry, ASaveRemovesTemporaryFilesLeftByAnInterruptedOne) {
    TempWorkspace ws;
    ASSERT_EQ(Write("0 0 0 1"), ERROR_SUCCESS);
    const std::string key = "config/Ostrevane/Quillory/";
    // The form of a save's own temporary files: a dot, the value's name, the marker and six
    // letters or digits.
    const std::vector<std::string> leftovers = {".Options.quillory-tmp-a1B2c3",
                                                ".Options.quillory-tmp-ZZZZZZ"};
    // Names that miss that form in some detail, such as no leading dot, five or seven characters
    // at the end, a hyphen among them or another value's name. The d1r123 entry fits it but is a
    // directory, and outside is the target of the link made below.
    const std::vector<std::string> others = {"Options.before",
                                             "Options.a1B2c3",
                                             "Options.2024v1",
                                             "Options.tmp",
                                             ".Options.quillory-tmp-a1B2c",
                                             ".Options.quillory-tmp-a1B2c34",
                                             ".Options.quillory-tmp-a-B2c3",
                                             ".Other.quillory-tmp-a1B2c3",
                                             "Options.quillory-tmp-a1B2c3",
                                             ".Options.quillory-tmp-d1r123/inside",
                                             "outside"};
    for (const std::string& name : leftovers) ws.WriteFile(key + name, "1 2");
    for (const std::string& name : others) ws.WriteFile(key + name, "kept");
    ws.WriteFile(key + ".Options.quillory-tmp-n0w123", "a save under way in another run");
    // The link's name fits and it is made old below, so only being a link can spare it.
    std::filesystem::create_symlink(ws.Path() + "/" + key + "outside",
                                    ws.Path() + "/" + key + ".Options.quillory-tmp-L1nk12");
    // Ages everything but the save under way, so that being young cannot be what spares the
    // others.
    for (const auto& entry : std::filesystem::directory_iterator(ws.Path() + "/" + key))
        if (entry.path().filename() != ".Options.quillory-tmp-n0w123") MakeOld(entry.path());

    ASSERT_EQ(Write("0 0 0 2"), ERROR_SUCCESS);
    EXPECT_EQ(Read(), "0 0 0 2");
    for (const std::string& name : leftovers) EXPECT_FALSE(ws.Exists(key + name)) << name;
    for (const std::string& name : others) EXPECT_EQ(ws.ReadFile(key + name), "kept") << name;
    EXPECT_TRUE(ws.Exists(key + ".Options.quillory-tmp-n0w123"));
    EXPECT_TRUE(
        std::filesystem::is_symlink(ws.Path() + "/" + key + ".Options.quillory-tmp-L1nk12"));
}

// A value that is not a regular file (a pipe nobody writes to, a directory)
// is not there: reading it never waits. The read runs in a child process
// that a watchdog ends, so that a read that would wait fails the test
// instead of stopping it.
TEST(Registry, AValueThatIsNoRegularFileIsNotWaitedFor) {
    TempWorkspace ws;
    ASSERT_EQ(Write("0 0 0 1"), ERROR_SUCCESS);
    const std::string value = ws.Path() + "/config/Ostrevane/Quillory/Options";
    for (const bool pipe : {true, false}) {
        // Clears the saved file in the first round and the pipe in the second, since mkfifo and
        // mkdir fail on a name that exists.
        std::filesystem::remove_all(value);
        ASSERT_EQ(pipe ? mkfifo(value.c_str(), 0600) : mkdir(value.c_str(), 0700), 0);
        std::fflush(nullptr);
        const pid_t child = fork();
        if (child == 0) {
            alarm(60);
            // Leaves by _exit, so the child runs neither the destructor of ws nor exit handlers,
            // and the workspace stays for the parent. If the alarm ends the child instead,
            // WIFEXITED below is false.
            _exit(Read() == "<error " + std::to_string(ERROR_FILE_NOT_FOUND) + ">" ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << (pipe ? "pipe" : "directory");
    }
}

// A value set aside keeps its bytes, also when they are more than any
// buffer reads, and replaces an older copy.
TEST(Registry, AValueIsKeptAsAnotherWhole) {
    TempWorkspace ws;
    const std::string key = "config/Ostrevane/Quillory/";
    // 12 characters and 3000 blanks make 3012 bytes, far beyond the 80 that Read offers by
    // default.
    const std::string stored = "1 255 255 42" + std::string(3000, ' ');
    ASSERT_EQ(Write(stored.c_str()), ERROR_SUCCESS);
    ws.WriteFile(key + "Options.damaged", "older");
    HKEY handle = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, Key, 0, KEY_ALL_ACCESS, &handle), ERROR_SUCCESS);
    EXPECT_EQ(RegKeepValueAs(handle, "Options", "Options.damaged"), ERROR_SUCCESS);
    // The new name has to stay within the key's directory: one that climbs out of it is refused.
    EXPECT_NE(RegKeepValueAs(handle, "Options", "../escape"), ERROR_SUCCESS);
    RegCloseKey(handle);
    EXPECT_EQ(ws.ReadFile(key + "Options.damaged"), stored);
    EXPECT_EQ(ws.ReadFile(key + "Options"), stored);
}

}  // namespace
