// SDL events as the game sees them: key-downs with Windows codes, held
// keys, activation, window close and signals, gamepads.
#include "sdl_fixture.h"

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/backend.h"
#include "platform/sdl/sdl_layout.h"

namespace {

using InputTest = SdlWindowTest;

// Pushes SDL events through the fixture's helpers, lets the backend take them in with
// BackendPumpEvents or BackendWaitForEvent, and reads the outcome in two forms: messages from
// TakeMessages and held keys from KeyHeld. KeyDowns reduces a batch of messages to its key codes,
// in order. TakeMessages also empties the queue, so tests call it beforehand to drop what earlier
// steps left. Gamepad input comes from a virtual SDL joystick instead, which has to be updated
// before the pump sees a change.
std::vector<WPARAM> KeyDowns(const std::vector<MSG>& messages) {
    std::vector<WPARAM> keys;
    for (const MSG& msg : messages) {
        if (msg.message == WM_KEYDOWN) keys.push_back(msg.wParam);
    }
    return keys;
}

TEST_F(InputTest, KeysBecomeKeyDownsAndHeldState) {
    ShowWindow(window, SW_SHOWDEFAULT);
    // Drops whatever showing the window queued, so that the list compared at the end holds just
    // the pushed keys.
    TakeMessages();
    PushKey(SDL_KEYDOWN, SDLK_F1);
    PushKey(SDL_KEYDOWN, SDLK_KP_ENTER);
    PushKey(SDL_KEYDOWN, SDLK_KP_ENTER, KMOD_NONE, 1);  // auto-repeat
    PushKey(SDL_KEYDOWN, SDLK_MINUS);
    PushKey(SDL_KEYDOWN, SDLK_CAPSLOCK);  // not a key of the game
    PushKey(SDL_KEYUP, SDLK_F1);
    EXPECT_TRUE(BackendPumpEvents());
    // F1 went down and up within one pump: it is no longer held, but its key-down message is still
    // delivered.
    EXPECT_FALSE(KeyHeld(VK_F1));
    EXPECT_TRUE(KeyHeld(VK_RETURN));
    EXPECT_TRUE(KeyHeld(0x2D));
    EXPECT_EQ(GetAsyncKeyState(VK_RETURN) & 0x8000, 0x8000);
    // VK_RETURN appears twice, for the press and its auto-repeat, and Caps Lock not at all.
    EXPECT_EQ(KeyDowns(TakeMessages()), std::vector<WPARAM>({VK_F1, VK_RETURN, VK_RETURN, 0x2D}));
}

TEST_F(InputTest, AltEnterTogglesFullscreenAndIsNoReturn) {
    ShowWindow(window, SW_SHOWDEFAULT);
    TakeMessages();
    PushKey(SDL_KEYDOWN, SDLK_LALT, KMOD_LALT);
    PushKey(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT);
    BackendPumpEvents();
    EXPECT_FALSE(KeyHeld(VK_RETURN));
    // VK_MENU is the Alt key. It is passed on as a key, while the Enter that completes the
    // shortcut is swallowed.
    EXPECT_EQ(KeyDowns(TakeMessages()), std::vector<WPARAM>({VK_MENU}));
    // The window starts in fullscreen, so the first switch leads out of it.
    EXPECT_FALSE(SDL_GetWindowFlags(GameWindow) & SDL_WINDOW_FULLSCREEN);
    // The focus changes of the switch itself are no deactivation.
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    BackendPumpEvents();
    EXPECT_TRUE(ApplicationActive());
    for (const MSG& msg : TakeMessages()) EXPECT_NE(msg.message, WM_ACTIVATEAPP);

    // The keypad's Enter and the right Alt key work as well, and lead back.
    PushKey(SDL_KEYDOWN, SDLK_KP_ENTER, KMOD_RALT);
    BackendPumpEvents();
    EXPECT_TRUE(SDL_GetWindowFlags(GameWindow) & SDL_WINDOW_FULLSCREEN);
}

// Back from fullscreen the window has the place and size it had before;
// the first time, the largest whole multiple of the picture that fits,
// centred on the display.
TEST_F(InputTest, AltEnterBackToAWindowRestoresItsPlace) {
    ShowWindow(window, SW_SHOWDEFAULT);
    // Returns whether the window is fullscreen after the switch, so callers can assert the
    // direction.
    auto toggle = [] {
        PushKey(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT);
        BackendPumpEvents();
        return (SDL_GetWindowFlags(GameWindow) & SDL_WINDOW_FULLSCREEN) != 0;
    };
    auto place = [] {
        SDL_Rect rect;
        SDL_GetWindowPosition(GameWindow, &rect.x, &rect.y);
        SDL_GetWindowSize(GameWindow, &rect.w, &rect.h);
        return rect;
    };
    ASSERT_FALSE(toggle());
    SDL_Rect usable, bounds;
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0);
    ASSERT_EQ(SDL_GetDisplayBounds(0, &bounds), 0);
    // The scale comes from the usable area, but the centring below uses the full bounds. On a 1024
    // x 768 display at 0,0 that is wholly usable, scale 1 gives 640 x 480 at 192,144.
    const int scale = WindowedScale(usable.w, usable.h, 640, 480);
    const SDL_Rect first = place();
    EXPECT_EQ(first.w, 640 * scale);
    EXPECT_EQ(first.h, 480 * scale);
    EXPECT_EQ(first.x, bounds.x + (bounds.w - first.w) / 2);
    EXPECT_EQ(first.y, bounds.y + (bounds.h - first.h) / 2);
    // Neither size is a whole multiple of the picture and the second is smaller than it: the
    // window must come back exactly as it was, not rounded to a scale.
    for (const SDL_Rect moved : {SDL_Rect{30, 40, 700, 500}, SDL_Rect{5, 6, 320, 240}}) {
        SDL_SetWindowSize(GameWindow, moved.w, moved.h);
        SDL_SetWindowPosition(GameWindow, moved.x, moved.y);
        ASSERT_TRUE(toggle());
        ASSERT_FALSE(toggle());
        const SDL_Rect back = place();
        EXPECT_TRUE(SDL_RectEquals(&back, &moved))
            << back.x << "," << back.y << " " << back.w << " x " << back.h;
    }
}

