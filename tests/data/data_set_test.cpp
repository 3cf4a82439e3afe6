// The data set the build leaves in <build>/data, read through the game's own
// code: every picture loads at its size, every member is found, the sounds
// and modules have their structure, and mkdata writes the same bytes twice.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/main_loop.h"
#include "engine/display/display.h"
#include "engine/display/text_font_layout.h"
#include "engine/files/file_locator.h"
#include "engine/files/one_format.h"
#include "engine/files/picture_loader.h"
#include "platform/headless/headless.h"
#include "screens/game_over_layout.h"
#include "support/temp_workspace.h"

namespace fs = std::filesystem;

namespace {

// QUILLORY_BUILD_DIR has to expand to a string literal, since it is joined to "/data" by literal
// concatenation; a variable of that name would not compile.
const std::string DataDir = QUILLORY_BUILD_DIR "/data";
const std::string Mkdata = QUILLORY_BUILD_DIR "/tools/mkdata/mkdata";

// A file that cannot be opened gives an empty vector and no error, just as an empty file does, so
// callers have to check the size or emptiness themselves. The stream-buffer iterators copy raw
// bytes and skip no whitespace.
std::vector<std::uint8_t> ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in),
                                     std::istreambuf_iterator<char>());
}

// Names come back in directory order with duplicates kept, which lets a caller spot a name stored
// twice. The check is EXPECT because gtest's ASSERT macros need a function that returns void;
// after a bad directory the test is marked failed and goes on.
std::vector<std::string> MemberNames(const fs::path& archive) {
    const std::vector<std::uint8_t> bytes = ReadAll(archive);
    std::vector<OneMember> members;
    EXPECT_TRUE(ReadOneDirectory(bytes.data(), bytes.size(), members)) << archive;
    std::vector<std::string> names;
    for (const OneMember& m : members) names.push_back(m.name);
    return names;
}

// The game's data directory as the current directory, a headless display set up.
class DataSet : public ::testing::Test {
protected:
    // The order matters: the headless state is reset before the display is built on it, and the
    // display stands before a test loads its first picture. A failed ASSERT here makes gtest skip
    // the test body but still run TearDown.
    void SetUp() override {
        headless::Reset();
        ASSERT_TRUE(SetUpDisplay(nullptr, MainWindowProc, "Quillory - Shareware", 16, 640, 480, 640,
                                 480, SW_SHOWDEFAULT));
        ASSERT_TRUE(fs::is_directory(DataDir)) << "build the data set first";
        // The tests pass bare names such as "ONLY.ONE" and "TITEL.PIX", which resolve against the
        // current directory, so this has to come before the first read.
        fs::current_path(DataDir);
    }
    // The current directory belongs to the whole process, so the test moves out of the data set
    // before it ends. The workspace is a member and is destroyed only after this has run.
    void TearDown() override {
        fs::current_path(workspace.Path());
        ShutDownDisplay();
    }

    // The 16-bit pixels of a picture loaded through LoadPicture.
    std::vector<std::uint16_t> Load(const char* name, int& width, int& height) {
        // Three outcomes reach the caller: pixels with their size, a size with no pixels if the
        // lock fails, and 0 x 0 with no pixels if no surface came back. Tests therefore assert the
        // pixel count before they index.
        IDirectDrawSurface* surface = nullptr;
        EXPECT_EQ(LoadPicture(name, &surface, nullptr), PictureLoaded) << name;
        std::vector<std::uint16_t> pixels;
        // Set before the early return, so that a failed load cannot leave the size of an earlier
        // picture in the caller's variables.
        width = height = 0;
        if (!surface) return pixels;
        DDSURFACEDESC desc{};
        // DirectDraw wants the structure's size filled in before the call; it uses it to tell
        // which layout the caller has.
        desc.dwSize = sizeof desc;
        EXPECT_EQ(surface->GetSurfaceDesc(&desc), DDResult::Ok);
        width = static_cast<int>(desc.dwWidth);
        height = static_cast<int>(desc.dwHeight);
        if (surface->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr) == DDResult::Ok) {
            for (int y = 0; y < height; ++y) {
                // lPitch counts bytes from one row to the next and may be more than width * 2, so
                // the row address is worked out on a char pointer and cast to 16-bit pixels
                // afterwards. Copying width pixels a row leaves any padding out, and the result is
                // tightly packed.
                const auto* row = reinterpret_cast<const std::uint16_t*>(
                    static_cast<const char*>(desc.lpSurface) +
                    static_cast<std::ptrdiff_t>(y) * desc.lPitch);
                pixels.insert(pixels.end(), row, row + width);
            }
            surface->Unlock(desc.lpSurface);
        }
        // The surface belongs to this function once LoadPicture has handed it over; the pixels
        // returned are a copy and outlive it.
        surface->Release();
        return pixels;
    }

    TempWorkspace workspace;
};

