// Finding data files loose, in the archives and in the directory tree.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <thread>

#include "engine/files/file_locator.h"
#include "engine/files/one_format.h"
#include "support/temp_workspace.h"

namespace {

using Members = std::vector<std::pair<std::string, std::string>>;

// Keeps the members in the order given, duplicates included, because BuildOneArchive takes a list
// and not a map. The bytes come back as a string so that a test can damage single bytes before
// writing the file.
std::string Archive(const Members& members) {
    OneInput input;
    for (const auto& m : members)
        input.emplace_back(m.first, std::vector<std::uint8_t>(m.second.begin(), m.second.end()));
    auto bytes = BuildOneArchive(input);
    return std::string(bytes.begin(), bytes.end());
}

// What a lookup gives: the located bytes (read as the callers read them), or "<none>".
std::string Located(const char* name) {
    // Both values start as 12345, so a lookup that fails without writing them is caught by the
    // zero checks below.
    LocatedOffset = LocatedSize = 12345;
    std::FILE* file = LocateFile(name);
    if (file == nullptr) {
        EXPECT_EQ(LocatedOffset, 0u);
        EXPECT_EQ(LocatedSize, 0u);
        return "<none>";
    }
    // The stream must already stand at the first byte of the data, since nothing here seeks before
    // reading.
    EXPECT_EQ(std::ftell(file), long(LocatedOffset));
    // Reads exactly LocatedSize bytes and not up to the end of the stream: in an archive the next
    // member follows directly.
    std::string data(LocatedSize, '\0');
    EXPECT_EQ(std::fread(data.data(), 1, data.size(), file), data.size());
    std::fclose(file);
    return data;
}

class FileLocator : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, so no file from one test can satisfy a
    // lookup in another.
    TempWorkspace workspace;
};

TEST_F(FileLocator, LooseFileComesBeforeEveryArchive) {
    workspace.WriteFile("TITEL.PIX", "loose!");
    workspace.WriteFile("ONLY.ONE", Archive({{"TITEL.PIX", "archived"}}));
    EXPECT_EQ(Located("TITEL.PIX"), "loose!");
    EXPECT_EQ(LocatedOffset, 0u);
    EXPECT_EQ(LocatedSize, 6u);
    EXPECT_STREQ(LocatedPath(), "TITEL.PIX");
}

TEST_F(FileLocator, ArchivesAreAskedInTheirOrderAndTheFirstEntryWins) {
    // A is in all four archives and C in two of them, so the answers "only" and "data-c" come from
    // the lookup order. The files are written in another order, which therefore cannot explain the
    // result.
    workspace.WriteFile("VIDEO.ONE", Archive({{"A", "video"}, {"D", "video-d"}}));
    workspace.WriteFile("AUDIO.ONE", Archive({{"A", "audio"}, {"C", "audio-c"}}));
    workspace.WriteFile("DATA.ONE", Archive({{"A", "data"}, {"B", "data-b"}, {"C", "data-c"}}));
    workspace.WriteFile("ONLY.ONE", Archive({{"X", "only-x1"}, {"A", "only"}, {"X", "only-x2"}}));
    EXPECT_EQ(Located("A"), "only");
    EXPECT_STREQ(LocatedPath(), "ONLY.ONE");
    EXPECT_EQ(Located("X"), "only-x1");
    EXPECT_EQ(Located("B"), "data-b");
    EXPECT_EQ(Located("C"), "data-c");
    EXPECT_EQ(Located("D"), "video-d");
    EXPECT_STREQ(LocatedPath(), "VIDEO.ONE");
    // D is the second member of VIDEO.ONE. Its data start after the header, two directory entries
    // and the 5 bytes of "video".
    EXPECT_EQ(LocatedOffset, OneHeaderSize + 2 * OneEntrySize + 5);
}

TEST_F(FileLocator, MemberNamesIgnoreLetterCaseOnly) {
    workspace.WriteFile("DATA.ONE", Archive({{"UPPER.PIX", "u"},
                                             {"lower.pix", "l"},
                                             {"SOUND\\SPIEL.MOD", "m"},
                                             {"\xC4RGER.PIX", "a"}}));
    // The bytes C4 and E4 are the two cases of one accented letter in Latin-1. They must stay
    // different, as only ASCII letters are folded. A name is compared whole: neither its last
    // part, nor a shorter or longer form, nor a slash in place of the backslash may match.
    struct Case {
        const char* name;
        const char* found;
    };
    for (Case c :
         {Case{"upper.pix", "u"}, Case{"UpPeR.PiX", "u"}, Case{"LOWER.PIX", "l"},
          Case{"sound\\spiel.mod", "m"}, Case{"SPIEL.MOD", "<none>"},
          Case{"SOUND/SPIEL.MOD", "<none>"}, Case{"\xE4RGER.PIX", "<none>"},
          Case{"\xC4RGER.PIX", "a"}, Case{"UPPER.PI", "<none>"}, Case{"UPPER.PIXX", "<none>"}})
        EXPECT_EQ(Located(c.name), c.found) << c.name;
}