TEST_F(InputTest, WindowEventsBecomeActivationAndDestroy) {
    struct Case {
        Uint8 windowEvent;
        bool activeAfter;
        bool keysReleased;
    };
    const Case cases[] = {
        {SDL_WINDOWEVENT_FOCUS_LOST, false, true},
        {SDL_WINDOWEVENT_FOCUS_GAINED, true, false},
        {SDL_WINDOWEVENT_MINIMIZED, false, true},
        {SDL_WINDOWEVENT_RESTORED, true, false},
    };
    ShowWindow(window, SW_SHOWDEFAULT);
    for (const Case& c : cases) {
        TakeMessages();
        PushKey(SDL_KEYDOWN, SDLK_LEFT);
        BackendPumpEvents();
        PushWindowEvent(c.windowEvent);
        BackendPumpEvents();
        EXPECT_EQ(ApplicationActive(), c.activeAfter) << int(c.windowEvent);
        EXPECT_EQ(KeyHeld(VK_LEFT), !c.keysReleased) << int(c.windowEvent);
        std::vector<MSG> messages = TakeMessages();
        ASSERT_FALSE(messages.empty());
        EXPECT_EQ(messages.back().message, WM_ACTIVATEAPP);
        EXPECT_EQ(messages.back().wParam, c.activeAfter ? 1u : 0u);
        PushKey(SDL_KEYUP, SDLK_LEFT);
        BackendPumpEvents();
    }
    for (Uint8 close : {Uint8(SDL_WINDOWEVENT_CLOSE), Uint8(0)}) {
        if (close)
            PushWindowEvent(close);
        else
            PushQuit();
        BackendPumpEvents();
        std::vector<MSG> messages = TakeMessages();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].message, WM_DESTROY);
    }
}

// A browser hides the page's window when its tab is left for another, with
// no loss of focus: that is a switch away, and showing it the way back. A
// window hidden while already away, or hidden no longer when the news is
// taken in, changes nothing.
TEST_F(InputTest, AWindowHiddenAndShownAgainIsASwitchAwayAndBack) {
    ShowWindow(window, SW_SHOWDEFAULT);
    BackendPumpEvents();
    TakeMessages();
    SDL_HideWindow(GameWindow);
    BackendPumpEvents();
    EXPECT_FALSE(ApplicationActive());
    SDL_ShowWindow(GameWindow);
    BackendPumpEvents();
    EXPECT_TRUE(ApplicationActive());
    std::vector<MSG> messages = TakeMessages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].wParam, 0u);
    EXPECT_EQ(messages[1].wParam, 1u);

    SDL_HideWindow(GameWindow);
    SDL_ShowWindow(GameWindow);  // shown again before anything was taken in
    BackendPumpEvents();
    EXPECT_TRUE(TakeMessages().empty());
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    BackendPumpEvents();
    TakeMessages();
    SDL_HideWindow(GameWindow);  // already away
    BackendPumpEvents();
    EXPECT_TRUE(TakeMessages().empty());
}

