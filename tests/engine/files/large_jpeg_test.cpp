// Players' photographs as level pictures: large ones are decoded at a
// reduced scale, and one that cannot be shown is told, once.
#include <gtest/gtest.h>

#include <string>

#include "engine/files/picture_notices.h"
#include "fixtures.h"
#include "game/level_setup.h"
#include "support/display_fixture.h"
#include "surface_reading.h"

namespace {

using ::testing::internal::CaptureStderr;
using ::testing::internal::GetCapturedStderr;

// Up to 8192 x 8192, baseline or progressive (whose coefficients the decoder
// holds whole, 384 MB at this size), the picture covers the level picture:
// scaled to 800 x 800 and cut by 100 rows at the top and at the bottom, its
// quadrants meet in the middle. Nothing is said on stderr.
TEST(LargeJpegPictures, CoverTheLevelPicture) {
    HeadlessDisplay display;
    struct Case {
        int side;
        bool progressive;
    };
    for (Case c : {Case{8192, false}, Case{8192, true}, Case{4096, true}}) {
        const std::string what =
            std::to_string(c.side) + (c.progressive ? " progressive" : " baseline");
        display.Workspace().WriteFile("FELD1.JPG",
                                      LargeQuadrantsJpegFile(c.side, c.side, c.progressive));
        CaptureStderr();
        IDirectDrawSurface* level = LoadLevelPictureFile("FELD1.JPG");
        EXPECT_EQ(GetCapturedStderr(), "") << what;
        ASSERT_NE(level, nullptr) << what;
        const SurfaceImage image = ReadSurface(level);
        struct Point {
            int x, y, r, g, b;
        };
        for (Point p :
             {Point{0, 0, 255, 0, 0}, Point{396, 296, 255, 0, 0}, Point{404, 296, 0, 255, 0},
              Point{799, 0, 0, 255, 0}, Point{396, 304, 0, 0, 255}, Point{0, 599, 0, 0, 255},
              Point{404, 304, 255, 255, 255}, Point{799, 599, 255, 255, 255}})
            EXPECT_EQ(image.At(p.x, p.y), PixelOf(p.r, p.g, p.b))
                << what << " at " << p.x << ", " << p.y;
        level->Release();
    }
}

// The game loads a level's picture at the level's start and again for the
// viewer: whatever the reason, one line on stderr and, once the program
// shows its notices, one box say which file and why.
TEST(LargeJpegPictures, ARefusedPictureIsToldOnceOnStderrAndOnceOnScreen) {
    HeadlessDisplay display;
    struct Case {
        const char* name;
        Bytes file;
        const char* why;
    };
    const Case cases[] = {
        {"FELD1.JPG", JpegWithFrameSize(RepeatedRowJpegFile(16, 16, 1), 8193, 8000),
         "8193 x 8000 pixels is more than 8192 x 8192"},
        {"FELD2.JPG", JpegWithFrameSize(RepeatedRowJpegFile(16, 16, 0, true), 8192, 8192),
         "the file is too short to hold 8192 x 8192 pixels"},
        {"FELD3.JPG", JpegFile(16, 16, std::vector<std::uint8_t>(16 * 16 * 4, 60), 4),
         "it is a CMYK picture"},
        {"FELD4.JPG", "not a picture at all", "it is damaged or no JPEG picture (Not a JPEG file"},
        {"FELD5.JPG", RepeatedRowJpegFile(64, 48, 101), "it has more than 100 scans"},
    };
    for (const Case& c : cases) {
        display.Workspace().WriteFile(c.name, c.file);
        CaptureStderr();
        for (int load = 0; load < 2; ++load) {
            IDirectDrawSurface* level = LoadLevelPictureFile(c.name);
            ReleaseSurface(&level);
        }
        const std::string said = GetCapturedStderr();
        EXPECT_EQ(said.rfind(std::string("quillory: ") + c.name + ": not shown: " + c.why, 0), 0u)
            << said;
        EXPECT_EQ(said.find('\n'), said.size() - 1) << said;
        headless::ForgetMessageBoxes();
        ShowPictureNotices();
        ShowPictureNotices();
        ASSERT_EQ(headless::MessageBoxes().size(), 1u) << c.name;
        EXPECT_EQ(headless::MessageBoxes()[0].caption, "Picture not shown");
        EXPECT_NE(headless::MessageBoxes()[0].text.find(c.name), std::string::npos);
        EXPECT_NE(headless::MessageBoxes()[0].text.find(c.why), std::string::npos);
    }
}

}  // namespace
