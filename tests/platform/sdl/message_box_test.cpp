// Message boxes drawn inside the window: answered by keys, mouse and quit;
// activation and destroy still reach the window procedure meanwhile.
#include "sdl_fixture.h"

#include <algorithm>
#include <functional>
#include <string>

#include "platform/backend.h"
#include "platform/launch_options.h"
#include "platform/sdl/sdl_layout.h"
#include "platform/sdl/sdl_message_box.h"
#include "platform/sdl/sdl_ttf_library.h"
#include "platform/shared_library.h"

namespace {

// The tests read what the dummy driver draws and answer the boxes themselves.
class MessageBoxTest : public SdlWindowTest {
protected:
    void SetUp() override {
        SdlWindowTest::SetUp();
        WatchBoxesWithoutDisplay(true);
    }
    void TearDown() override {
        WatchBoxesWithoutDisplay(false);
        SdlWindowTest::TearDown();
    }
};

using UnseenBoxTest = SdlWindowTest;

// Where no one sees a box (a driver that shows nothing, a replay check), it
// says its caption and text on standard error and answers at once as its
// default button would: a key waiting in the queue does not answer it.
TEST_F(UnseenBoxTest, SaysItsTextAndAnswersAsOk) {
    ShowWindow(window, SW_SHOWDEFAULT);
    for (bool verifying : {false, true}) {
        WatchBoxesWithoutDisplay(verifying);  // a replay check answers at once all the same
        LaunchOptions options;
        options.verifyReplay = verifying;
        SetLaunchOptions(options);
        TakeMessages();
        PushKey(SDL_KEYDOWN, SDLK_ESCAPE);  // Cancel, in a box on the screen
        testing::internal::CaptureStderr();
        EXPECT_EQ(MessageBoxA(window, "CLICK.WAV\nf\xFCr", "Error reading file", MB_OKCANCEL), IDOK)
            << verifying;
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "Error reading file: CLICK.WAV\nf\xC3\xBCr\n");
        PushKey(SDL_KEYUP, SDLK_ESCAPE);  // the key stays the game's, and is let go
        TakeMessages();
    }
    WatchBoxesWithoutDisplay(false);
    SetLaunchOptions(LaunchOptions{});
}

struct AnswerCase {
    const char* name;
    UINT type;
    std::function<void()> input;  // queued before the box opens
    int expected;
};

TEST_F(MessageBoxTest, KeysAnswer) {
    const AnswerCase cases[] = {
        {"Return", MB_OK, [] { PushKey(SDL_KEYDOWN, SDLK_RETURN); }, IDOK},
        {"keypad Enter", MB_OKCANCEL, [] { PushKey(SDL_KEYDOWN, SDLK_KP_ENTER); }, IDOK},
        {"Space", MB_OKCANCEL | MB_ICONQUESTION, [] { PushKey(SDL_KEYDOWN, SDLK_SPACE); }, IDOK},
        {"Escape with Cancel", MB_OKCANCEL, [] { PushKey(SDL_KEYDOWN, SDLK_ESCAPE); }, IDCANCEL},
        {"Escape without Cancel", MB_OK | MB_ICONEXCLAMATION,
         [] { PushKey(SDL_KEYDOWN, SDLK_ESCAPE); }, IDOK},
        {"other keys first", MB_OKCANCEL,
         [] {
             PushKey(SDL_KEYDOWN, SDLK_a);
             PushKey(SDL_KEYDOWN, SDLK_F1);
             PushKey(SDL_KEYDOWN, SDLK_ESCAPE);
         },
         IDCANCEL},
        {"a held key's repeats are no answer", MB_OKCANCEL,
         [] {
             PushKey(SDL_KEYDOWN, SDLK_ESCAPE, KMOD_NONE, 1);
             PushKey(SDL_KEYDOWN, SDLK_RETURN, KMOD_NONE, 1);
             PushKey(SDL_KEYUP, SDLK_RETURN);
             PushKey(SDL_KEYDOWN, SDLK_RETURN);
         },
         IDOK},
    };
    ShowWindow(window, SW_SHOWDEFAULT);
    for (const AnswerCase& c : cases) {
        TakeMessages();
        c.input();
        EXPECT_EQ(MessageBoxA(window, "Text", "Caption", c.type), c.expected) << c.name;
        // The box had the keys: none reaches the game.
        for (const MSG& msg : TakeMessages()) EXPECT_NE(msg.message, WM_KEYDOWN) << c.name;
        EXPECT_FALSE(KeyHeld(VK_RETURN)) << c.name;
        EXPECT_FALSE(KeyHeld(VK_ESCAPE)) << c.name;
    }
}