TEST_F(InputTest, MouseButtonsAreHeldKeysWithoutMessages) {
    PushMouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 5);
    PushMouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 5, 5);
    BackendPumpEvents();
    EXPECT_TRUE(KeyHeld(VK_LBUTTON));
    EXPECT_TRUE(KeyHeld(VK_RBUTTON));
    EXPECT_TRUE(KeyDowns(TakeMessages()).empty());
    // Letting go of one button must not release the other.
    PushMouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 5, 5);
    BackendPumpEvents();
    EXPECT_FALSE(KeyHeld(VK_LBUTTON));
    EXPECT_TRUE(KeyHeld(VK_RBUTTON));
}

TEST_F(InputTest, TerminationSignalEndsAWaitWithoutLimit) {
    struct sigaction current {};
    // With no new action given, this only asks which handler is installed.
    sigaction(SIGTERM, nullptr, &current);
    ASSERT_NE(current.sa_handler, SIG_DFL) << "SIGTERM would end the test program";
    TakeMessages();
    // The delay lets the main thread get into its wait first. A signal sent to the process may be
    // handled on either thread, so the wait cannot count on being interrupted itself.
    std::thread signaller([] {
        SDL_Delay(150);
        kill(getpid(), SIGTERM);
    });
    Uint64 start = SDL_GetTicks64();
    BackendWaitForEvent(-1);
    signaller.join();
    EXPECT_LT(SDL_GetTicks64() - start, 2000u);
    std::vector<MSG> messages = TakeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].message, WM_DESTROY);
}

// The clock reads the time since the system started, not since the
// program's first reading: each run reads other times (and so seeds the
// game's random numbers differently).
TEST(Clock, ReadsTheTimeSinceTheSystemStarted) {
    const auto sinceBoot = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
    // Cut to 32 bits like the value of timeGetTime, which wraps after about 49.7 days.
    const DWORD expected = static_cast<DWORD>(sinceBoot.count());
    // Subtracted unsigned and then read as signed, the distance stays right across a wrap: 5 read
    // against 4294967290 expected gives 11.
    const auto apart = static_cast<std::int32_t>(timeGetTime() - expected);
    EXPECT_LT(std::abs(apart), 1000) << "read " << timeGetTime() << ", since boot " << expected;
}

TEST_F(InputTest, WaitingSleepsForItsTimeoutUnlessInputArrives) {
    // The first picture shown makes the window system answer: settle that.
    BackendPresentNow();
    TakeMessages();
    DWORD start = BackendTicks();
    BackendWaitForEvent(30);
    DWORD slept = BackendTicks() - start;
    EXPECT_GE(slept, 29u);
    EXPECT_LT(slept, 1000u);

    PushKey(SDL_KEYDOWN, SDLK_p);
    start = BackendTicks();
    BackendWaitForEvent(5000);
    EXPECT_LT(BackendTicks() - start, 1000u);
    EXPECT_EQ(KeyDowns(TakeMessages()), std::vector<WPARAM>({'P'}));

    PushKey(SDL_KEYDOWN, SDLK_q);
    BackendWaitForEvent(0);  // no wait, but the input is taken
    EXPECT_TRUE(KeyHeld('Q'));
}

// The window system's own news (SDL passes every X event on when asked to)
// is no input: it ends no wait, or a held key would wake the program every
// millisecond with SDL's wake-up messages to itself.
TEST_F(InputTest, WindowSystemNewsEndsNoWait) {
    BackendPresentNow();
    TakeMessages();
    const Uint8 was = SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);  // as on X11
    SDL_Event news{};
    news.type = SDL_SYSWMEVENT;
    // SDL copies the message, whose type needs the X11 headers: zeros of
    // more than its size are a message of no known window system.
    alignas(16) unsigned char message[1024] = {};
    news.syswm.msg = reinterpret_cast<SDL_SysWMmsg*>(message);
    SDL_PushEvent(&news);
    const DWORD start = BackendTicks();
    BackendWaitForEvent(30);
    EXPECT_GE(BackendTicks() - start, 29u);
    EXPECT_TRUE(TakeMessages().empty());
    SDL_EventState(SDL_SYSWMEVENT, was);
}

