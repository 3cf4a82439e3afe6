// The window shows the visible surface: scaled, letterboxed, only when it
// changed, and never later than the next refresh.
#include "sdl_fixture.h"

#include "platform/backend.h"
#include "platform/launch_options.h"

namespace {

class PresentTest : public SdlWindowTest {
protected:
    // A small red change goes out alone (one present after presentsBefore);
    // an exposure then sends the whole picture, elsewhere restColour.
    void SmallChangeAloneThenWholeOnExposure(unsigned long presentsBefore, Uint32 restColour) {
        RECT small{100, 100, 110, 110};
        FillVisible(0xF800, &small);
        BackendPresentNow();
        EXPECT_EQ(PresentCount, presentsBefore + 1);
        EXPECT_PRED2(SameColour, ShownPixel(105, 105), 0xFF0000u);
        PushWindowEvent(SDL_WINDOWEVENT_EXPOSED);
        BackendPumpEvents();
        EXPECT_EQ(PresentCount, presentsBefore + 2);
        EXPECT_PRED2(SameColour, ShownPixel(320, 240), restColour);
        EXPECT_PRED2(SameColour, ShownPixel(105, 105), 0xFF0000u);
    }
};

// Fullscreen comes after the first picture: SDL's fullscreen request would
// hold that picture back while it waits for a window manager.
TEST_F(PresentTest, WindowStartsHiddenOverTheDisplayAndTurnsFullscreenOnceShown) {
    EXPECT_STREQ(SDL_GetWindowTitle(GameWindow), "Quillory - Shareware");
    Uint32 flags = SDL_GetWindowFlags(GameWindow);
    EXPECT_TRUE(flags & SDL_WINDOW_HIDDEN);
    EXPECT_TRUE(flags & SDL_WINDOW_BORDERLESS);
    EXPECT_FALSE(flags & SDL_WINDOW_FULLSCREEN);
    SDL_Rect bounds;
    ASSERT_EQ(SDL_GetDisplayBounds(0, &bounds), 0);
    int x = -1, y = -1, width = 0, height = 0;
    SDL_GetWindowPosition(GameWindow, &x, &y);
    SDL_GetWindowSize(GameWindow, &width, &height);
    EXPECT_EQ(std::vector<int>({x, y, width, height}),
              std::vector<int>({bounds.x, bounds.y, bounds.w, bounds.h}));

    BackendWaitForEvent(0);  // hidden: nothing yet
    EXPECT_FALSE(SDL_GetWindowFlags(GameWindow) & SDL_WINDOW_FULLSCREEN);
    ShowWindow(window, SW_SHOWDEFAULT);
    const unsigned long presentsBefore = PresentCount;
    FillVisible(0xF800);
    BackendWaitForEvent(0);
    flags = SDL_GetWindowFlags(GameWindow);
    EXPECT_EQ(flags & SDL_WINDOW_FULLSCREEN_DESKTOP, Uint32(SDL_WINDOW_FULLSCREEN_DESKTOP));
    EXPECT_GT(PresentCount, presentsBefore);  // the picture went out first
}

TEST_F(PresentTest, FallsBackToTheSoftwareRenderer) {
    // The dummy video driver offers no accelerated renderer at all.
    SDL_RendererInfo info{};
    ASSERT_EQ(SDL_GetRendererInfo(GameRenderer, &info), 0);
    EXPECT_STREQ(info.name, "software");
    EXPECT_TRUE(info.flags & SDL_RENDERER_SOFTWARE);
    // Its picture goes straight into the window's pixels: no texture.
    ShowWindow(window, SW_SHOWDEFAULT);
    FillVisible(0xF800);
    BackendPresentNow();
    EXPECT_EQ(PictureTexture, nullptr);
    EXPECT_PRED2(SameColour, ShownPixel(320, 240), 0xFF0000u);
}

TEST_F(PresentTest, ShowingTheWindowActivatesTheApplication) {
    EXPECT_FALSE(ApplicationActive());
    ShowWindow(window, SW_SHOWDEFAULT);
    EXPECT_FALSE(SDL_GetWindowFlags(GameWindow) & SDL_WINDOW_HIDDEN);
    EXPECT_TRUE(ApplicationActive());
    std::vector<MSG> messages = TakeMessages();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.front().message, WM_ACTIVATEAPP);
    EXPECT_EQ(messages.front().wParam, 1u);
}

