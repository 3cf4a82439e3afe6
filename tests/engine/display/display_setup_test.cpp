// Display set-up, its failure messages, fills and presenting.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/entry.h"
#include "app/main_loop.h"
#include "engine/display/surfaces.h"
#include "shared/app_state.h"
#include "shared/options_state.h"
#include "support/display_fixture.h"

namespace {

// The reset comes first, so that the set-up meets the results chosen in config.
bool StartDisplay(const headless::Config& config) {
    headless::Reset(config);
    return SetUpDisplay(nullptr, MainWindowProc, "Quillory - Shareware", 16, 640, 480, 640, 480,
                        SW_SHOWDEFAULT);
}

TEST(DisplaySetUp, EachFailureShowsItsMessageAndLeavesTheCursorVisible) {
    // Results for creating the object, setting the cooperative level and setting the mode. A case
    // fails one of them and leaves the others Ok, so the message can only come from that step.
    struct Case {
        DDResult create, level, mode;
        const char* message;
    };
    // Level failures are named in words. Mode failures are numbered 1 to 10, and a result outside
    // that list, OutOfMemory in the last case, shows the message without a number.
    const Case cases[] = {
        {DDResult::Generic, DDResult::Ok, DDResult::Ok, "Cannot be initialized!"},
        {DDResult::Ok, DDResult::ExclusiveModeAlreadySet, DDResult::Ok,
         "SetCooperativeLevel failed!\nAlready set EXCLUSIVEMODE!"},
        {DDResult::Ok, DDResult::HwndAlreadySet, DDResult::Ok,
         "SetCooperativeLevel failed!\nAlready set HWND!"},
        {DDResult::Ok, DDResult::HwndSubclassed, DDResult::Ok,
         "SetCooperativeLevel failed!\nHWND subclassed!"},
        {DDResult::Ok, DDResult::InvalidObject, DDResult::Ok,
         "SetCooperativeLevel failed!\nInvalid object!"},
        {DDResult::Ok, DDResult::InvalidParams, DDResult::Ok,
         "SetCooperativeLevel failed!\nInvalid params!"},
        {DDResult::Ok, DDResult::OutOfMemory, DDResult::Ok,
         "SetCooperativeLevel failed!\nOut of memory!"},
        {DDResult::Ok, DDResult::Ok, DDResult::Generic, "SetDisplayMode failed!\n1"},
        {DDResult::Ok, DDResult::Ok, DDResult::InvalidMode, "SetDisplayMode failed!\n2"},
        {DDResult::Ok, DDResult::Ok, DDResult::InvalidObject, "SetDisplayMode failed!\n3"},
        {DDResult::Ok, DDResult::Ok, DDResult::InvalidParams, "SetDisplayMode failed!\n4"},
        {DDResult::Ok, DDResult::Ok, DDResult::LockedSurfaces, "SetDisplayMode failed!\n5"},
        {DDResult::Ok, DDResult::Ok, DDResult::NoExclusiveMode, "SetDisplayMode failed!\n6"},
        {DDResult::Ok, DDResult::Ok, DDResult::SurfaceBusy, "SetDisplayMode failed!\n7"},
        {DDResult::Ok, DDResult::Ok, DDResult::Unsupported, "SetDisplayMode failed!\n8"},
        {DDResult::Ok, DDResult::Ok, DDResult::UnsupportedMode, "SetDisplayMode failed!\n9"},
        {DDResult::Ok, DDResult::Ok, DDResult::WasStillDrawing, "SetDisplayMode failed!\n10"},
        {DDResult::Ok, DDResult::Ok, DDResult::OutOfMemory, "SetDisplayMode failed!"},
    };
    for (const Case& c : cases) {
        TempWorkspace ws;
        headless::Config config;
        config.createResult = c.create;
        config.cooperativeLevelResult = c.level;
        config.displayModeResult = c.mode;
        EXPECT_FALSE(StartDisplay(config)) << c.message;
        ASSERT_EQ(headless::MessageBoxes().size(), 1u) << c.message;
        const headless::ShownBox& box = headless::MessageBoxes()[0];
        EXPECT_EQ(box.text, c.message);
        EXPECT_EQ(box.caption, "Direct Draw");
        EXPECT_EQ(box.type, MB_ICONEXCLAMATION);
        EXPECT_TRUE(headless::CursorVisible()) << c.message;
        EXPECT_EQ(PrimarySurface, nullptr);
        // Only the invalid mode makes the desktop visible once more.
        EXPECT_EQ(headless::FlipToGdiCalls(), c.mode == DDResult::InvalidMode ? 2
                                              : c.create == DDResult::Ok      ? 1
                                                                              : 0)
            << c.message;
        // Has to cope with a set-up that stopped at any of the three steps, and must leave no
        // DirectDraw object behind for the next case.
        ShutDownDisplay();
        EXPECT_EQ(DirectDrawObject, nullptr);
    }
}

TEST(DisplaySetUp, AnUnlistedCooperativeLevelFailureLetsTheSetUpGoOn) {
    TempWorkspace ws;
    headless::Config config;
    // Unsupported is not among the level failures that have a message, so it is passed over; the
    // same result from setting the mode ends the set-up with number 8.
    config.cooperativeLevelResult = DDResult::Unsupported;
    EXPECT_TRUE(StartDisplay(config));
    EXPECT_TRUE(headless::MessageBoxes().empty());
    ShutDownDisplay();
}

TEST(DisplaySetUp, SuccessShowsABlackWindowAndFindsThePixelLayout) {
    // Tries both 16-bit layouts, 5-5-5 and 5-6-5. GreenBits must follow the display of this round
    // and not keep the value of the round before.
    for (int green : {5, 6}) {
        TempWorkspace ws;
        headless::Config config;
        config.greenBits = green;
        ASSERT_TRUE(StartDisplay(config));
        EXPECT_EQ(GreenBits, green);
        EXPECT_EQ(ScreenWidth, 640);
        EXPECT_EQ(ScreenHeight, 480);
        EXPECT_EQ(ScreenBits, 16);
        EXPECT_TRUE(headless::WindowShown());
        EXPECT_EQ(headless::WindowTitle(), "Quillory - Shareware");
        EXPECT_FALSE(headless::CursorVisible());
        for (std::uint16_t pixel : headless::VisiblePixels()) ASSERT_EQ(pixel, 0);
        ShutDownDisplay();
    }
}

// Global because a window procedure is a plain function with no parameter for a test's own data;
// clear it before each use.
std::vector<UINT> handedMessages;

LRESULT RecordingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    handedMessages.push_back(message);
    return DefWindowProcA(window, message, wParam, lParam);
}