// A virtual gamepad, as SDL offers one for testing.
class GamepadTest : public SdlWindowTest {
protected:
    // Sets the hint before the base fixture starts, brings the backend to the point where it
    // handles gamepads, and only then attaches the virtual pad.
    void SetUp() override {
        // The dummy driver's window never has the focus.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        SdlWindowTest::SetUp();
        EXPECT_EQ(SDL_WasInit(SDL_INIT_GAMECONTROLLER), 0u);  // not before the first wait
        // A timeout of 0 counts as the first wait and starts the gamepad support without any
        // delay.
        BackendWaitForEvent(0);
        ASSERT_NE(SDL_WasInit(SDL_INIT_GAMECONTROLLER), 0u);
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        // With the full set of axes and buttons, the SDL_CONTROLLER values used in the tests serve
        // directly as indexes on the virtual joystick.
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        deviceIndex = SDL_JoystickAttachVirtualEx(&desc);
        ASSERT_GE(deviceIndex, 0) << SDL_GetError();
        joystick = SDL_JoystickOpen(deviceIndex);
        ASSERT_NE(joystick, nullptr) << SDL_GetError();
        BackendPumpEvents();  // the backend opens the new pad
        TakeMessages();
    }
    // GoogleTest calls this even when SetUp stopped at a failed assertion, hence the two checks.
    // The pad is closed and detached before the base fixture is torn down.
    void TearDown() override {
        if (joystick) SDL_JoystickClose(joystick);
        if (deviceIndex >= 0) SDL_JoystickDetachVirtual(deviceIndex);
        SdlWindowTest::TearDown();
        SDL_ResetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS);
    }
    // Applies a change to the pad, has SDL turn the new state into events and pumps them. Only
    // key-downs are returned, so a release shows as an empty list and has to be checked with
    // KeyHeld.
    std::vector<WPARAM> After(void (*change)(SDL_Joystick*)) {
        change(joystick);
        SDL_JoystickUpdate();
        BackendPumpEvents();
        return KeyDowns(TakeMessages());
    }

    // -1 means not attached, because 0 is a valid device index.
    int deviceIndex = -1;
    SDL_Joystick* joystick = nullptr;
};

TEST_F(GamepadTest, ButtonsPressKeys) {
    EXPECT_EQ(
        After([](SDL_Joystick* j) { SDL_JoystickSetVirtualButton(j, SDL_CONTROLLER_BUTTON_A, 1); }),
        std::vector<WPARAM>({VK_RETURN}));
    EXPECT_TRUE(KeyHeld(VK_RETURN));
    After([](SDL_Joystick* j) { SDL_JoystickSetVirtualButton(j, SDL_CONTROLLER_BUTTON_A, 0); });
    EXPECT_FALSE(KeyHeld(VK_RETURN));
    EXPECT_EQ(After([](SDL_Joystick* j) {
                  SDL_JoystickSetVirtualButton(j, SDL_CONTROLLER_BUTTON_START, 1);
                  SDL_JoystickSetVirtualButton(j, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 1);
              }),
              std::vector<WPARAM>({'P', VK_LEFT}));
}

TEST_F(GamepadTest, StickPressesArrowsWithHysteresis) {
    EXPECT_EQ(After([](SDL_Joystick* j) {
                  SDL_JoystickSetVirtualAxis(j, SDL_CONTROLLER_AXIS_LEFTX, 30000);
              }),
              std::vector<WPARAM>({VK_RIGHT}));
    EXPECT_TRUE(After([](SDL_Joystick* j) {
                    SDL_JoystickSetVirtualAxis(j, SDL_CONTROLLER_AXIS_LEFTX, 12000);
                }).empty());
    EXPECT_TRUE(KeyHeld(VK_RIGHT));
    After([](SDL_Joystick* j) { SDL_JoystickSetVirtualAxis(j, SDL_CONTROLLER_AXIS_LEFTX, 2000); });
    EXPECT_FALSE(KeyHeld(VK_RIGHT));
    EXPECT_EQ(After([](SDL_Joystick* j) {
                  SDL_JoystickSetVirtualAxis(j, SDL_CONTROLLER_AXIS_LEFTY, -30000);
              }),
              std::vector<WPARAM>({VK_UP}));
}

}  // namespace