TEST_F(PresentTest, PictureIsScaledAndLetterboxed) {
    LaunchOptions wholeFactors;
    wholeFactors.wholeFactorOnly = true;
    SetLaunchOptions(wholeFactors);
    ShowWindow(window, SW_SHOWDEFAULT);
    FillVisible(0xF800);  // red
    RECT corner{0, 0, 1, 1};
    FillVisible(0x001F, &corner);  // blue top-left pixel
    BackendWaitForEvent(0);
    SDL_Rect picture = PictureRect();
    EXPECT_EQ(picture.w % 640, 0);
    EXPECT_EQ(picture.w * 3, picture.h * 4);
    EXPECT_PRED2(SameColour, ShownPixel(320, 240), 0xFF0000u);
    EXPECT_PRED2(SameColour, ShownPixel(0, 0), 0x0000FFu);
    EXPECT_PRED2(SameColour, ShownPixel(639, 479), 0xFF0000u);
    ASSERT_GT(picture.x, 0);                               // the dummy desktop is 1024 x 768
    EXPECT_EQ(OutputPixel(picture.x - 1, picture.y), 0u);  // black bars
    EXPECT_EQ(OutputPixel(picture.x, picture.y - 1), 0u);
}

TEST_F(PresentTest, PictureFillsTheOutputSharply) {
    ShowWindow(window, SW_SHOWDEFAULT);
    FillVisible(0x0000);
    RECT column{100, 0, 101, 480};
    FillVisible(0xFFFF, &column);  // a white line one pixel wide
    BackendWaitForEvent(0);
    SDL_Rect picture = PictureRect();  // the dummy desktop is 1024 x 768
    EXPECT_EQ(picture.x, 0);
    EXPECT_EQ(picture.y, 0);
    EXPECT_EQ(picture.w, 1024);
    EXPECT_EQ(picture.h, 768);
    // Across the line (1.6 output pixels): its core stays pure white and
    // only its edges blend, where a plain linear stretch blurs it all.
    int white = 0, blended = 0;
    for (int x = 150; x < 172; ++x) {
        Uint32 pixel = OutputPixel(x, 384);
        if (SameColour(pixel, 0xFFFFFFu))
            ++white;
        else if (pixel != 0)
            ++blended;
    }
    EXPECT_GE(white, 1);
    EXPECT_LE(white + blended, 3);
}

TEST_F(PresentTest, ChangedPartsLookAsTheWholePictureDrawnAnew) {
    ShowWindow(window, SW_SHOWDEFAULT);
    FillVisible(0x001F);
    BackendWaitForEvent(0);
    for (RECT part : {RECT{100, 100, 101, 101}, RECT{200, 50, 213, 77}, RECT{0, 470, 640, 480}}) {
        FillVisible(0xFFE0, &part);
        BackendPresentNow();
    }
    const SDL_Rect picture = PictureRect();
    std::vector<Uint32> changed, whole;
    for (int y = 0; y < picture.h; y += 4)
        for (int x = 0; x < picture.w; x += 4) changed.push_back(OutputPixel(x, y));
    PresentWholePicture();
    for (int y = 0; y < picture.h; y += 4)
        for (int x = 0; x < picture.w; x += 4) whole.push_back(OutputPixel(x, y));
    ASSERT_EQ(changed.size(), whole.size());
    int differing = 0;
    for (std::size_t i = 0; i < whole.size(); ++i) differing += changed[i] != whole[i];
    EXPECT_EQ(differing, 0);
}

