/*
 * Sets up a game window on SDL's dummy video driver through the Win32 and DirectDraw calls, with a
 * 640 x 480 primary surface of 16 bits and one back buffer, and takes it down after the test.
 * Tests feed input in at the SDL end with the Push functions, and see what comes out as messages,
 * either taken from the queue or recorded by the window procedure. Pixels go the other way: filled
 * on the primary surface, read back from the renderer. The recorded messages and the hook are
 * globals, reset in SetUp.
 */
#include "sdl_fixture.h"

#include <cstdlib>

std::vector<MSG> ProcedureMessages;
std::function<void(const MSG&)> ProcedureHook;

namespace {

// Records before calling the hook, so the hook finds its own message at the end of the list.
LRESULT RecordingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    ProcedureMessages.push_back(MSG{window, message, wParam, lParam});
    if (ProcedureHook) ProcedureHook(ProcedureMessages.back());
    if (message == WM_DESTROY) PostQuitMessage(0);
    return 0;
}

}  // namespace

void SdlWindowTest::SetUp() {
    // Must come before SDL's video starts, as the driver is chosen then; the 1 replaces a value
    // already set.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ResetPlatformState();
    // Cleared before the window is made, so messages recorded during its creation stay in the
    // list.
    ProcedureMessages.clear();
    ProcedureHook = nullptr;
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = RecordingProcedure;
    windowClass.lpszClassName = "MainWindow";
    ASSERT_TRUE(RegisterClassA(&windowClass));
    window = CreateWindowExA(0, "MainWindow", "Quillory - Shareware", WS_POPUP | WS_VISIBLE, 0, 0,
                             GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), nullptr,
                             nullptr, nullptr, nullptr);
    ASSERT_NE(GameWindow, nullptr);
    ASSERT_EQ(DirectDrawCreate(nullptr, &display, nullptr), DDResult::Ok);
    ASSERT_EQ(display->SetCooperativeLevel(window, 0x13), DDResult::Ok);
    ASSERT_EQ(display->SetDisplayMode(640, 480, 16), DDResult::Ok);
    DDSURFACEDESC desc{};
    desc.dwSize = sizeof desc;
    desc.dwFlags = DDSD_CAPS | DDSD_BACKBUFFERCOUNT;
    desc.dwBackBufferCount = 1;
    desc.ddsCaps.dwCaps = 0x2218;
    ASSERT_EQ(display->CreateSurface(&desc, &primary, nullptr), DDResult::Ok);
    ASSERT_NE(GameRenderer, nullptr);
}

void SdlWindowTest::TearDown() {
    // The test body has ended, and a hook may refer to its local variables; it must not run for
    // messages sent during the release below.
    ProcedureHook = nullptr;
    // The checks cover a SetUp that stopped at a failed assertion, after which TearDown still
    // runs.
    if (primary) primary->Release();
    if (display) {
        display->RestoreDisplayMode();
        display->Release();
    }
    PlatformExit();
    ResetPlatformState();
}

// Empties the queue in order without dispatching, so this loop does not pass the messages to the
// window procedure.
std::vector<MSG> SdlWindowTest::TakeMessages() {
    std::vector<MSG> messages;
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) messages.push_back(msg);
    return messages;
}

// The colour is a raw 16-bit surface value; a null rect fills the whole surface.
void SdlWindowTest::FillVisible(std::uint16_t colour, const RECT* rect) {
    DDBLTFX fx{};
    fx.dwSize = sizeof fx;
    fx.dwFillColor = colour;
    ASSERT_EQ(primary->Blt(rect, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &fx),
              DDResult::Ok);
}

Uint32 SdlWindowTest::OutputPixel(int x, int y) {
    Uint32 pixel = 0;
    SDL_Rect one{x, y, 1, 1};
    EXPECT_EQ(SDL_RenderReadPixels(GameRenderer, &one, SDL_PIXELFORMAT_RGB888, &pixel, 4), 0)
        << SDL_GetError();
    return pixel & 0xFFFFFF;
}

Uint32 SdlWindowTest::ShownPixel(int pictureX, int pictureY) {
    // The output pixel at the centre of the picture's pixel.
    SDL_Rect picture = PictureRect();
    // Multiplying before dividing keeps the precision. In a picture 1024 wide, pixel 100 gives 201
    // * 1024 / 1280 = 160, inside its span from 160 to 161.6.
    return OutputPixel(picture.x + (2 * pictureX + 1) * picture.w / (2 * 640),
                       picture.y + (2 * pictureY + 1) * picture.h / (2 * 480));
}

// Allows 7 per channel, as five bits widen in different ways: 0xF8 and 0xFF both stand for full
// and match, 0xF7 and 0xFF do not.
bool SameColour(Uint32 shown, Uint32 expected) {
    for (int shift = 0; shift <= 16; shift += 8) {
        if (std::abs(int((shown >> shift) & 0xFF) - int((expected >> shift) & 0xFF)) > 7)
            return false;
    }
    return true;
}

// The scancode follows from the keycode under the current layout. The game window must exist,
// since the event carries its ID.
void PushKey(Uint32 type, SDL_Keycode key, Uint16 modifiers, Uint8 repeat) {
    SDL_Event event{};
    event.type = type;
    event.key.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = repeat;
    event.key.keysym.sym = key;
    event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    event.key.keysym.mod = modifiers;
    event.key.windowID = SDL_GetWindowID(GameWindow);
    SDL_PushEvent(&event);
}

void PushWindowEvent(Uint8 windowEvent) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = windowEvent;
    event.window.windowID = SDL_GetWindowID(GameWindow);
    SDL_PushEvent(&event);
}

// Positions are those of the window, not of the 640 x 480 picture.
void PushMouseButton(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button.type = type;
    event.button.button = button;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = x;
    event.button.y = y;
    event.button.windowID = SDL_GetWindowID(GameWindow);
    SDL_PushEvent(&event);
}

void PushQuit() {
    SDL_Event event{};
    event.type = SDL_QUIT;
    SDL_PushEvent(&event);
}
