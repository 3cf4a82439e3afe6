// The installed game as a player gets it: installed into a fresh prefix,
// started from an empty directory, it finds its data beside itself and
// leaves its screendumps where it was started.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "disk_audio.h"
#include "engine/files/fixtures.h"
#include "own_module.h"
#include "screen_checks.h"
#include "support/temp_workspace.h"
#include "x_session.h"

namespace fs = std::filesystem;

namespace {

// Binary mode keeps the bytes as they are. A file that cannot be opened gives an empty string, so
// the checks on its contents fail instead of throwing.
std::string FileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The name the desktop knows the game by: entry, metadata, icon, window class.
const std::string AppId = "net.ostrevane.Quillory";

// The bytes are read as unsigned so that values from 0x80 up do not spread their sign: 00 00 02 00
// gives 512. The caller makes sure that four bytes follow at.
std::uint32_t BigEndian32(const std::string& bytes, std::size_t at) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data()) + at;
    return static_cast<std::uint32_t>(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3];
}

// Installs the built game afresh for each test, into a prefix inside that test's own workspace. A
// failed assertion in SetUp keeps the test body from running on a half-finished installation.
class InstallTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        // The pictures are needed by the screen checks later on; a load error is reported here,
        // before time is spent on installing.
        pictures_ = &Pictures(&error);
        ASSERT_EQ(error, "");
        workspace_ = std::make_unique<TempWorkspace>();
        prefix_ = workspace_->Path() + "/prefix";
        const pid_t install = SpawnProgram(
            {QUILLORY_CMAKE_COMMAND, "--install", QUILLORY_BUILD_DIR, "--prefix", prefix_},
            CleanEnvironment());
        ASSERT_GT(install, 0);
        // The installation gets up to two minutes and must end with status 0.
        ASSERT_EQ(WaitForExit(install, 120000), 0) << "cmake --install failed";
    }

    // Borrowed from Pictures and not freed here, unlike the workspace, which the fixture owns.
    const ReferencePictures* pictures_ = nullptr;
    std::unique_ptr<TempWorkspace> workspace_;
    std::string prefix_;
};