struct PictureSize {
    const char* name;
    int width, height;
};

// The names here are the same 26 that the archive test expects in DATA.ONE (18) and VIDEO.ONE (8).
// A picture added to the data set needs an entry in both places, or its size goes unchecked.
const PictureSize Pictures[] = {
    {"TITEL.PIX", 640, 480},    {"MENU1.PIX", 640, 480},
    {"MENU2.PIX", 640, 480},    {"MENU3.PIX", 640, 480},
    {"EMENU1.PIX", 640, 480},   {"EMENU2.PIX", 640, 480},
    {"EMENU3.PIX", 640, 480},   {"START1.PIX", 640, 480},
    {"ESTART1.PIX", 640, 480},  {"PAUSED.PIX", 640, 480},
    {"GAMEOVER.PIX", 640, 480}, {"EGAMEOVER.PIX", 640, 480},
    {"TABLE.PIX", 640, 480},    {"ETABLE.PIX", 640, 480},
    {"SPIEL.PIX", 300, 200},    {"INFO.PIX", 640, 80},
    {"FNTS.PIX", 176, 84},      {"TEXTFONT.PIX", TextFontWidth, TextFontHeight},
    {"FELD1.JPG", 800, 600},    {"FELD2.JPG", 800, 600},
    {"FELD3.JPG", 800, 600},    {"FELD4.JPG", 800, 600},
    {"FELD5.JPG", 800, 600},    {"TORVE.JPG", 640, 480},
    {"MAKERS.JPG", 640, 480},   {"EMAKERS.JPG", 640, 480},
};

// Comparing whole sets fails on a missing archive as well as on a stray file, and makes the test
// independent of the order in which the directory is listed, which is unspecified.
TEST_F(DataSet, HoldsTheFourArchivesAndNothingElse) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(DataDir))
        names.insert(entry.path().filename().string());
    EXPECT_EQ(names, (std::set<std::string>{"AUDIO.ONE", "DATA.ONE", "ONLY.ONE", "VIDEO.ONE"}));
}

TEST_F(DataSet, EachArchiveHoldsItsKindOfFile) {
    const std::map<std::string, std::set<std::string>> expected = {
        {"ONLY.ONE", {"TITEL.MOD", "SPIEL.MOD"}},
        {"AUDIO.ONE",
         {"CLICK.WAV", "MONSTER.WAV", "GEFUELLT.WAV", "LOS.WAV", "TOT.WAV", "LEBEN.WAV"}},
        {"VIDEO.ONE",
         {"FELD1.JPG", "FELD2.JPG", "FELD3.JPG", "FELD4.JPG", "FELD5.JPG", "TORVE.JPG",
          "MAKERS.JPG", "EMAKERS.JPG"}},
        {"DATA.ONE",
         {"TITEL.PIX", "MENU1.PIX", "MENU2.PIX", "MENU3.PIX", "EMENU1.PIX", "EMENU2.PIX",
          "EMENU3.PIX", "START1.PIX", "ESTART1.PIX", "PAUSED.PIX", "GAMEOVER.PIX", "EGAMEOVER.PIX",
          "TABLE.PIX", "ETABLE.PIX", "SPIEL.PIX", "INFO.PIX", "FNTS.PIX", "TEXTFONT.PIX"}},
    };
    for (const auto& [archive, members] : expected) {
        const std::vector<std::string> names = MemberNames(DataDir + "/" + archive);
        EXPECT_EQ(std::set<std::string>(names.begin(), names.end()), members) << archive;
        // The set comparison above drops duplicates, so a name stored twice would pass it; the
        // vector's length still counts both.
        EXPECT_EQ(names.size(), members.size()) << archive << " holds a name twice";
    }
}

