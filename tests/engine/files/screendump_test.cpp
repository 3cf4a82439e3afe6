// Screendumps: the exact BMP written for the visible screen.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <set>

#include "engine/files/screendump.h"
#include "fixtures.h"
#include "support/display_fixture.h"
#include "surface_reading.h"

namespace {

std::uint32_t Le32(const Bytes& file, std::size_t at) {
    return std::uint8_t(file[at]) | std::uint8_t(file[at + 1]) << 8 |
           std::uint8_t(file[at + 2]) << 16 | std::uint32_t(std::uint8_t(file[at + 3])) << 24;
}

unsigned Le16(const Bytes& file, std::size_t at) {
    return std::uint8_t(file[at]) | std::uint8_t(file[at + 1]) << 8;
}

// The files in the directory, hidden ones included.
std::set<std::string> Names(const std::string& directory) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory))
        if (!entry.is_directory()) names.insert(entry.path().filename().string());
    return names;
}

// A dump written in a child process whose files may grow to at most
// maxBytes (a disk that fills up mid-write): its result, and what it said
// on standard error.
std::pair<int, std::string> DumpWithFileLimit(const char* name, rlim_t maxBytes) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return {-1, ""};
    const pid_t child = fork();
    if (child == 0) {
        dup2(pipeEnds[1], 2);
        const rlimit limit{maxBytes, maxBytes};
        std::signal(SIGXFSZ, SIG_IGN);  // the write fails instead of ending the process
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(99);
        _exit(WriteScreendump(name, PrimarySurface, nullptr));
    }
    close(pipeEnds[1]);
    std::string said;
    char chunk[256];
    for (ssize_t n; (n = read(pipeEnds[0], chunk, sizeof chunk)) > 0;)
        said.append(chunk, std::size_t(n));
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, said};
}

// Puts pixel values on the back buffer and flips them onto the visible surface.
void ShowPixels(const std::vector<std::pair<int, std::uint16_t>>& columnsOfBottomRow,
                std::uint16_t topLeft) {
    FillSurface(BackBuffer, 0);
    DDSURFACEDESC desc{};
    desc.dwSize = sizeof desc;
    ASSERT_TRUE(Succeeded(BackBuffer->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr)));
    auto* first = static_cast<std::uint8_t*>(desc.lpSurface);
    auto set = [&](int x, int y, std::uint16_t value) {
        std::memcpy(first + std::ptrdiff_t(y) * desc.lPitch + 2 * x, &value, 2);
    };
    for (const auto& [x, value] : columnsOfBottomRow) set(x, 479, value);
    set(0, 0, topLeft);
    BackBuffer->Unlock(desc.lpSurface);
    PrimarySurface->Flip(nullptr, DDFLIP_WAIT);
}

TEST(Screendump, HeaderIsExact) {
    HeadlessDisplay display(6);
    ShowPixels({}, 0);
    EXPECT_EQ(WriteScreendump("zbdmp001.bmp", PrimarySurface, nullptr), 1);
    // Nothing else is left in the directory (no temporary file).
    EXPECT_EQ(Names(display.Workspace().Path()), std::set<std::string>{"ZBDMP001.BMP"});
    Bytes file = display.Workspace().ReadFile("ZBDMP001.BMP");
    ASSERT_EQ(file.size(), 614454u);
    EXPECT_EQ(file.substr(0, 2), "BM");
    struct Field {
        std::size_t at;
        int size;
        std::uint32_t value;
    };
    for (Field f :
         {Field{2, 4, 614454}, Field{6, 2, 0}, Field{8, 2, 0}, Field{10, 4, 54}, Field{14, 4, 40},
          Field{18, 4, 640}, Field{22, 4, 480}, Field{26, 2, 1}, Field{28, 2, 16}, Field{30, 4, 0},
          Field{34, 4, 614400}, Field{38, 4, 0}, Field{42, 4, 0}, Field{46, 4, 0}, Field{50, 4, 0}})
        EXPECT_EQ(f.size == 4 ? Le32(file, f.at) : Le16(file, f.at), f.value) << "offset " << f.at;
}

TEST(Screendump, Rgb565IsStoredAsRgb555BottomRowFirst) {
    HeadlessDisplay display(6);
    ShowPixels({{0, 0xFFFF}, {1, 0xF800}, {2, 0x07E0}, {3, 0x0020}, {4, 0x001F}, {639, 0x0841}},
               0xF800);
    WriteScreendump("D.BMP", PrimarySurface, nullptr);
    Bytes file = display.Workspace().ReadFile("D.BMP");
    ASSERT_EQ(file.size(), 614454u);
    struct Case {
        int x;
        unsigned stored;
    };
    for (Case c : {Case{0, 0x7FFF}, Case{1, 0x7C00}, Case{2, 0x03E0}, Case{3, 0x0000},
                   Case{4, 0x001F}, Case{639, 0x0421}})
        EXPECT_EQ(Le16(file, 54 + 2 * c.x), c.stored) << c.x;
    // The top screen row is the last stored row.
    EXPECT_EQ(Le16(file, 54 + 479 * 1280), 0x7C00u);
}

