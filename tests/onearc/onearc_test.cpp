// The onearc tool: packing, listing and extracting, and what it refuses.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "engine/files/file_locator.h"
#include "engine/files/one_format.h"
#include "support/temp_workspace.h"

namespace fs = std::filesystem;

namespace {

// The status is the tool's exit code, or -1 if it could not be started or did not exit normally.
struct ToolRun {
    int status;
    std::string output;  // standard output and error together
};

// The command goes through the shell, so quotes and backslashes in arguments are interpreted there
// before the tool sees them. Relative names are resolved in the current directory.
ToolRun Onearc(const std::string& arguments) {
    std::string command = std::string(ONEARC_PATH) + " " + arguments + " 2>&1";
    ToolRun run{-1, ""};
    std::FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    char chunk[512];
    // Reads to the end before pclose, because a tool with much to say would otherwise block on a
    // full pipe.
    while (std::size_t got = std::fread(chunk, 1, sizeof chunk, pipe))
        run.output.append(chunk, got);
    int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// Builds the archive with the library instead of the tool, so that tests can choose hostile member
// names and damage single bytes before writing it.
std::string ArchiveOf(const OneInput& members) {
    auto bytes = BuildOneArchive(members);
    return std::string(bytes.begin(), bytes.end());
}

std::vector<std::uint8_t> Data(const std::string& text) {
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

// Every regular file below root, as relative path and contents.
std::map<std::string, std::string> Tree(const TempWorkspace& workspace, const std::string& root) {
    // The map is sorted, so two trees compare equal whatever order the file system lists them in.
    // Empty directories do not appear.
    std::map<std::string, std::string> files;
    fs::path base = fs::path(workspace.Path()) / root;
    for (const auto& entry : fs::recursive_directory_iterator(base))
        if (entry.is_regular_file())
            files[entry.path().lexically_relative(base).string()] = workspace.ReadFile(
                (fs::path(root) / entry.path().lexically_relative(base)).string());
    return files;
}

TEST(Onearc, RoundTripsADirectory) {
    TempWorkspace workspace;
    std::string binary;
    // The pattern holds every byte value, shifts after each 256 bytes and runs past 65536, so text
    // conversion, repeated blocks or a 16-bit size would show.
    for (int i = 0; i < 70000; ++i) binary.push_back(char(i * 7 + i / 256));
    workspace.WriteFile("data/TITEL.PIX", "title picture");
    workspace.WriteFile("data/SOUND/TITEL.MOD", binary);
    workspace.WriteFile("data/SOUND/deep/x.wav", "x");
    // An empty file must survive the round trip as well.
    workspace.WriteFile("data/EMPTY", "");
    ToolRun create = Onearc("create ALL.ONE data");
    ASSERT_EQ(create.status, 0) << create.output;

    ToolRun list = Onearc("list ALL.ONE");
    ASSERT_EQ(list.status, 0) << list.output;
    // Members are listed with backslashes although the files came from paths with slashes; 70000
    // is the size of the binary.
    for (const char* name :
         {"TITEL.PIX", "SOUND\\TITEL.MOD", "SOUND\\deep\\x.wav", "EMPTY", "70000"})
        EXPECT_NE(list.output.find(name), std::string::npos) << name << "\n" << list.output;

    // The game finds the members under their names.
    fs::rename(fs::path(workspace.Path()) / "ALL.ONE", fs::path(workspace.Path()) / "DATA.ONE");
    // The name is given in lower case on purpose, as the lookup must ignore case. The call also
    // leaves the member's size in LocatedSize, and the returned stream has to be closed here.
    std::FILE* module = OpenArchiveMember("DATA.ONE", "sound\\titel.mod");
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(LocatedSize, 70000u);
    std::fclose(module);

    // The directory is made first; another test expects -C to be refused for one that does not
    // exist.
    fs::create_directory(fs::path(workspace.Path()) / "out");
    ToolRun extract = Onearc("extract -C out DATA.ONE");
    ASSERT_EQ(extract.status, 0) << extract.output;
    EXPECT_EQ(Tree(workspace, "out"), Tree(workspace, "data"));
}

TEST(Onearc, NamesFilesAndExtractsChosenMembers) {
    TempWorkspace workspace;
    workspace.WriteFile("a.txt", "aaa");
    workspace.WriteFile("b.txt", "bbbb");
    // The single quotes keep the shell from taking the backslash. The part before the equals sign
    // becomes the member name, the part after it is the file to read.
    ASSERT_EQ(Onearc("create T.ONE a.txt 'SOUND\\SPIEL.MOD=b.txt'").status, 0);
    ToolRun list = Onearc("list T.ONE");
    EXPECT_NE(list.output.find("a.txt"), std::string::npos);
    EXPECT_NE(list.output.find("SOUND\\SPIEL.MOD"), std::string::npos);
    // Without quotes the shell turns two backslashes into one. The member is asked for in lower
    // case but written under its stored name, with the backslash as a directory.
    ToolRun extract = Onearc("extract T.ONE sound\\\\spiel.mod");
    ASSERT_EQ(extract.status, 0) << extract.output;
    EXPECT_EQ(workspace.ReadFile("SOUND/SPIEL.MOD"), "bbbb");
    ToolRun missing = Onearc("extract T.ONE NOSUCH");
    EXPECT_NE(missing.status, 0);
    EXPECT_NE(missing.output.find("NOSUCH"), std::string::npos);
}

TEST(Onearc, RefusesBadInputWithAMessage) {
    TempWorkspace workspace;
    workspace.WriteFile("a.txt", "a");
    workspace.WriteFile("A.TXT.2", "b");
    workspace.WriteFile("not.one", "PK\x03\x04 something else");
    struct Case {
        std::string arguments;
        std::string says;
    };
    // The second case names one member twice, since a.txt and A.TXT differ in case alone. Each
    // case needs both a failing status and a message containing the given text.
    for (const Case& c : {Case{"create X.ONE missing.txt", "missing.txt"},
                          Case{"create X.ONE a.txt A.TXT=a.txt", "twice"},
                          Case{"list not.one", "not a ONE archive"},
                          Case{"list nothing.one", "nothing.one"}, Case{"create X.ONE", "usage"},
                          Case{"frobnicate", "usage"}, Case{"extract -C nodir not.one", "not"}}) {
        ToolRun run = Onearc(c.arguments);
        EXPECT_NE(run.status, 0) << c.arguments;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << c.arguments << ": " << run.output;
    }
    // None of the failed create commands may leave an archive behind, not even an unfinished one.
    EXPECT_FALSE(workspace.Exists("X.ONE"));
}

TEST(Onearc, ExtractionNeverLeavesTheTargetDirectory) {
    TempWorkspace workspace;
    fs::create_directories(fs::path(workspace.Path()) / "target/inside");
    fs::create_directories(fs::path(workspace.Path()) / "elsewhere");
    // A directory link inside the target that leads out of it, for the member link\through to try.
    fs::create_symlink(fs::path(workspace.Path()) / "elsewhere",
                       fs::path(workspace.Path()) / "target/link");
    // The bad names climb out with either separator, start at the root, climb out from within a
    // real directory, pass through the link, have an empty part between two separators or hold a
    // control character. The one good member shows that extraction goes on past the refused ones.
    workspace.WriteFile("EVIL.ONE", ArchiveOf({{"..\\escaped", Data("1")},
                                               {"../escaped2", Data("2")},
                                               {"/tmp/absolute", Data("3")},
                                               {"\\rooted", Data("3b")},
                                               {"inside\\..\\..\\escaped3", Data("4")},
                                               {"link\\through", Data("5")},
                                               {"a\\\\b", Data("6")},
                                               {"ok\\fine.txt", Data("good")},
                                               {"bell\x07", Data("7")}}));
    ToolRun run = Onearc("extract -C target EVIL.ONE");
    // One refused member is enough for a failing status, even though the good file was written.
    EXPECT_NE(run.status, 0);
    EXPECT_EQ(workspace.ReadFile("target/ok/fine.txt"), "good");
    EXPECT_FALSE(workspace.Exists("escaped"));
    EXPECT_FALSE(workspace.Exists("escaped2"));
    EXPECT_FALSE(workspace.Exists("escaped3"));
    EXPECT_FALSE(workspace.Exists("elsewhere/through"));
    EXPECT_FALSE(workspace.Exists("target/a/b"));
    // The control character must be printed as an escape, so that a member name cannot send raw
    // codes to the terminal.
    EXPECT_NE(run.output.find("\\x07"), std::string::npos) << run.output;
    std::size_t files = 0;
    // Counts the whole workspace, so a file that landed under an unexpected name is found too. The
    // walk does not follow the directory link.
    for (const auto& entry : fs::recursive_directory_iterator(workspace.Path()))
        files += entry.is_regular_file();
    EXPECT_EQ(files, 2u);  // EVIL.ONE and ok/fine.txt
}

TEST(Onearc, DamagedArchivesAreListedAsFarAsTheyGo) {
    TempWorkspace workspace;
    std::string archive = ArchiveOf({{"FIRST", Data("one")}, {"SECOND", Data("two")}});
    // Skips the header, the whole first entry and the second entry's name, then changes the
    // highest byte of the offset stored low byte first. That puts the offset at 0x40000000 or
    // more.
    archive[OneHeaderSize + OneEntrySize + OneNameSize + 3] =
        0x40;  // SECOND's offset far beyond the file
    workspace.WriteFile("D.ONE", archive.substr(0, archive.size()));
    ToolRun list = Onearc("list D.ONE");
    // Listing still succeeds: the damaged entry is left out and counted, and the intact one is
    // shown.
    EXPECT_EQ(list.status, 0);
    EXPECT_NE(list.output.find("FIRST"), std::string::npos);
    EXPECT_EQ(list.output.find("SECOND"), std::string::npos);
    EXPECT_NE(list.output.find("1 damaged"), std::string::npos) << list.output;
    // Cut down to its first 100 bytes, the file is still recognised and listed without an error
    // status.
    workspace.WriteFile("S.ONE", archive.substr(0, 100));
    EXPECT_EQ(Onearc("list S.ONE").status, 0);
}

// A link planted where onearc once put its temporary file, or where the file
// itself goes, never makes onearc write outside the place it was asked to.
TEST(Onearc, PlantedLinksAreNeverWrittenThrough) {
    struct Case {
        std::string command, link, written;
    };  // written: "" if refused
    // The two commands differ when the link sits on the final name: extract refuses and create
    // puts its archive in place of the link. A link on the .onearc-part name stops neither.
    const Case cases[] = {
        {"extract -C target T.ONE", "target/FELD1.JPG.onearc-part", "target/FELD1.JPG"},
        {"extract -C target T.ONE", "target/FELD1.JPG", ""},
        {"create target/X.ONE FELD1.JPG", "target/X.ONE.onearc-part", "target/X.ONE"},
        {"create target/X.ONE FELD1.JPG", "target/X.ONE",
         "target/X.ONE"},  // the link itself is replaced
    };
    for (const Case& c : cases) {
        // Each case gets a new workspace, so no link or output is left from the one before.
        TempWorkspace workspace;
        fs::path root = workspace.Path();
        workspace.WriteFile("FELD1.JPG", "picture");
        workspace.WriteFile("T.ONE", ArchiveOf({{"FELD1.JPG", Data("picture")}}));
        workspace.WriteFile("outside.txt", "precious");
        fs::create_directory(root / "target");
        fs::create_symlink(root / "outside.txt", root / c.link);
        ToolRun run = Onearc(c.command);
        SCOPED_TRACE(c.command + " with " + c.link + ":\n" + run.output);
        // The link points at this file, so any write through it would change the contents.
        EXPECT_EQ(workspace.ReadFile("outside.txt"), "precious");
        // The tool must succeed exactly when a written file is expected.
        EXPECT_EQ(run.status == 0, !c.written.empty());
        if (!c.written.empty()) {
            // symlink_status looks at the entry itself, so a link to a regular file does not pass.
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(root / c.written)));
        }
        for (const auto& entry : fs::directory_iterator(root / "target")) {
            // A link still in the target must be the planted one; the tool may not leave others.
            if (entry.is_symlink()) {
                EXPECT_EQ(entry.path(), root / c.link);
            }
        }
    }
}

// a\b and a/b are different member names but the same path on disk. The first keeps the file, the
// second is refused with a message naming both, and c is still extracted although the run ends
// with a failing status.
TEST(Onearc, MembersNamingTheSameFileAreNotOverwritten) {
    TempWorkspace workspace;
    workspace.WriteFile(
        "T.ONE", ArchiveOf({{"a\\b", Data("first")}, {"a/b", Data("second")}, {"c", Data("c")}}));
    ToolRun run = Onearc("extract T.ONE");
    EXPECT_NE(run.status, 0);
    EXPECT_EQ(workspace.ReadFile("a/b"), "first");
    EXPECT_EQ(workspace.ReadFile("c"), "c");
    EXPECT_NE(run.output.find("'a/b': same file as 'a\\b'"), std::string::npos) << run.output;
}

// a=b.pix exists as a file, so it is packed under its whole name even though b.pix exists too. No
// file is called c=d.pix, so d.pix is packed as c.
TEST(Onearc, AnArgumentIsNameEqualsFileOnlyIfNoFileHasTheWholeName) {
    TempWorkspace workspace;
    workspace.WriteFile("a=b.pix", "whole name");
    workspace.WriteFile("b.pix", "after the sign");
    workspace.WriteFile("d.pix", "named");
    ToolRun create = Onearc("create T.ONE a=b.pix c=d.pix");
    ASSERT_EQ(create.status, 0) << create.output;
    std::string archive = workspace.ReadFile("T.ONE");
    std::vector<OneMember> members;
    // Reads the archive with the library, which gives the exact names and contents without
    // depending on how list prints them.
    ASSERT_TRUE(ReadOneDirectory(reinterpret_cast<const std::uint8_t*>(archive.data()),
                                 archive.size(), members));
    std::map<std::string, std::string> contents;
    for (const OneMember& member : members)
        contents[member.name] = archive.substr(member.offset, member.size);
    // Comparing the whole map also shows that no further member, such as one named a, was packed.
    EXPECT_EQ(contents,
              (std::map<std::string, std::string>{{"a=b.pix", "whole name"}, {"c", "named"}}));
}

// Only entries that lie within the file are counted as damaged; a directory
// cut short is told apart.
TEST(Onearc, DamagedEntriesAreCountedAmongThosePresent) {
    std::string archive = ArchiveOf({{"FIRST", Data("one")}, {"SECOND", Data("two")}});
    archive[OneHeaderSize + OneEntrySize + OneNameSize + 3] =
        0x40;  // SECOND's offset beyond the file
    std::string claimsMore = archive;
    // The count is stored low byte first, so setting its second byte turns 0x0002 into 0x1002,
    // which is 4098.
    claimsMore[3] = 0x10;  // 4098 entries, 2 present
    struct Case {
        std::string bytes, says, never;
    };
    // The third text is what a wrong count would print. Of 4098 claimed entries 4096 are absent,
    // and adding the damaged SECOND would give 4097. In the last case FIRST is present but its
    // data is cut off, so counting the absent SECOND too would give 2.
    const Case cases[] = {
        {archive, "1 damaged", "ends after"},
        {claimsMore, "1 damaged", "4097"},
        {claimsMore, "ends after 2 of its 4098 entries", "4097"},
        {archive.substr(0, OneHeaderSize + OneEntrySize), "ends after 1 of its 2 entries",
         "2 damaged"},
    };
    for (const Case& c : cases) {
        TempWorkspace workspace;
        workspace.WriteFile("D.ONE", c.bytes);
        ToolRun list = Onearc("list D.ONE");
        // Damage and a cut directory are reported in the output, while the status stays 0.
        EXPECT_EQ(list.status, 0);
        EXPECT_NE(list.output.find(c.says), std::string::npos) << list.output;
        EXPECT_EQ(list.output.find(c.never), std::string::npos) << list.output;
    }
}

}  // namespace