TEST_F(DataSet, EveryMemberIsFoundWithItsSize) {
    for (const char* archive : {"ONLY.ONE", "DATA.ONE", "VIDEO.ONE", "AUDIO.ONE"}) {
        const std::vector<std::uint8_t> bytes = ReadAll(archive);
        std::vector<OneMember> members;
        ASSERT_TRUE(ReadOneDirectory(bytes.data(), bytes.size(), members));
        for (const OneMember& member : members) {
            // LocateFile reports through the globals LocatedOffset and LocatedSize as well as its
            // result, so they are compared right after the call, before the next lookup overwrites
            // them. The expected values come from reading the archive's directory directly.
            std::FILE* file = LocateFile(member.name.c_str());
            ASSERT_NE(file, nullptr) << member.name;
            EXPECT_EQ(LocatedOffset, member.offset) << member.name;
            EXPECT_EQ(LocatedSize, member.size) << member.name;
            std::fclose(file);
        }
    }
}

TEST_F(DataSet, EveryPictureLoadsAtItsSize) {
    for (const PictureSize& picture : Pictures) {
        int width = 0, height = 0;
        const std::vector<std::uint16_t> pixels = Load(picture.name, width, height);
        EXPECT_EQ(width, picture.width) << picture.name;
        EXPECT_EQ(height, picture.height) << picture.name;
        // Something is drawn: no picture is one flat colour.
        ASSERT_FALSE(pixels.empty()) << picture.name;
        // More than eight different 16-bit values are asked for, so a picture with only a few flat
        // areas fails too, not just an empty one.
        EXPECT_GT(std::set<std::uint16_t>(pixels.begin(), pixels.end()).size(), 8u) << picture.name;
    }
}

TEST_F(DataSet, SpritesGlowInTheirCellsOnBlack) {
    int width = 0, height = 0;
    const std::vector<std::uint16_t> pixels = Load("SPIEL.PIX", width, height);
    ASSERT_EQ(pixels.size(), 300u * 200u);
    // Pixels lie row after row, 300 to a row: (100, 1) is element 400. Nothing checks the range,
    // which is why the size is asserted first.
    auto at = [&](int x, int y) { return pixels[static_cast<std::size_t>(y) * 300 + x]; };
    // Top left corners of the five used cells. The sheet has room for three by two cells of 100 x
    // 100; the one at (100, 100) is missing here and is checked for black at the end.
    const int cells[5][2] = {{0, 0}, {100, 0}, {200, 0}, {0, 100}, {200, 100}};
    for (const auto& cell : cells) {
        int lit = 0;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x) {
                // The outermost ring of a cell has to be black, so that a sprite's glow does not
                // reach into the cell beside it.
                const bool edge = x == 0 || y == 0 || x == 99 || y == 99;
                if (edge) {
                    EXPECT_EQ(at(cell[0] + x, cell[1] + y), 0)
                        << "cell " << cell[0] << "," << cell[1];
                }
                lit += at(cell[0] + x, cell[1] + y) != 0;
            }
        // A sprite, not a speck and not a filled square.
        EXPECT_GT(lit, 1000);
        // Of the cell's 10000 pixels, between a tenth and four fifths may be lit.
        EXPECT_LT(lit, 8000);
    }
    for (int y = 100; y < 200; ++y)
        for (int x = 100; x < 200; ++x) ASSERT_EQ(at(x, y), 0) << "the unused cell is black";
}

// The eater is a shell round a maw, lit all the way round: no wedge-shaped
// mouth cuts through its rim.
TEST_F(DataSet, EaterIsWholeAllRoundItsRim) {
    int width = 0, height = 0;
    const std::vector<std::uint16_t> pixels = Load("SPIEL.PIX", width, height);
    ASSERT_EQ(pixels.size(), 300u * 200u);
    const float cx = 50, cy = 150;  // the eater's cell, the fourth
    // 72 steps are 5 degrees apart. On the larger circle neighbouring samples lie about 2.3 pixels
    // apart (2 * pi * 26 / 72), so a wedge cut through the rim would take in several of them.
    for (int step = 0; step < 72; ++step) {
        const float angle = step * 2 * 3.14159265f / 72;
        for (float radius : {22.0f, 26.0f}) {
            // At angle 0 and radius 22 the sample is (72, 150). The coordinates stay between 24
            // and 176, so the cast rounds down for all of them.
            const int x = static_cast<int>(cx + radius * std::cos(angle)),
                      y = static_cast<int>(cy + radius * std::sin(angle));
            EXPECT_NE(pixels[static_cast<std::size_t>(y) * 300 + x], 0)
                << "angle step " << step << " radius " << radius;
        }
    }
}