TEST_F(MessageBoxTest, KeyHeldBeforeTheBoxIsReleasedForTheGame) {
    ShowWindow(window, SW_SHOWDEFAULT);
    PushKey(SDL_KEYDOWN, SDLK_F1);
    BackendPumpEvents();
    ASSERT_TRUE(KeyHeld(VK_F1));
    PushKey(SDL_KEYUP, SDLK_F1);
    PushKey(SDL_KEYDOWN, SDLK_RETURN);
    EXPECT_EQ(MessageBoxA(window, "Help", "Help", MB_OK), IDOK);
    EXPECT_FALSE(KeyHeld(VK_F1));
}

// Key-downs already queued for the window when a box opens (F11 pressed
// just after F1) are not the box's: function keys are served meanwhile,
// other keys wait for the window. Keys pressed while it is open answer it.
TEST_F(MessageBoxTest, KeysQueuedBeforeTheBoxAreKept) {
    ShowWindow(window, SW_SHOWDEFAULT);
    TakeMessages();
    ProcedureMessages.clear();
    PushKey(SDL_KEYDOWN, SDLK_F11);
    PushKey(SDL_KEYDOWN, SDLK_p);
    PushKey(SDL_KEYDOWN, SDLK_F2);
    BackendPumpEvents();
    PushKey(SDL_KEYDOWN, SDLK_RETURN);
    EXPECT_EQ(MessageBoxA(window, "Help", "Help", MB_OK), IDOK);
    std::vector<WPARAM> served;
    for (const MSG& msg : ProcedureMessages)
        if (msg.message == WM_KEYDOWN) served.push_back(msg.wParam);
    EXPECT_EQ(served, (std::vector<WPARAM>{VK_F11, VK_F2}));
    std::vector<WPARAM> waiting;
    for (const MSG& msg : TakeMessages())
        if (msg.message == WM_KEYDOWN) waiting.push_back(msg.wParam);
    EXPECT_EQ(waiting, (std::vector<WPARAM>{0x50}));
}

TEST_F(MessageBoxTest, MouseClicksOnTheButtons) {
    ShowWindow(window, SW_SHOWDEFAULT);
    BoxContent content{"Caption", SplitTextCells("Text"), true, 0};
    int width = 0, height = 0, fontSize = 0;
    SDL_GetRendererOutputSize(GameRenderer, &width, &height);
    BoxLayout layout = LayoutBox(content, SDL_Rect{0, 0, width, height}, 1, &fontSize);
    for (const auto& [button, expected] :
         {std::pair{layout.cancelButton, IDCANCEL}, std::pair{layout.okButton, IDOK}}) {
        int x = button.x + button.w / 2, y = button.y + button.h / 2;
        PushMouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, layout.panel.x + 2,
                        layout.panel.y + 2);
        PushMouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, x, y);  // pressed elsewhere: nothing
        PushMouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, x, y);
        PushMouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, x, y);
        EXPECT_EQ(MessageBoxA(window, "Text", "Caption", MB_OKCANCEL), expected);
        EXPECT_FALSE(KeyHeld(VK_LBUTTON));
    }
}

TEST_F(MessageBoxTest, QuitEndsTheBoxAndStaysQueued) {
    ShowWindow(window, SW_SHOWDEFAULT);
    for (UINT type : {MB_OKCANCEL, MB_OK}) {
        TakeMessages();
        ProcedureMessages.clear();
        PushQuit();
        EXPECT_EQ(MessageBoxA(window, "Text", "Caption", type), type == MB_OK ? IDOK : IDCANCEL);
        ASSERT_EQ(ProcedureMessages.size(), 1u);
        EXPECT_EQ(ProcedureMessages[0].message, WM_DESTROY);
        MSG msg;
        ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
        EXPECT_EQ(msg.message, WM_QUIT);
    }
}

TEST_F(MessageBoxTest, ActivationReachesTheWindowMeanwhile) {
    ShowWindow(window, SW_SHOWDEFAULT);
    TakeMessages();
    ProcedureMessages.clear();
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    PushKey(SDL_KEYDOWN, SDLK_RETURN);
    EXPECT_EQ(MessageBoxA(window, "Text", "Caption", MB_OK), IDOK);
    ASSERT_FALSE(ProcedureMessages.empty());
    EXPECT_EQ(ProcedureMessages[0].message, WM_ACTIVATEAPP);
    EXPECT_EQ(ProcedureMessages[0].wParam, 0u);
}