// The display knows no window procedure of its own: the window's messages go
// to the one its caller hands in, and none to the game's.
TEST(DisplaySetUp, TheWindowsMessagesGoToTheProcedureItIsHanded) {
    TempWorkspace ws;
    headless::Reset();
    // Cleared first because an earlier test may have left it set, and the last check depends on
    // it.
    AppActive = 0;
    handedMessages.clear();
    ASSERT_TRUE(SetUpDisplay(nullptr, RecordingProcedure, "Quillory", 16, 640, 480, 640, 480,
                             SW_SHOWDEFAULT));
    headless::CloseWindow(100);
    headless::AdvanceClock(200);
    // PeekMessageA returns at once when the queue is empty, where GetMessageA would wait, so the
    // loop ends after the waiting messages are dispatched.
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    // The whole list is compared, so an extra message or another order fails too.
    EXPECT_EQ(handedMessages, (std::vector<UINT>{WM_ACTIVATEAPP, WM_DESTROY}));
    EXPECT_EQ(AppActive, 0);  // the game's procedure would have set it
    ShutDownDisplay();
}

// The set-up seeds the game's random numbers from the clock, which reads
// other times in other runs: the first game differs from run to run, and a
// run whose clock starts alike replays it.
TEST(DisplaySetUp, EachRunSeedsFromItsOwnClock) {
    auto firstNumbers = [](DWORD clockStartMs) {
        TempWorkspace ws;
        headless::Config config;
        config.clockStartMs = clockStartMs;
        // EXPECT and not ASSERT, because a failing ASSERT returns without a value and this lambda
        // has to return a vector.
        EXPECT_TRUE(StartDisplay(config));
        std::vector<int> numbers;
        for (int i = 0; i < 4; ++i) numbers.push_back(Random15());
        ShutDownDisplay();
        return numbers;
    };
    EXPECT_EQ(firstNumbers(86400000), firstNumbers(86400000));
    // The starts lie 1234 ms apart here and 5077 ms apart below, so the numbers must differ even
    // if the seed counts whole seconds.
    EXPECT_NE(firstNumbers(86400000), firstNumbers(86401234));
    EXPECT_NE(firstNumbers(0), firstNumbers(5077));
}

TEST(Surfaces, FillBoxIsClampedToTheScreenEdgeByEdge) {
    HeadlessDisplay display;
    struct Case {
        RECT box;
        RECT filled;  // empty when nothing changes
    };
    // Right and bottom are exclusive: {-5, -7, 3, 4} fills 3 x 4 pixels in the top-left corner,
    // and {630, 470, 700, 900} fills the last 10 x 10. Boxes wholly beside the screen or without
    // width fill nothing.
    const Case cases[] = {
        {{10, 20, 11, 21}, {10, 20, 11, 21}},
        {{-5, -7, 3, 4}, {0, 0, 3, 4}},
        {{630, 470, 700, 900}, {630, 470, 640, 480}},
        {{0, 0, 640, 480}, {0, 0, 640, 480}},
        {{-50, 10, -1, 20}, {0, 0, 0, 0}},
        {{700, 10, 800, 20}, {0, 0, 0, 0}},
        {{10, 10, 10, 20}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        ClearBackBuffer(0);
        FillBox(BackBuffer, c.box.left, c.box.top, c.box.right, c.box.bottom, 0xFFFF);
        // Counting the mismatches gives one failure for a wrong box instead of up to 307200.
        int wrong = 0;
        DDSURFACEDESC desc = {};
        ASSERT_EQ(BackBuffer->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DDResult::Ok);
        auto* pixels = static_cast<std::uint16_t*>(desc.lpSurface);
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x) {
                const bool inside = x >= c.filled.left && x < c.filled.right && y >= c.filled.top &&
                                    y < c.filled.bottom;
                // The index relies on rows lying exactly 640 pixels, or 1280 bytes, apart.
                wrong += pixels[y * 640 + x] != (inside ? 0xFFFF : 0);
            }
        BackBuffer->Unlock(nullptr);
        EXPECT_EQ(wrong, 0) << c.box.left << "," << c.box.top << "," << c.box.right << ","
                            << c.box.bottom;
    }
}