// Pearson's correlation, worked out from running sums in one pass: 1 when the two rise and fall
// together, near 0 when unrelated, -1 when opposed. For {1, 2, 3} and {2, 4, 6} it is (3 * 28 - 6
// * 12) / sqrt(6 * 24) = 12 / 12 = 1. The loop runs over a, so b must be at least as long.
double Correlation(const std::vector<double>& a, const std::vector<double>& b) {
    const double n = static_cast<double>(a.size());
    double sa = 0, sb = 0, saa = 0, sbb = 0, sab = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        sa += a[i];
        sb += b[i];
        saa += a[i] * a[i];
        sbb += b[i] * b[i];
        sab += a[i] * b[i];
    }
    const double spread = std::sqrt((n * saa - sa * sa) * (n * sbb - sb * sb));
    // If either input is constant the spread is 0 and the quotient undefined; such a pair counts
    // as unrelated.
    return spread > 0 ? (n * sab - sa * sb) / spread : 0;
}

// The game in play on the title uncovers a picture of its own, not one a
// level rewards: the claimed strip on the scene's left matches none of them.
TEST_F(DataSet, TitleSceneShowsAPictureOfItsOwn) {
    int width = 0, height = 0;
    const std::vector<std::uint16_t> title = Load("TITEL.PIX", width, height);
    ASSERT_EQ(title.size(), 640u * 480u);
    // The frame is centred across the title, 66 pixels free on either side of 508. Its rows run
    // from 178 to 435.
    const int left = 66, top = 178, sceneWidth = 508,
              sceneHeight = 258;  // the scene's frame on the title
    // Splits a 5-6-5 pixel and scales each channel by its own maximum, 31, 63 and 31, so that
    // green's extra bit gives it no extra weight. Black gives 0 and white 3.
    auto brightness = [](std::uint16_t p) {
        return (p >> 11) / 31.0 + (p >> 5 & 63) / 63.0 + (p & 31) / 31.0;
    };
    for (int level = 1; level <= 5; ++level) {
        const std::string name = "FELD" + std::to_string(level) + ".JPG";
        const std::vector<std::uint16_t> picture = Load(name.c_str(), width, height);
        ASSERT_EQ(picture.size(), 800u * 600u) << name;
        // Brightness of the two, sampled at the same places, and how closely they vary together.
        std::vector<double> shown, level;
        // Left of the first claimed region's inner wall, clear of the frame's glow and the
        // monsters.
        for (int y = sceneHeight / 20; y < sceneHeight * 19 / 20; ++y)
            for (int x = sceneWidth * 6 / 100; x < sceneWidth * 18 / 100; ++x) {
                // With the integer limits above, x runs from 30 to 90 and y from 12 to 244 within
                // the scene.
                shown.push_back(
                    brightness(title[static_cast<std::size_t>(top + y) * 640 + left + x]));
                // The level picture is 800 x 600 and the scene 508 x 258, so the coordinates are
                // stretched to meet the same spot: scene point (30, 129) is read at (47, 300).
                level.push_back(
                    brightness(picture[static_cast<std::size_t>(y * 600 / sceneHeight) * 800 +
                                       x * 800 / sceneWidth]));
            }
        // Correlation ignores overall brightness and contrast, so a dimmed or tinted copy of a
        // level's picture would still come out close to 1.
        EXPECT_LT(Correlation(shown, level), 0.8) << name << " is the title's picture too";
    }
}