TEST_F(PresentTest, OnlyChangesArePresentedAtMostOncePerRefresh) {
    ShowWindow(window, SW_SHOWDEFAULT);
    BackendWaitForEvent(0);
    unsigned long before = PresentCount;
    for (int i = 0; i < 5; ++i) BackendPresent();
    EXPECT_EQ(PresentCount, before) << "a still screen is presented again";

    RECT small{100, 100, 110, 110};
    FillVisible(0x07E0, &small);
    SDL_Delay(20);
    BackendPresent();
    EXPECT_EQ(PresentCount, before + 1);
    EXPECT_PRED2(SameColour, ShownPixel(105, 105), 0x00FF00u);
    EXPECT_EQ(ShownPixel(120, 120), 0u);

    Uint64 presentedAt = SDL_GetTicks64();
    FillVisible(0xFFFF, &small);
    BackendPresent();  // within the same refresh: waits
    if (SDL_GetTicks64() - presentedAt < 8) {
        EXPECT_EQ(PresentCount, before + 1);
    }
    SDL_Delay(20);
    BackendPresent();  // due now, although nothing changed since
    EXPECT_EQ(PresentCount, before + 2);
    BackendPresent();
    EXPECT_EQ(PresentCount, before + 2) << "nothing left to show";
    EXPECT_PRED2(SameColour, ShownPixel(105, 105), 0xFFFFFFu);

    FillVisible(0xFFFF, &small);  // drawn again with the same pixels
    SDL_Delay(20);
    BackendPresent();
    EXPECT_EQ(PresentCount, before + 2) << "unchanged pixels are sent again";
}

// The title is painted by UpdateWindow right after the black first
// present; it must not wait a refresh (for the menu pictures to load).
TEST_F(PresentTest, UpdateWindowPaintsAtOnceWithinARefresh) {
    ShowWindow(window, SW_SHOWDEFAULT);
    BackendPresentNow();
    const unsigned long before = PresentCount;
    FillVisible(0xF800);
    UpdateWindow(window);
    EXPECT_EQ(PresentCount, before + 1);
    EXPECT_PRED2(SameColour, ShownPixel(320, 240), 0xFF0000u);
}

TEST_F(PresentTest, ANewTextureIsFilledWholeByTheNextPresent) {
    ShowWindow(window, SW_SHOWDEFAULT);
    FillVisible(0xF800);  // red
    BackendPresentNow();
    ASSERT_TRUE(CreateGameRenderer());  // holds nothing of the picture
    RECT small{100, 100, 110, 110};
    FillVisible(0x07E0, &small);
    BackendPresentNow();
    EXPECT_PRED2(SameColour, ShownPixel(105, 105), 0x00FF00u);
    EXPECT_PRED2(SameColour, ShownPixel(320, 240), 0xFF0000u);
}

TEST_F(PresentTest, ALongWaitShowsPendingChangesAtOnce) {
    ShowWindow(window, SW_SHOWDEFAULT);
    BackendWaitForEvent(0);
    unsigned long before = PresentCount;
    FillVisible(0x001F);
    BackendPresent();
    FillVisible(0xF800);
    BackendPresent();  // too soon after the last one
    const unsigned long afterRateLimit = PresentCount;
    BackendWaitForEvent(1);  // a short wait keeps to the refresh
    EXPECT_LE(PresentCount, afterRateLimit + 1);
    BackendWaitForEvent(20);
    EXPECT_GE(PresentCount, before + 1);
    EXPECT_PRED2(SameColour, ShownPixel(10, 10), 0xFF0000u);
}

TEST_F(PresentTest, ExposureShowsTheWholePictureAgain) {
    ShowWindow(window, SW_SHOWDEFAULT);
    FillVisible(0x07E0);
    BackendWaitForEvent(0);
    unsigned long before = PresentCount;
    PushWindowEvent(SDL_WINDOWEVENT_EXPOSED);
    BackendPumpEvents();
    EXPECT_EQ(PresentCount, before + 1);
    EXPECT_PRED2(SameColour, ShownPixel(320, 240), 0x00FF00u);
}

