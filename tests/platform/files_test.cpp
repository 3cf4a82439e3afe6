// Game paths: backslashes, directory listings.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/files.h"
#include "support/temp_workspace.h"

namespace {

TEST(GameFiles, BackslashPathsOpenOnThisSystem) {
    TempWorkspace ws;
    ws.WriteFile("SOUND/TITEL.MOD", "mod");
    std::FILE* file = OpenGameFile("SOUND\\TITEL.MOD", "rb");
    ASSERT_NE(file, nullptr);
    // Zeroed and one byte longer than what is read, so the text is terminated for the comparison.
    char text[4] = {};
    EXPECT_EQ(std::fread(text, 1, 3, file), 3u);
    EXPECT_STREQ(text, "mod");
    std::fclose(file);
    // On Linux a plain fopen can open a directory for reading and fail only at the first read, so
    // the refusal has to come from OpenGameFile.
    EXPECT_EQ(OpenGameFile("SOUND", "rb"), nullptr);  // a directory is no file
}

TEST(GameFiles, WritesGoToTheCurrentDirectory) {
    TempWorkspace ws;
    std::FILE* file = OpenGameFile("ZBDMP000.BMP", "wb");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
    // The name has no folder, so finding it in the workspace shows that it was created in the
    // current directory.
    EXPECT_TRUE(ws.Exists("ZBDMP000.BMP"));
}

TEST(GameFiles, ListingReturnsEveryEntryWithDirectoriesMarked) {
    TempWorkspace ws;
    ws.WriteFile("SOUND/a.mod", "");
    ws.WriteFile("README", "");
    ws.WriteFile("DATA.ONE", "");
    WIN32_FIND_DATAA data;
    // The first call already fills in an entry, hence the do loop, which uses data before asking
    // for the next. As on Windows, *.* also matches names without a dot, such as README.
    HANDLE handle = FindFirstFileA(".\\*.*", &data);
    ASSERT_NE(handle, INVALID_HANDLE_VALUE);
    std::set<std::string> files, directories;
    do {
        (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY ? directories : files)
            .insert(data.cFileName);
    } while (FindNextFileA(handle, &data));
    FindClose(handle);
    // Files are compared as a whole set, directories only by name, since the workspace has
    // directories this test did not make, such as config.
    EXPECT_EQ(files, (std::set<std::string>{"README", "DATA.ONE"}));
    EXPECT_TRUE(directories.count("SOUND"));
    EXPECT_TRUE(directories.count("config"));
    EXPECT_TRUE(directories.count("."));
    EXPECT_EQ(FindFirstFileA(".\\missing\\*.*", &data), INVALID_HANDLE_VALUE);
}

// Gives at most 63 bytes, and "(none)" when the file cannot be opened, which keeps a missing file
// apart from an empty one.
std::string ReadGameFile(const char* path) {
    std::FILE* file = OpenGameFile(path, "rb");
    if (file == nullptr) return "(none)";
    char text[64] = {};
    const std::size_t got = std::fread(text, 1, sizeof text - 1, file);
    std::fclose(file);
    return std::string(text, got);
}

// The player's own folder lies between the start directory and the data:
// what the start directory holds comes first, then the player's own files.
TEST(GameFiles, ThePlayersFolderIsReadAfterTheStartDirectory) {
    TempWorkspace ws;
    const std::string own = "share/quillory/";
    ws.WriteFile("DATA.ONE", "archive");
    ws.WriteFile(own + "FELD1.JPG", "own picture");
    ws.WriteFile(own + "SOUND/TITEL.MOD", "own module");
    ws.WriteFile(own + "FELD2.JPG", "own second");
    // The only name present in both places, so it decides which one wins.
    ws.WriteFile("FELD2.JPG", "started beside it");
    EXPECT_EQ(PlayersFolder(), ws.DataHome() + "/quillory");
    EXPECT_EQ(ReadGameFile("FELD1.JPG"), "own picture");
    EXPECT_EQ(ReadGameFile(".\\FELD1.JPG"), "own picture");
    EXPECT_EQ(ReadGameFile("SOUND\\TITEL.MOD"), "own module");
    EXPECT_EQ(ReadGameFile("FELD2.JPG"), "started beside it");
    EXPECT_EQ(ReadGameFile("DATA.ONE"), "archive");
    EXPECT_EQ(ReadGameFile("FELD3.JPG"), "(none)");
    char missing[256];
    // Resolving succeeds even though neither place has the file; the caller finds out when opening
    // it.
    ASSERT_TRUE(ResolveGamePath("FELD3.JPG", false, missing, sizeof missing));
    EXPECT_STREQ(missing, "FELD3.JPG");  // named where the data are, not in the player's folder
}

TEST(GameFiles, AListingShowsTheStartDirectoryAndThePlayersFolderTogether) {
    TempWorkspace ws;
    ws.WriteFile("DATA.ONE", "");
    ws.WriteFile("SOUND/a.mod", "");
    ws.WriteFile("share/quillory/SOUND/b.mod", "");
    ws.WriteFile("share/quillory/FELD1.JPG", "");
    ws.WriteFile("share/quillory/DATA.ONE", "");
    // Multisets, because a name listed once from each place would count as 2 here, while a set
    // would hide the repeat.
    std::multiset<std::string> top, sound;
    WIN32_FIND_DATAA data;
    for (auto [pattern, names] : {std::pair{".\\*.*", &top}, std::pair{"SOUND\\*.*", &sound}}) {
        HANDLE handle = FindFirstFileA(pattern, &data);
        ASSERT_NE(handle, INVALID_HANDLE_VALUE) << pattern;
        do {
            // Skips the . and .. entries, which would otherwise upset the exact comparison of the
            // SOUND listing.
            if (data.cFileName[0] != '.') names->insert(data.cFileName);
        } while (FindNextFileA(handle, &data));
        FindClose(handle);
    }
    EXPECT_EQ(top.count("DATA.ONE"), 1u);  // each name once
    // The directory exists in both places: it is listed once, but its own listing joins the
    // contents of both.
    EXPECT_EQ(top.count("SOUND"), 1u);
    EXPECT_EQ(top.count("FELD1.JPG"), 1u);
    EXPECT_EQ(sound, (std::multiset<std::string>{"a.mod", "b.mod"}));
}

}  // namespace