TEST_F(DataSet, StatusStripLeavesThePlayfieldVisibleAroundItsNumbers) {
    int width = 0, height = 0;
    const std::vector<std::uint16_t> pixels = Load("INFO.PIX", width, height);
    ASSERT_EQ(pixels.size(), 640u * 80u);
    auto at = [&](int x, int y) { return pixels[static_cast<std::size_t>(y) * 640 + x]; };
    // Left edge and digit count of the four numbers. A digit is 11 pixels wide, the cell width of
    // FNTS.PIX, so the first number covers x 120 to 152.
    const int numbers[4][2] = {{120, 3}, {254, 3}, {382, 6}, {537, 3}};
    for (int band : {0, 58}) {
        int black = 0;
        for (int y = band; y < band + 20; ++y)
            for (int x = 0; x < 640; ++x) black += at(x, y) == 0;
        // More than a third of the band, 4266 of its 12800 pixels, has to be black.
        EXPECT_GT(black, 640 * 20 / 3) << "band " << band;
        // The digits land on the strip's own panel, not on the playfield.
        for (const auto& number : numbers) {
            // One row through the digits stands for their whole height: row 12 in the upper band,
            // row 70 in the lower.
            for (int x = number[0]; x < number[0] + number[1] * 11; ++x) {
                EXPECT_NE(at(x, band + 12), 0) << "band " << band << " x " << x;
            }
        }
    }
    // Only rows 22 to 57 have to be black; the two rows under the upper band's 20 are left open.
    for (int y = 22; y < 58; ++y)
        for (int x = 0; x < 640; ++x) ASSERT_EQ(at(x, y), 0) << "between the bands";
}

// The labels stand on plates as the numbers do, so that they read over a
// bright picture: below every column of a label's light letters, down to
// the band's last rows, the strip is drawn, not left to the playfield.
TEST_F(DataSet, StatusStripLabelsStandOnPlates) {
    int width = 0, height = 0;
    const std::vector<std::uint16_t> pixels = Load("INFO.PIX", width, height);
    ASSERT_EQ(pixels.size(), 640u * 80u);
    auto at = [&](int x, int y) { return pixels[static_cast<std::size_t>(y) * 640 + x]; };
    // Red of at least 16 and blue of at least 20, both out of 31, with green ignored. Darker plate
    // pixels fall below this, which is how letters are told from what they stand on.
    auto light = [](std::uint16_t p) {
        return (p >> 11) >= 16 && (p & 31) >= 20;
    };  // the labels' pale blue
    const int numbers[4][2] = {{120, 3}, {254, 3}, {382, 6}, {537, 3}};
    for (int band : {0, 58}) {
        for (int i = 0; i < 4; ++i) {
            // A label is looked for between two numbers, starting 16 pixels after the end of the
            // one before. For i = 1 that is 120 + 3 * 11 + 16 = 169, and the search ends before
            // 254 - 3 = 251.
            const int from = i ? numbers[i - 1][0] + numbers[i - 1][1] * 11 + 16 : 0;
            int lettered = 0;
            for (int x = from; x < numbers[i][0] - 3; ++x) {
                bool letter = false;
                // One light pixel in rows 6 to 16 of the band makes the column part of a letter;
                // columns between letters are skipped and may be black.
                for (int y = band + 6; y < band + 17; ++y) letter = letter || light(at(x, y));
                if (!letter) continue;
                ++lettered;
                for (int y = band + 6; y < band + 19; ++y)
                    EXPECT_NE(at(x, y), 0)
                        << "band " << band << " label " << i << " at " << x << "," << y;
            }
            // Without this a strip with no labels would pass, as there would be no lettered column
            // to check.
            EXPECT_GT(lettered, 15) << "band " << band << ": a label left of number " << i;
        }
    }
}

// The game writes its final numbers in light digits under the labels: the
// places stay dark glass in both languages, and only the texts differ.
TEST_F(DataSet, GameOverPicturesLabelThePlacesOfTheNumbers) {
    int width = 0, height = 0;
    const std::vector<std::uint16_t> german = Load("GAMEOVER.PIX", width, height);
    const std::vector<std::uint16_t> english = Load("EGAMEOVER.PIX", width, height);
    ASSERT_EQ(german.size(), 640u * 480u);
    ASSERT_EQ(english.size(), 640u * 480u);
    // The brightest channel on a common scale of 0 to 31. Shifting by 6 instead of 5 drops green's
    // lowest bit, so that it compares with red and blue.
    auto bright = [](std::uint16_t p) { return std::max({p >> 11, (p >> 6) & 31, p & 31}); };
    for (const auto* picture : {&german, &english}) {
        for (std::int32_t centre : GameOverColumns) {
            int label = 0;
            for (int y = GameOverLabelBaseline - 14; y <= GameOverLabelBaseline; ++y)
                for (int x = centre - 40; x < centre + 40; ++x)
                    label += bright((*picture)[y * 640 + x]) >= 20;
            // More than 20 pixels of brightness 20 or above in an 80 x 15 box that ends on the
            // label's baseline.
            EXPECT_GT(label, 20) << "a label over column " << centre;
            // The place is 154 pixels wide and as tall as a scaled digit, 14 being the cell height
            // in FNTS.PIX. Brightness has to stay below 12 throughout, well under the 20 that
            // counts as lettering.
            for (int y = GameOverNumberTop; y < GameOverNumberTop + 14 * GameOverDigitScale; ++y)
                for (int x = centre - 77; x < centre + 77; ++x)
                    ASSERT_LT(bright((*picture)[y * 640 + x]), 12)
                        << "number place " << x << "," << y;
        }
    }
    // Both pictures could carry the same labels and pass the loop above, so the label rows are
    // compared pixel by pixel across the full width.
    int differing = 0;
    for (int y = GameOverLabelBaseline - 14; y <= GameOverLabelBaseline; ++y)
        for (int x = 0; x < 640; ++x) differing += german[y * 640 + x] != english[y * 640 + x];
    EXPECT_GT(differing, 100) << "the labels are in each picture's language";
}

