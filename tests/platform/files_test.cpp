// Game paths: backslashes, directory listings.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/files.h"
#include "support/temp_workspace.h"

namespace {

// Runs the Windows-style file calls in a fresh TempWorkspace, where relative game paths resolve
// against files the tests have just written. OpenGameFile must turn backslashes into a path this
// system opens, and the listing calls share one handle and one data record from the first entry to
// FindClose.
TEST(GameFiles, BackslashPathsOpenOnThisSystem) {
    TempWorkspace ws;
    ws.WriteFile("SOUND/TITEL.MOD", "mod");
    std::FILE* file = OpenGameFile("SOUND\\TITEL.MOD", "rb");
    ASSERT_NE(file, nullptr);
    char text[4] = {};
    EXPECT_EQ(std::fread(text, 1, 3, file), 3u);
    EXPECT_STREQ(text, "mod");
    std::fclose(file);
    EXPECT_EQ(OpenGameFile("SOUND", "rb"), nullptr);  // a directory is no file
}

TEST(GameFiles, WritesGoToTheCurrentDirectory) {
    TempWorkspace ws;
    std::FILE* file = OpenGameFile("ZBDMP000.BMP", "wb");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
    EXPECT_TRUE(ws.Exists("ZBDMP000.BMP"));
}

TEST(GameFiles, ListingReturnsEveryEntryWithDirectoriesMarked) {
    TempWorkspace ws;
    ws.WriteFile("SOUND/a.mod", "");
    ws.WriteFile("README", "");
    ws.WriteFile("DATA.ONE", "");
    WIN32_FIND_DATAA data;
    HANDLE handle = FindFirstFileA(".\\*.*", &data);
    ASSERT_NE(handle, INVALID_HANDLE_VALUE);
    std::set<std::string> files, directories;
    // FindFirstFileA has already filled data with the first entry, so the body runs before the
    // next one is fetched.
    do {
        (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY ? directories : files)
            .insert(data.cFileName);
    } while (FindNextFileA(handle, &data));
    FindClose(handle);
    // Compared as a whole set: a.mod turning up from inside SOUND would fail here.
    EXPECT_EQ(files, (std::set<std::string>{"README", "DATA.ONE"}));
    EXPECT_TRUE(directories.count("SOUND"));
    EXPECT_TRUE(directories.count("config"));
    EXPECT_TRUE(directories.count("."));
    EXPECT_EQ(FindFirstFileA(".\\missing\\*.*", &data), INVALID_HANDLE_VALUE);
}

}  // namespace