TEST_F(FileLocator, TreeSearchFindsFilesAtAnyDepthUnderTheirRealName) {
    workspace.WriteFile("a/b/c/d/Deep.Wav", "deep");
    workspace.WriteFile("SOUND/TITEL.MOD", "module");
    // The search ignores letter case but reports the spelling on disk, with backslashes and
    // starting from ".".
    EXPECT_EQ(Located("DEEP.WAV"), "deep");
    EXPECT_EQ(LocatedOffset, 0u);
    EXPECT_STREQ(LocatedPath(), ".\\a\\b\\c\\d\\Deep.Wav");
    // A path is found only where it leads from the current directory.
    EXPECT_EQ(Located("SOUND\\TITEL.MOD"), "module");
    // This path does exist below "a", but a name with directories in it is not searched for
    // further down the tree.
    EXPECT_EQ(Located("b\\c\\d\\Deep.Wav"), "<none>");
    // Directories are never the match.
    EXPECT_EQ(Located("sound"), "<none>");
}

TEST_F(FileLocator, SearchDirectoryTreeLeavesTheBufferAloneWithoutAMatch) {
    workspace.WriteFile("x/y/FOUND.BIN", "1");
    char buffer[1024] = "missing.bin";
    // The buffer is both input and output: it carries the wanted name in and the found path out.
    // SearchFound is cleared by the caller, and the second search relies on the first one having
    // left it at 0.
    SearchFound = 0;
    SearchDirectoryTree(".", buffer);
    EXPECT_EQ(SearchFound, 0);
    EXPECT_STREQ(buffer, "missing.bin");
    std::strcpy(buffer, "found.bin");
    SearchDirectoryTree(".", buffer);
    EXPECT_EQ(SearchFound, 1);
    EXPECT_STREQ(buffer, ".\\x\\y\\FOUND.BIN");
}

TEST_F(FileLocator, DirectoryLinkLoopsEndTheSearch) {
    workspace.WriteFile("loop/file.txt", "x");
    // Links back up the tree, several per directory: each directory is walked once.
    for (const char* link : {"/loop/up", "/loop/up2", "/loop/up3"})
        ASSERT_EQ(symlink("..", (workspace.Path() + link).c_str()), 0);
    // A name that exists nowhere forces the walk through the whole tree. Each link leads back to
    // the root, so without a record of visited directories three links would triple the number of
    // paths at each round.
    EXPECT_EQ(Located("NOWHERE.TXT"), "<none>");
    EXPECT_EQ(Located("FILE.TXT"), "x");
}

TEST_F(FileLocator, ArchivesThatHoldNothingArePassedOver) {
    // Each of the next three archives has one byte near its start changed but still carries an
    // entry A. The answer "video" shows that such an archive is skipped and does not end the
    // lookup.
    std::string mixed = Archive({{"A", "mixed"}});
    mixed[1] = 'o';
    std::string zero = Archive({{"A", "zero"}});
    zero[2] = 0;
    std::string negative = Archive({{"A", "negative"}});
    negative[5] = char(0x80);
    workspace.WriteFile("ONLY.ONE", mixed);
    workspace.WriteFile("DATA.ONE", zero);
    workspace.WriteFile("AUDIO.ONE", negative);
    workspace.WriteFile("VIDEO.ONE", Archive({{"A", "video"}}));
    EXPECT_EQ(Located("A"), "video");
}