TEST_F(DataSet, DigitCellsHoldTenDifferentLightGlyphs) {
    int width = 0, height = 0;
    const std::vector<std::uint16_t> pixels = Load("FNTS.PIX", width, height);
    ASSERT_EQ(width, 176);
    std::set<std::vector<std::uint16_t>> glyphs;
    for (int code = '0'; code <= '9'; ++code) {
        // The sheet begins with code 32 and holds 16 cells of 11 x 14 to a row. '0' is 48, so its
        // cell is at (0, 14); '9' is 57 and lies at (99, 14).
        const int x0 = (code - 32) % 16 * 11, y0 = (code - 32) / 16 * 14;
        std::vector<std::uint16_t> cell;
        int light = 0;
        for (int y = 0; y < 14; ++y)
            for (int x = 0; x < 11; ++x) {
                const std::uint16_t p = pixels[static_cast<std::size_t>(y0 + y) * 176 + x0 + x];
                cell.push_back(p);
                light += (p >> 11) >= 24;  // bright red channel: white to gold
            }
        EXPECT_GT(light, 12) << static_cast<char>(code);
        glyphs.insert(cell);
    }
    // The set keeps equal cells once, so ten entries mean that no two digits look the same.
    EXPECT_EQ(glyphs.size(), 10u);
    // Code 32 is the first cell, at (0, 0); it has to be empty for a space to draw nothing.
    for (int y = 0; y < 14; ++y)
        for (int x = 0; x < 11; ++x)
            EXPECT_EQ(pixels[static_cast<std::size_t>(y) * 176 + x], 0) << "space";
}

// Both faces of the text font hold light glyphs for the texts the game
// writes, German letters and the arrows included, each with its advance;
// the space is empty, and the control codes but the arrows have nothing.
TEST_F(DataSet, TextFontHoldsTheGlyphsOfTheGamesTexts) {
    int width = 0, height = 0;
    const std::vector<std::uint16_t> pixels = Load("TEXTFONT.PIX", width, height);
    ASSERT_EQ(pixels.size(), static_cast<std::size_t>(TextFontWidth) * TextFontHeight);
    auto at = [&](int x, int y) { return pixels[static_cast<std::size_t>(y) * TextFontWidth + x]; };
    // Single bytes, not UTF-8: the two arrows at 0x18 and 0x19, then the German letters at their
    // Latin-1 codes. The loop below adds the printable ASCII characters without the space.
    std::string codes = "\x18\x19\xC4\xD6\xDC\xE4\xF6\xFC\xDF";
    for (int code = 33; code < 127; ++code) codes += static_cast<char>(code);
    for (int face = 0; face < TextFaceCount; ++face) {
        auto cell = [&](int code, int& advance, int& ink, int& light) {
            // The faces are stacked, each with a full grid of cells: the code gives column and row
            // within the grid, and the face moves the row down by whole grids.
            const int x0 = code % TextFontCellsPerRow * TextFontCellWidth;
            const int y0 =
                face * TextFontFaceHeight + code / TextFontCellsPerRow * TextFontCellHeight;
            advance = ink = light = 0;
            // The advance is stored as pixels: the row right under the glyph holds an unbroken run
            // of lit ones from the cell's left edge, and its length is the advance. A black first
            // pixel means 0.
            while (advance < TextFontCellWidth && at(x0 + advance, y0 + TextFontGlyphHeight) != 0)
                ++advance;
            // Stops above the advance row, so that its pixels do not count as ink; otherwise the
            // space could never be empty.
            for (int y = 0; y < TextFontGlyphHeight; ++y)
                for (int x = 0; x < TextFontCellWidth; ++x) {
                    ink += at(x0 + x, y0 + y) != 0;
                    light += (at(x0 + x, y0 + y) >> 11) >= 10;  // at least half the faces' red
                }
        };
        int advance = 0, ink = 0, light = 0;
        // unsigned char keeps codes above 127 positive. As a signed char 0xC4 would be -60 and
        // point outside the sheet.
        for (unsigned char code : codes) {
            cell(code, advance, ink, light);
            EXPECT_GE(advance, 3) << face << " " << int(code);
            EXPECT_LE(advance, 18) << face << " " << int(code);
            EXPECT_GT(ink, 2) << face << " " << int(code);
            EXPECT_GT(light, 0) << face << " " << int(code);
        }
        // The space must move the pen on but draw nothing.
        cell(' ', advance, ink, light);
        EXPECT_GE(advance, 3) << face;
        EXPECT_EQ(ink, 0) << face;
        for (int code : {0, 1, 9, 10, 31, 127}) {
            cell(code, advance, ink, light);
            // Neither count can be negative, so a sum of 0 means that both are 0. The arrows, 24
            // and 25, are left out of this list.
            EXPECT_EQ(advance + ink, 0) << face << " " << code;
        }
    }
}