TEST(Screendump, Rgb555IsStoredUnchanged) {
    HeadlessDisplay display(5);
    ShowPixels({{0, 0x7FFF}, {1, 0x1234}}, 0x7C00);
    WriteScreendump("D.BMP", PrimarySurface, nullptr);
    Bytes file = display.Workspace().ReadFile("D.BMP");
    ASSERT_EQ(file.size(), 614454u);
    EXPECT_EQ(Le16(file, 54), 0x7FFFu);
    EXPECT_EQ(Le16(file, 56), 0x1234u);
    EXPECT_EQ(Le16(file, 54 + 479 * 1280), 0x7C00u);
}

// A player's files are never replaced: an earlier dump, and a link that
// points nowhere (opening it for writing would create its target).
TEST(Screendump, AnExistingNameIsLeftAsItIs) {
    HeadlessDisplay display(6);
    const TempWorkspace& ws = display.Workspace();
    ShowPixels({{0, 0xFFFF}}, 0xFFFF);
    ws.WriteFile("D.BMP", "mine");
    ASSERT_EQ(symlink("GONE.BMP", (ws.Path() + "/LINK.BMP").c_str()), 0);
    EXPECT_EQ(WriteScreendump("d.bmp", PrimarySurface, nullptr), ScreendumpNameTaken);
    EXPECT_EQ(ws.ReadFile("D.BMP"), "mine");
    EXPECT_EQ(WriteScreendump("LINK.BMP", PrimarySurface, nullptr), ScreendumpNameTaken);
    EXPECT_FALSE(ws.Exists("GONE.BMP"));
    EXPECT_EQ(WriteScreendump("E.BMP", PrimarySurface, nullptr), 1);
    EXPECT_EQ(ws.ReadFile("E.BMP").size(), 614454u);
}

TEST(Screendump, FailuresWriteNothing) {
    HeadlessDisplay display(6);
    EXPECT_EQ(WriteScreendump("NODIR/D.BMP", PrimarySurface, nullptr), 1);
    EXPECT_FALSE(display.Workspace().Exists("NODIR"));
    EXPECT_EQ(WriteScreendump("N.BMP", nullptr, nullptr), 1);
    EXPECT_FALSE(display.Workspace().Exists("N.BMP"));
    // A lost surface cannot be locked.
    LoseAllSurfaces();
    EXPECT_EQ(WriteScreendump("L.BMP", PrimarySurface, nullptr), 1);
    EXPECT_FALSE(display.Workspace().Exists("L.BMP"));
}

// A disk that fills up while the dump is written (an empty one, one that
// takes the headers, one that lacks a single byte): no file, whole or cut
// off, is left, and standard error says which dump failed and why.
TEST(Screendump, AWriteThatFailsLeavesNothing) {
    HeadlessDisplay display(6);
    ShowPixels({{0, 0xFFFF}}, 0xFFFF);
    for (rlim_t room : {rlim_t{0}, rlim_t{54}, rlim_t{614453}}) {
        const auto [result, said] = DumpWithFileLimit("zbdmp007.bmp", room);
        EXPECT_EQ(result, 1) << room;
        EXPECT_EQ(Names(display.Workspace().Path()), std::set<std::string>{}) << room;
        EXPECT_NE(said.find("ZBDMP007.BMP"), std::string::npos) << said;
        EXPECT_NE(said.find(std::strerror(EFBIG)), std::string::npos) << said;
    }
    // With room for it, the same dump is written whole.
    EXPECT_EQ(DumpWithFileLimit("zbdmp007.bmp", 614454).first, 1);
    EXPECT_EQ(display.Workspace().ReadFile("ZBDMP007.BMP").size(), 614454u);
}

TEST(Screendump, SmallSurfaceIsCapturedWithBlackAround) {
    HeadlessDisplay display(6);
    IDirectDrawSurface* small = MakeSurface(2, 2);
    FillSurface(small, 0xFFFF);
    std::vector<std::uint8_t> buffer(4 * 3 * 2, 0xAB);
    ASSERT_TRUE(CaptureSurface(small, buffer.data(), 4, 3));
    EXPECT_EQ(buffer[0] | buffer[1] << 8, 0xFFFF);
    EXPECT_EQ(buffer[4] | buffer[5] << 8, 0);
    EXPECT_EQ(buffer[2 * 8] | buffer[2 * 8 + 1] << 8, 0);
    small->Release();
}

}  // namespace