TEST_F(InstallTest, InstallsProgramsDataDesktopEntryAndIcons) {
    const fs::path prefix(prefix_);
    EXPECT_TRUE(IsExecutable((prefix / "bin/quillory").string()));
    EXPECT_TRUE(IsExecutable((prefix / "bin/onearc").string()));
    for (const char* archive : {"ONLY.ONE", "DATA.ONE", "AUDIO.ONE", "VIDEO.ONE"}) {
        const fs::path installed = prefix / "share/quillory" / archive;
        // Checked first because FileText returns an empty string for a missing file, and two
        // missing files would compare as equal.
        ASSERT_TRUE(fs::is_regular_file(installed)) << archive;
        EXPECT_EQ(FileText(installed), FileText(fs::path(QUILLORY_BUILD_DIR) / "data" / archive))
            << archive;
    }

    const std::string entry = FileText(prefix / "share/applications" / (AppId + ".desktop"));
    // The line breaks around each text make it match a whole line, so "\nExec=quillory\n" is not
    // satisfied by TryExec=quillory or by an Exec line with arguments.
    const std::vector<std::string> lines = {"[Desktop Entry]\n",
                                            "\nType=Application\n",
                                            "\nName=Quillory\n",
                                            "\nExec=quillory\n",
                                            "\nIcon=" + AppId + "\n",
                                            "\nStartupWMClass=" + AppId + "\n",
                                            "\nCategories=Game;ArcadeGame;\n"};
    for (const std::string& line : lines)
        EXPECT_NE(entry.find(line), std::string::npos) << "desktop entry lacks " << line;

    const std::string metainfo = FileText(prefix / "share/metainfo" / (AppId + ".metainfo.xml"));
    // The version comes from the build, so the test fails when the metadata has no release entry
    // for it.
    for (const std::string& part :
         {"<id>" + AppId + "</id>", "<launchable type=\"desktop-id\">" + AppId + ".desktop<",
          std::string("<release version=\"") + QUILLORY_VERSION + "\""})
        EXPECT_NE(metainfo.find(part), std::string::npos) << "metadata lacks " << part;

    for (unsigned size : {16u, 24u, 32u, 48u, 64u, 128u, 192u, 256u, 512u}) {
        const std::string side = std::to_string(size);
        const std::string icon = FileText(prefix / "share/icons/hicolor" / (side + "x" + side) /
                                          "apps" / (AppId + ".png"));
        // A PNG file starts with an 8-byte signature, followed by the length and type of its first
        // chunk, IHDR. Width and height are at bytes 16 and 20, so 24 bytes must be there before
        // they are read.
        ASSERT_GE(icon.size(), 24u) << "no icon of " << size;
        EXPECT_EQ(icon.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
        EXPECT_EQ(icon.substr(12, 4), "IHDR");
        // The size inside the picture must agree with the directory it is installed in.
        EXPECT_EQ(BigEndian32(icon, 16), size);
        EXPECT_EQ(BigEndian32(icon, 20), size);
    }
    EXPECT_TRUE(fs::is_regular_file(prefix / "share/doc/quillory/copyright"));
}

TEST_F(InstallTest, InstallsTheManualPages) {
    const std::string manual = FileText(fs::path(prefix_) / "share/man/man6/quillory.6");
    // The page source writes hyphens as \-, so the option is searched for in that form.
    for (const char* option : {".TH QUILLORY 6", "\\-\\-window", "\\-\\-integer\\-scale"})
        EXPECT_NE(manual.find(option), std::string::npos) << "manual page lacks " << option;
    const std::string onearc = FileText(fs::path(prefix_) / "share/man/man1/onearc.1");
    for (const char* command : {".TH ONEARC 1", "create", "list", "extract"})
        EXPECT_NE(onearc.find(command), std::string::npos) << "onearc's page lacks " << command;
}

TEST_F(InstallTest, InstalledGameRunsFromAnEmptyDirectory) {
    // Missing tools fail the test rather than skip it.
    ASSERT_TRUE(IsExecutable("/usr/bin/Xvfb") && IsExecutable("/usr/bin/xdotool"))
        << "Xvfb and xdotool are needed (scripts/setup.sh installs them)";
    const std::string empty = workspace_->Path() + "/empty";
    fs::create_directory(empty);
    XServer server;
    ASSERT_FALSE(server.Name().empty()) << "Xvfb did not start";
    // The dummy audio driver lets the game run on a machine without a sound device.
    GameProcess game(server, prefix_ + "/bin/quillory", empty, {"SDL_AUDIODRIVER=dummy"});
    ASSERT_TRUE(game.Started());
    ASSERT_TRUE(game.WaitForWindow(20000)) << "no window titled \"Quillory - Shareware\"";

    const ReferencePictures& p = *pictures_;
    // One counter is handed to all the checks, so it runs on through the whole session.
    int dumps = 0;
    // ScreenShows returns an empty string on success and otherwise a text saying what was wrong,
    // which then appears in the failure. Each check comes before the next key, so a key is pressed
    // only once the screen before it has been seen.
    ASSERT_EQ(ScreenShows(game, empty, &dumps, Shows(p.title, "title picture")), "");
    game.PressKey("Return");
    ASSERT_EQ(ScreenShows(game, empty, &dumps, Shows(p.menu1, "menu, first item")), "");
    game.PressKey("Down");
    ASSERT_EQ(ScreenShows(game, empty, &dumps, Shows(p.menu2, "menu, second item")), "");
    game.PressKey("Down");
    ASSERT_EQ(ScreenShows(game, empty, &dumps, Shows(p.menu3, "menu, last item")), "");
    // The desktop matches the window to its entry and icon by the window's class.
    const pid_t search =
        SpawnProgram({"/usr/bin/xdotool", "search", "--class", "^net\\.ostrevane\\.Quillory$"},
                     {"DISPLAY=" + server.Name()});
    EXPECT_EQ(WaitForExit(search, 10000), 0) << "no window of class " << AppId;
    // Return on the last menu item leaves the game, which must end by itself with status 0.
    game.PressKey("Return");
    EXPECT_EQ(game.WaitForExit(15000), 0);

    // The screendumps and nothing else: options live in the configuration directory.
    for (const auto& file : fs::directory_iterator(empty)) {
        const std::string name = file.path().filename().string();
        // The twelve characters are ZBDMP, three more and .BMP, as in ZBDMP000.BMP.
        EXPECT_TRUE(name.size() == 12 && name.rfind("ZBDMP", 0) == 0 && name.substr(8) == ".BMP")
            << "unexpected file " << name;
    }
}

// A colour no picture of the game's holds in large patches.
constexpr std::uint8_t OwnRed = 200, OwnGreen = 40, OwnBlue = 160;

// The share of the screen in the player's own flat picture.
ScreenCheck ShowsOwnPicture(double share) {
    // The check runs after this function has returned, so it keeps its own copy of share.
    return [share](const Screen& shown) -> std::string {
        // Brings the 8-bit colour down to the 5 bits of a screen pixel and allows one step either
        // way for losses in the JPEG and in scaling. Red 200 becomes 24, so 23 to 25 pass.
        auto near = [](int channel, int full) { return std::abs(channel - full * 31 / 255) <= 1; };
        std::size_t own = 0;
        // All three channels must be near at once, read from 5-5-5 pixels with red on top.
        for (const std::uint16_t pixel : shown.pixels)
            own += near(pixel >> 10 & 31, OwnRed) && near(pixel >> 5 & 31, OwnGreen) &&
                   near(pixel & 31, OwnBlue);
        const double seen = static_cast<double>(own) / static_cast<double>(shown.pixels.size());
        return seen >= share ? "" : "own picture on " + std::to_string(seen) + " of the screen";
    };
}

// Installed and started from a directory without the game's data, the game
// takes the player's own picture and module before its data: from the start
// directory, or from ${XDG_DATA_HOME}/quillory (as when started from the menu).
class OwnFilesTest : public InstallTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(OwnFilesTest, ShowsThePlayersOwnPictureAndPlaysTheirModule) {
    ASSERT_TRUE(IsExecutable("/usr/bin/Xvfb") && IsExecutable("/usr/bin/xdotool"))
        << "Xvfb and xdotool are needed (scripts/setup.sh installs them)";
    // A folder below the workspace; it ends in a slash so that file names can be appended
    // directly.
    const std::string own = GetParam();
    std::vector<std::uint8_t> flat;
    for (int i = 0; i < 800 * 600; ++i) flat.insert(flat.end(), {OwnRed, OwnGreen, OwnBlue});
    workspace_->WriteFile(own + "FELD1.JPG", JpegFile(800, 600, flat, 3));
    workspace_->WriteFile(own + "SOUND/TITEL.MOD", SquareWaveModule());
    const std::string start = workspace_->Path() + "/start";
    // When the player's files are in the start directory it exists already, which
    // create_directories accepts.
    fs::create_directories(start);
    XServer server;
    ASSERT_FALSE(server.Name().empty()) << "Xvfb did not start";

    const std::string audio = workspace_->Path() + "/mixed.raw";
    {
        // The disk driver writes the mixed sound to a file that can be measured. The inner block
        // ends this game before the second one starts.
        GameProcess game(server, prefix_ + "/bin/quillory", start,
                         {"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + audio});
        ASSERT_TRUE(game.WaitForWindow(20000));
        SleepMs(1000);
        // The first second is left out, and only what is added during the next 1.5 seconds is
        // measured.
        const long begin = FileSize(audio);
        SleepMs(1500);
        // A square wave switches between two levels, so more than nine tenths of the sound must
        // lie on the two commonest ones.
        EXPECT_GT(ShareOfTwoCommonestLevels(audio, begin, FileSize(audio)), 0.9)
            << "the title plays the module from the player's folder";
    }
    // A recorded game claims a band along the left side within seconds.
    GameProcess watch(server, prefix_ + "/bin/quillory", start, {"SDL_AUDIODRIVER=dummy"},
                      {"--window", "--replay",
                       std::string(QUILLORY_SOURCE_DIR) + "/tests/replays/captures.qrec"});
    ASSERT_TRUE(watch.WaitForWindow(20000));
    int dumps = 0;
    // A tenth of the screen is enough, since the recorded game uncovers just part of the picture.
    EXPECT_EQ(ScreenShows(watch, start, &dumps, ShowsOwnPicture(0.1)), "");
}

// The values contain slashes, which test names may not, so each gets a name by its index. The
// order here and in the naming function must stay the same.
INSTANTIATE_TEST_SUITE_P(Places, OwnFilesTest, ::testing::Values("share/quillory/", "start/"),
                         [](const auto& info) {
                             return info.index == 0 ? "PlayersFolder" : "StartDirectory";
                         });

}  // namespace