TEST_F(DataSet, LogosStandOnBlack) {
    for (const char* name : {"TORVE.JPG", "MAKERS.JPG", "EMAKERS.JPG"}) {
        int width = 0, height = 0;
        const std::vector<std::uint16_t> pixels = Load(name, width, height);
        ASSERT_EQ(pixels.size(), 640u * 480u) << name;
        std::size_t black = 0;
        // Top and bottom row here, left and right column in the next loop. The corners are counted
        // twice, which is why the full count is 2 * (640 + 480) = 2240 and not the 2236 pixels of
        // the border.
        for (int x = 0; x < 640; ++x) black += (pixels[x] == 0) + (pixels[479 * 640 + x] == 0);
        for (int y = 0; y < 480; ++y)
            black += (pixels[y * 640] == 0) + (pixels[y * 640 + 639] == 0);
        EXPECT_EQ(black, 2u * (640 + 480)) << name << ": the border is black";
    }
}

// The chunks of a RIFF file, walked within its bytes.
std::set<std::string> RiffChunks(const std::vector<std::uint8_t>& data) {
    std::set<std::string> chunks;
    // The size is tested first, so the comparisons never read past a short file. A file that is no
    // RIFF WAVE gives an empty set, which fails the caller's check.
    if (data.size() < 12 || std::memcmp(data.data(), "RIFF", 4) != 0 ||
        std::memcmp(data.data() + 8, "WAVE", 4) != 0)
        return chunks;
    for (std::size_t at = 12; data.size() - at >= 8;) {
        // Chunk sizes are little-endian. The top byte is widened to unsigned before its shift,
        // since 128 or more shifted by 24 does not fit a signed int.
        const std::uint32_t size = data[at + 4] | data[at + 5] << 8 | data[at + 6] << 16 |
                                   static_cast<std::uint32_t>(data[at + 7]) << 24;
        // A chunk that claims more bytes than are left ends the walk; the names found before it
        // are still returned.
        if (size > data.size() - at - 8) break;
        chunks.insert(std::string(data.begin() + static_cast<long>(at),
                                  data.begin() + static_cast<long>(at) + 4));
        at += 8 + size + (size & 1);
    }
    return chunks;
}

// Reads from where LocateFile leaves the file, for LocatedSize bytes, and closes it. A name that
// is not found gives an empty vector, which the callers' checks on chunks and size turn into a
// failure.
std::vector<std::uint8_t> Member(const char* name) {
    std::FILE* file = LocateFile(name);
    if (!file) return {};
    std::vector<std::uint8_t> data(LocatedSize);
    const std::size_t got = std::fread(data.data(), 1, data.size(), file);
    std::fclose(file);
    // After a short read the vector is cut to what arrived, so that zero bytes at its end are not
    // taken for file content.
    data.resize(got);
    return data;
}