TEST_F(MessageBoxTest, PictureDrawnMeanwhileShowsUnderTheBox) {
    ShowWindow(window, SW_SHOWDEFAULT);
    TakeMessages();
    Uint32 seen = 0;
    // Like a restore handler: redraw on deactivation; look on reactivation.
    ProcedureHook = [&](const MSG& msg) {
        if (msg.message != WM_ACTIVATEAPP) return;
        if (msg.wParam == 0) {
            FillVisible(0xFFFF);
            PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
        } else {
            seen = ShownPixel(2, 2);
            PushKey(SDL_KEYDOWN, SDLK_RETURN);
        }
    };
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_EQ(MessageBoxA(window, "Text", "Caption", MB_OK), IDOK);
    // White, dimmed around the box.
    EXPECT_GT(seen & 0xFF, 0x60u);
    EXPECT_LT(seen & 0xFF, 0xF0u);
}

TEST_F(MessageBoxTest, PictureReturnsWhenTheBoxCloses) {
    ShowWindow(window, SW_SHOWDEFAULT);
    FillVisible(0x07E0);
    BackendWaitForEvent(0);
    PushKey(SDL_KEYDOWN, SDLK_RETURN);
    MessageBoxA(window, "Text", "Caption", MB_OK);
    EXPECT_PRED2(SameColour, ShownPixel(320, 240), 0x00FF00u);
}

// How many pixels of an area are light (text) or of a colour.
int CountPixels(const SDL_Rect& area, const std::function<bool(Uint32)>& test) {
    std::vector<Uint32> pixels(static_cast<std::size_t>(area.w) * area.h);
    if (SDL_RenderReadPixels(GameRenderer, &area, SDL_PIXELFORMAT_RGB888, pixels.data(),
                             area.w * 4) != 0) {
        return -1;
    }
    int count = 0;
    for (Uint32 pixel : pixels) count += test(pixel & 0xFFFFFF) ? 1 : 0;
    return count;
}

bool Light(Uint32 pixel) { return ((pixel >> 16) & 0xFF) > 160 && ((pixel >> 8) & 0xFF) > 160; }

TEST_F(MessageBoxTest, DrawsPanelTitleTextAndButtons) {
    ShowWindow(window, SW_SHOWDEFAULT);
    FillVisible(0xFFFF);  // a white picture, dimmed around the box
    BoxContent content{
        "Hilfe", SplitTextCells(Utf8FromWindows1252("ESC\tSpiel beenden\nF1\tHilfe f\xFCr alle")),
        true, '?'};
    int width = 0, height = 0, fontSize = 0;
    SDL_GetRendererOutputSize(GameRenderer, &width, &height);
    BoxLayout layout = LayoutBox(content, SDL_Rect{0, 0, width, height}, 1, &fontSize);
    DrawPicture();
    DrawBox(content, layout, fontSize, BoxButton::None, BoxButton::None);

    // Tabs line up: "Spiel beenden" and "Hilfe für alle" start in one column.
    ASSERT_EQ(layout.columnStarts.size(), 2u);
    EXPECT_GT(layout.columnStarts[1], 0);
    TTF_Font* font = BoxTextFont(fontSize);
    ASSERT_NE(font, nullptr) << "the box font " QUILLORY_UI_FONT " did not open";
    decltype(&TTF_GlyphIsProvided) glyphIsProvided = nullptr;
    ASSERT_TRUE(
        FindLibraryFunction(OpenLibrary(TtfLibraryFile), "TTF_GlyphIsProvided", glyphIsProvided))
        << LibraryError();
    EXPECT_TRUE(glyphIsProvided(font, 0xFC));

    SDL_Rect text = layout.text;
    EXPECT_GT(CountPixels(text, Light), 20) << "no text drawn";
    SDL_Rect title = layout.titleBar;
    EXPECT_GT(CountPixels(title, Light), 20) << "no caption drawn";
    EXPECT_GT(CountPixels(layout.okButton, Light), 5) << "no OK label";
    SDL_Rect picture = PictureRect();
    SDL_Rect outside{picture.x + 2, picture.y + 2, 20, 20};
    int dimmed =
        CountPixels(outside, [](Uint32 p) { return p != 0xFFFFFF && ((p >> 16) & 0xFF) > 80; });
    EXPECT_EQ(dimmed, 400) << "the picture around the box is not dimmed";
    EXPECT_TRUE(SDL_HasIntersection(&layout.icon, &layout.panel));
    EXPECT_FALSE(SDL_HasIntersection(&layout.icon, &layout.text));
    EXPECT_FALSE(SDL_HasIntersection(&layout.okButton, &layout.cancelButton));
}