TEST_F(FileLocator, DamagedArchivesNeverLeadOutsideTheFile) {
    std::string archive =
        Archive({{"BIG", "0123456789"}, {"BIG", "second"}, {"NAMELESS", "n"}, {"CUT", "c"}});
    // The first BIG claims more bytes than the file has; the second is used.
    archive[OneHeaderSize + OneNameSize + 4] = char(0xFF);
    // The ten-byte member now claims 65535 bytes, as both low bytes of its size are 0xFF.
    archive[OneHeaderSize + OneNameSize + 5] = char(0xFF);
    // NAMELESS loses its terminator.
    std::memset(&archive[OneHeaderSize + 2 * OneEntrySize], 'N' ^ NameMask, OneNameSize);
    // CUT stands behind both damaged entries, so finding it shows that a bad entry is stepped over
    // and the rest of the directory is still read.
    workspace.WriteFile("DATA.ONE", archive);
    EXPECT_EQ(Located("BIG"), "second");
    EXPECT_EQ(Located("NAMELESS"), "<none>");
    EXPECT_EQ(Located("CUT"), "c");
    // A directory shorter than its count.
    workspace.WriteFile("DATA.ONE", archive.substr(0, OneHeaderSize + OneEntrySize + 100));
    // Only the first entry and 100 bytes of the second are left, while CUT is the fourth.
    EXPECT_EQ(Located("CUT"), "<none>");
    workspace.WriteFile("DATA.ONE", "OO");
    EXPECT_EQ(Located("CUT"), "<none>");
}

// Runs the lookups; should one wait on a pipe, the watchdog gives the pipes a
// writer that leaves at once, so the wait ends and the test fails instead of hanging.
bool FinishesWithoutWaiting(const std::vector<std::string>& pipes,
                            const std::function<void()>& lookups) {
    // Shared between the watchdog and the calling thread, hence atomic.
    std::atomic<bool> done{false}, waited{false};
    std::thread watchdog([&] {
        // The short sleep lets a normal run end within about 10 ms of the lookups. After five
        // seconds the pipes are served again in each round, because the lookups may get stuck on
        // one pipe after another.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            if (std::chrono::steady_clock::now() < deadline) continue;
            waited = true;
            for (const std::string& pipe : pipes) {
                // Opening a pipe for writing with O_NONBLOCK fails at once when nobody is reading,
                // so the watchdog cannot block itself. If a reader is waiting, the open releases
                // it and the close gives it end of file.
                int writer = open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
                if (writer >= 0) close(writer);
            }
        }
    });
    lookups();
    // Must be set before the join, or the watchdog would loop for ever.
    done = true;
    watchdog.join();
    return !waited;
}

TEST_F(FileLocator, PipesNamedLikeDataFilesArePassedOver) {
    workspace.WriteFile("DATA.ONE", Archive({{"TITEL.PIX", "archived"}}));
    // Written only so that the directory "deep" exists for mkfifo.
    workspace.WriteFile("deep/x", "");
    std::vector<std::string> pipes;
    // One pipe for each way a file is opened: as a loose file, as an archive and as a match in the
    // tree.
    for (const char* name : {"TITEL.PIX", "ONLY.ONE", "deep/PIPE.WAV"}) {
        pipes.push_back(workspace.Path() + "/" + name);
        ASSERT_EQ(mkfifo(pipes.back().c_str(), 0600), 0) << name;
    }
    EXPECT_TRUE(FinishesWithoutWaiting(pipes, [] {
        EXPECT_EQ(Located("TITEL.PIX"), "archived");
        EXPECT_EQ(Located("PIPE.WAV"), "<none>");
        EXPECT_EQ(Located("deep\\PIPE.WAV"), "<none>");
    }));
}

TEST_F(FileLocator, SizeZeroMemberIsFound) {
    // An empty member still gives a stream, so callers must tell "found" by the pointer and not by
    // the size. Its offset is the one AFTER has too.
    workspace.WriteFile("AUDIO.ONE", Archive({{"EMPTY.WAV", ""}, {"AFTER", "after"}}));
    EXPECT_EQ(Located("EMPTY.WAV"), "");
    EXPECT_EQ(LocatedSize, 0u);
    EXPECT_EQ(LocatedOffset, OneHeaderSize + 2 * OneEntrySize);
}

TEST_F(FileLocator, FailedLookupsZeroTheLocatedValues) {
    workspace.WriteFile("DATA.ONE", Archive({{"A", "abc"}}));
    EXPECT_EQ(Located("A"), "abc");
    EXPECT_EQ(Located("MISSING"), "<none>");
    EXPECT_STREQ(LocatedPath(), "");
    // Longer than the 1024-byte buffer that SearchDirectoryTree is given in the test above; such a
    // name has to fail like any missing one.
    EXPECT_EQ(Located(std::string(2000, 'L').c_str()), "<none>");
    EXPECT_EQ(Located(""), "<none>");
    EXPECT_EQ(OpenArchiveMember("NOSUCH.ONE", "A"), nullptr);
    EXPECT_EQ(LocatedOffset + LocatedSize, 0u);
    std::FILE* member = OpenArchiveMember("DATA.ONE", "a");
    ASSERT_NE(member, nullptr);
    EXPECT_EQ(LocatedSize, 3u);
    std::fclose(member);
}

}  // namespace