TEST_F(DataSet, SoundsAreWavesAndMusicIsFourChannelModules) {
    for (const char* name :
         {"CLICK.WAV", "MONSTER.WAV", "GEFUELLT.WAV", "LOS.WAV", "TOT.WAV", "LEBEN.WAV"}) {
        const std::set<std::string> chunks = RiffChunks(Member(name));
        // Chunk names are four characters long; the space in "fmt " is part of the name.
        EXPECT_TRUE(chunks.count("fmt ") && chunks.count("data")) << name;
    }
    for (const char* name : {"TITEL.MOD", "SPIEL.MOD"}) {
        const std::vector<std::uint8_t> module = Member(name);
        // In this module format the tag follows 20 bytes of title, 31 sample records of 30 and 130
        // bytes of song order: 20 + 930 + 130 = 1080. More than 1084 bytes means that something
        // follows the tag.
        ASSERT_GT(module.size(), 1084u) << name;
        EXPECT_EQ(std::string(module.begin() + 1080, module.begin() + 1084), "M.K.") << name;
    }
}

// One icon for each size a menu asks for, in the hicolor theme's layout.
TEST_F(DataSet, IconsArePngsOfEveryMenuSizeBesideTheDataSet) {
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        const std::string side = std::to_string(size);
        const std::vector<std::uint8_t> png = ReadAll(QUILLORY_BUILD_DIR "/icons/" + side + "x" +
                                                      side + "/apps/net.ostrevane.Quillory.png");
        ASSERT_GT(png.size(), 24u) << size;
        // Byte 0 of the signature is not a letter, so the text starts at 1. The signature's 8
        // bytes and the first chunk's 4-byte length put the chunk name at 12.
        EXPECT_EQ(std::string(png.begin() + 1, png.begin() + 4), "PNG") << size;
        EXPECT_EQ(std::string(png.begin() + 12, png.begin() + 16), "IHDR") << size;
        // IHDR holds width and height as four big-endian bytes each, at 16 and 20. For 256 that is
        // 0, 0, 1, 0 twice; the smaller sizes fit in the low byte.
        const std::uint8_t high = static_cast<std::uint8_t>(size >> 8),
                           low = static_cast<std::uint8_t>(size);
        EXPECT_EQ(std::vector<std::uint8_t>(png.begin() + 16, png.begin() + 24),
                  (std::vector<std::uint8_t>{0, 0, high, low, 0, 0, high, low}))
            << size;
    }
}

// Two runs of the tool, each into a directory of its own, give the same
// bytes, and the same as the build's data set.
TEST_F(DataSet, ToolWritesTheSameBytesEveryRun) {
    const std::string first = workspace.Path() + "/first", second = workspace.Path() + "/second";
    for (const std::string& dir : {first, second}) {
        // The single quotes keep a path with spaces in one argument. The icons go to a directory
        // beside the archives, not inside, so the count of four entries at the end holds.
        const std::string command = "'" + Mkdata + "' '" + dir + "' --icons '" + dir + "-icons'";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }
    for (const char* archive : {"ONLY.ONE", "DATA.ONE", "VIDEO.ONE", "AUDIO.ONE"}) {
        const std::vector<std::uint8_t> bytes = ReadAll(first + "/" + archive);
        // ReadAll gives an empty vector for a missing file, so two missing archives would compare
        // equal without this.
        EXPECT_FALSE(bytes.empty()) << archive;
        // Compared with == inside EXPECT_TRUE, a mismatch prints only the archive's name;
        // EXPECT_EQ would print the contents of the vectors.
        EXPECT_TRUE(bytes == ReadAll(second + "/" + archive)) << archive;
        EXPECT_TRUE(bytes == ReadAll(DataDir + "/" + archive))
            << archive << " differs from the build's";
    }
    for (const char* size : {"16x16", "256x256"}) {
        // Begins with "-icons" because it is appended straight to the run's directory name, which
        // gives ".../first-icons/16x16/...".
        const std::string icon = std::string("-icons/") + size + "/apps/net.ostrevane.Quillory.png";
        EXPECT_FALSE(ReadAll(first + icon).empty()) << size;
        EXPECT_TRUE(ReadAll(first + icon) == ReadAll(second + icon)) << size;
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(first), fs::directory_iterator()), 4);
}

}  // namespace