// Without SDL_ttf, or with a library that lacks its functions, a box is laid
// out and answered as ever, drawn without text, and says why once.
TEST_F(MessageBoxTest, WithoutTheFontLibraryDrawsNoTextAndSaysWhyOnce) {
    ShowWindow(window, SW_SHOWDEFAULT);
    struct UsualLibraryAfterwards {
        ~UsualLibraryAfterwards() {
            CloseMessageBoxFonts();
            LoadTtfFrom(nullptr);
        }
    } restore;
    struct Case {
        const char* file;
        const char* why;  // what the line on standard error names
    };
    for (const auto& [file, why] :
         {Case{"libquillory-missing-ttf.so", "libquillory-missing-ttf.so"},
          Case{"libSDL2-2.0.so.0", "TTF_Init"}}) {
        CloseMessageBoxFonts();
        LoadTtfFrom(file);
        testing::internal::CaptureStderr();
        BoxContent content{"Hilfe", SplitTextCells("ESC\tSpiel beenden"), true, '?'};
        int width = 0, height = 0, fontSize = 0;
        SDL_GetRendererOutputSize(GameRenderer, &width, &height);
        BoxLayout layout = LayoutBox(content, SDL_Rect{0, 0, width, height}, 1, &fontSize);
        DrawPicture();
        DrawBox(content, layout, fontSize, BoxButton::None, BoxButton::None);
        EXPECT_EQ(BoxTextFont(fontSize), nullptr) << file;
        EXPECT_EQ(CountPixels(layout.text, Light), 0) << file;
        EXPECT_EQ(CountPixels(layout.titleBar, Light), 0) << file;
        EXPECT_GT(layout.text.w, 0) << file;
        EXPECT_GT(CountPixels(layout.panel, [](Uint32 p) { return p == 0x1E2129; }), 400) << file;
        PushKey(SDL_KEYDOWN, SDLK_ESCAPE);
        EXPECT_EQ(MessageBoxA(window, "Text", "Caption", MB_OKCANCEL), IDCANCEL) << file;
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_NE(said.find(why), std::string::npos) << said;
    }
}

TEST_F(MessageBoxTest, LongTextShrinksTheFontAndKeepsTheButtonsOnScreen) {
    struct Case {
        int lines;
        bool shrinks;
    };
    const SDL_Rect area{0, 0, 640, 480};
    for (const Case& c : {Case{3, false}, Case{30, true}, Case{60, true}}) {
        std::string text;
        for (int i = 0; i < c.lines; ++i) text += "A line of a long help text\twith a column\n";
        BoxContent content{"Caption", SplitTextCells(text), true, '!'};
        int fontSize = 0;
        BoxLayout layout = LayoutBox(content, area, 1, &fontSize);
        EXPECT_EQ(fontSize < 14, c.shrinks) << c.lines;
        for (const SDL_Rect& part : {layout.panel, layout.okButton, layout.cancelButton}) {
            SDL_Rect inside;
            ASSERT_TRUE(SDL_IntersectRect(&part, &area, &inside)) << c.lines;
            EXPECT_TRUE(SDL_RectEquals(&inside, &part))
                << c.lines << " lines: a part is off the screen";
        }
    }
    // A long paragraph wraps instead of shrinking the font.
    std::string paragraph;
    for (int i = 0; i < 40; ++i) paragraph += "word ";
    BoxContent wide{"Caption", SplitTextCells(paragraph + "\nA\tB"), false, 0};
    int wideSize = 0;
    BoxLayout wrapped = LayoutBox(wide, area, 1, &wideSize);
    EXPECT_EQ(wideSize, 14);
    EXPECT_GT(wrapped.lines.size(), 2u);
    EXPECT_LE(wrapped.panel.w, area.w);
    EXPECT_EQ(wrapped.lines.back(), std::vector<std::string>({"A", "B"}));

    BoxContent shortContent{"Caption", SplitTextCells("Short"), false, 0};
    int doubledSize = 0;
    LayoutBox(shortContent, SDL_Rect{0, 0, 1280, 960}, 2, &doubledSize);
    EXPECT_EQ(doubledSize, 28);  // the box grows with the picture
}

}  // namespace