TEST(Surfaces, FillBoxOnASmallSurfaceFillsNothingPastItsEdge) {
    HeadlessDisplay display;
    IDirectDrawSurface* small = CreateOffscreenSurface(100, 50, DDSCAPS_OFFSCREENPLAIN);
    ASSERT_NE(small, nullptr);
    // The box lies within the screen, so clamping leaves it as it is, but it passes the surface's
    // right edge at 100. The fill then fails as a whole: column 95, which both boxes cover, stays
    // 0.
    EXPECT_NE(FillBox(small, 90, 0, 110, 10, 0xFFFF), DDResult::Ok);
    EXPECT_EQ(small->Pixels()[95], 0);
    EXPECT_EQ(FillBox(small, 90, 0, 100, 10, 0xFFFF), DDResult::Ok);
    EXPECT_EQ(small->Pixels()[95], 0xFFFF);
    small->Release();
}

TEST(Surfaces, PresentingTwiceShowsTheFrameBeforeTheLastAgain) {
    HeadlessDisplay display;
    ClearBackBuffer(0x1111);
    PresentFrame();
    ClearBackBuffer(0x2222);
    PresentFrame();
    EXPECT_EQ(headless::VisiblePixel(0, 0), 0x2222);
    // Presenting swaps the buffers and does not copy, so with nothing drawn in between the 0x1111
    // frame returns. Code that redraws only part of a frame has to reckon with this.
    PresentFrame();
    EXPECT_EQ(headless::VisiblePixel(0, 0), 0x1111);
}

TEST(Surfaces, FillBoxAndPresentRestoreALostSurface) {
    HeadlessDisplay display;
    LoseAllSurfaces();
    // The fill has to be repeated once the surface is restored, since a restore alone would not
    // put 0x0F0F there.
    FillBox(BackBuffer, 0, 0, 640, 480, 0x0F0F);
    PresentFrame();
    EXPECT_EQ(headless::VisiblePixel(100, 100), 0x0F0F);
}

TEST(Surfaces, ColourKeyMakesBlackTransparent) {
    HeadlessDisplay display;
    EXPECT_EQ(SetSourceColorKey(BackBuffer, 0), DDResult::Ok);
    // After the next line only pixel (0, 0) differs from the key, so it alone is copied and the
    // primary's 0x5555 shows elsewhere.
    ClearBackBuffer(0);
    FillBox(BackBuffer, 0, 0, 1, 1, 0x1234);
    FillBox(PrimarySurface, 0, 0, 640, 480, 0x5555);
    RECT whole = {0, 0, 640, 480};
    // The flag makes the blit use the key stored in the source; without it the black would be
    // copied too. The primary is the visible surface, so no present is needed.
    PrimarySurface->BltFast(0, 0, BackBuffer, &whole, DDBLTFAST_SRCCOLORKEY | DDBLTFAST_WAIT);
    EXPECT_EQ(headless::VisiblePixel(0, 0), 0x1234);
    EXPECT_EQ(headless::VisiblePixel(1, 0), 0x5555);
}

TEST(Entry, AFailedDisplaySetUpEndsTheProgramWithExitCodeZero) {
    TempWorkspace ws;
    headless::Config config;
    // One of the numbered mode failures, so exactly one message box is due before WinMain returns.
    config.displayModeResult = DDResult::Unsupported;
    headless::Reset(config);
    ScreenHandler = nullptr;
    EXPECT_EQ(WinMain(nullptr, nullptr, nullptr, SW_SHOWDEFAULT), 0);
    EXPECT_EQ(headless::MessageBoxes().size(), 1u);
    EXPECT_FALSE(headless::ScriptRanDry());
}

TEST(Entry, SlowGraphicsIsOffAfterEveryStart) {
    TempWorkspace ws;
    // Has to exist before StartUp. Its last number, 2, is the value expected in HighestLevel
    // below, which shows that the file was read.
    ws.WriteFile("config/Ostrevane/Quillory/Options", "0 0 255 2");
    headless::Reset();
    ASSERT_TRUE(StartUp(nullptr, SW_SHOWDEFAULT));
    EXPECT_EQ(SlowGraphics, 0);
    EXPECT_EQ(HighestLevel, 2);
    ShutDown();
}

}  // namespace