TEST_F(PresentTest, ExposureAlsoShowsWhatChangedSinceTheLastPresent) {
    ShowWindow(window, SW_SHOWDEFAULT);
    FillVisible(0x07E0);
    BackendWaitForEvent(0);
    RECT small{100, 100, 110, 110};
    FillVisible(0xF800, &small);  // not presented yet
    PushWindowEvent(SDL_WINDOWEVENT_EXPOSED);
    BackendPumpEvents();
    EXPECT_PRED2(SameColour, ShownPixel(105, 105), 0xFF0000u);
    EXPECT_PRED2(SameColour, ShownPixel(320, 240), 0x00FF00u);
    const unsigned long before = PresentCount;
    BackendWaitForEvent(20);
    EXPECT_EQ(PresentCount, before) << "the change was presented again";
}

// X paints a newly shown window black itself (the dummy driver cannot, so
// the test says it did): black need not be sent, nor restored on exposure.
TEST_F(PresentTest, AWindowShownBlackIsSentOnlyWhatIsNotBlack) {
    ShowWindow(window, SW_SHOWDEFAULT);
    WindowShowsBlack();
    FillVisible(0x0000);
    const unsigned long before = PresentCount;
    BackendPresentNow();
    PushWindowEvent(SDL_WINDOWEVENT_EXPOSED);
    BackendPumpEvents();
    EXPECT_EQ(PresentCount, before) << "black was sent to a black window";
    // Once something was sent, an exposure restores the whole picture.
    SmallChangeAloneThenWholeOnExposure(before, 0x000000u);
}

TEST_F(PresentTest, AMessageBoxOverAWindowShownBlackIsRestoredAfterwards) {
    ShowWindow(window, SW_SHOWDEFAULT);
    WindowShowsBlack();
    DrawPicture();  // what a message box draws under itself, then presents
    SDL_RenderPresent(GameRenderer);
    const unsigned long before = PresentCount;
    PresentWholePicture();  // the box closed
    EXPECT_EQ(PresentCount, before + 1);
}

// The window already covers the display when it turns fullscreen: SDL
// renews its pixels, but X keeps what it shows (the dummy driver does not,
// so the test takes X's path itself), and it is not sent again.
TEST_F(PresentTest, TurningFullscreenAtTheSameSizeSendsThePictureNotAgain) {
    ShowWindow(window, SW_SHOWDEFAULT);
    FillVisible(0x07E0);
    BackendPresentNow();
    const unsigned long before = PresentCount;
    EnterPendingFullscreen();
    ASSERT_TRUE(SDL_GetWindowFlags(GameWindow) & SDL_WINDOW_FULLSCREEN);
    SDL_PumpEvents();
    SDL_FlushEvent(SDL_WINDOWEVENT);
    PresentAfterSizeChange();
    EXPECT_EQ(PresentCount, before) << "the unchanged picture was sent again";
    // The renewed pixels hold only what changed: an exposure sends them all.
    SmallChangeAloneThenWholeOnExposure(before, 0x00FF00u);
}

TEST_F(PresentTest, RendererResetShowsThePictureAgain) {
    ShowWindow(window, SW_SHOWDEFAULT);
    FillVisible(0x001F);
    BackendWaitForEvent(0);
    for (Uint32 reset : {Uint32(SDL_RENDER_TARGETS_RESET), Uint32(SDL_RENDER_DEVICE_RESET)}) {
        unsigned long before = PresentCount;
        SDL_Event event{};
        event.type = reset;
        SDL_PushEvent(&event);
        BackendPumpEvents();
        EXPECT_EQ(PresentCount, before + 1) << reset;
        EXPECT_PRED2(SameColour, ShownPixel(320, 240), 0x0000FFu);
    }
}

}  // namespace
