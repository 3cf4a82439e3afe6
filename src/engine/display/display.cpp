/*
 * Opens a full-screen DirectDraw display with one window, and takes it down again. Set-up runs in
 * a fixed order: the window, the DirectDraw object, exclusive access, the display mode, then the
 * primary surface with its one back buffer. Each step leaves its result in the globals, which the
 * drawing code and ShutDownDisplay read. A step that fails shows a message and ends set-up without
 * releasing what was made before it, so that stays in the globals for ShutDownDisplay.
 */
#include "engine/display/display.h"

#include "engine/display/surfaces.h"

std::int32_t ScreenWidth = 0;
std::int32_t ScreenHeight = 0;
std::int32_t ScreenBits = 0;
std::int32_t GreenBits = 0;
IDirectDraw* DirectDrawObject = nullptr;
IDirectDrawSurface* PrimarySurface = nullptr;
IDirectDrawSurface* BackBuffer = nullptr;
HWND AppWindow = nullptr;

namespace {

constexpr DWORD kExclusiveFullscreen = DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN | DDSCL_ALLOWREBOOT;
constexpr DWORD kPrimaryCaps =
    DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX | DDSCAPS_3DDEVICE;

// Null means no message, and SetUpDisplay then goes on; success takes that way too, through the
// default case.
const char* CooperativeLevelMessage(DDResult result) {
    switch (result) {
    case DDResult::ExclusiveModeAlreadySet:
        return "SetCooperativeLevel failed!\nAlready set EXCLUSIVEMODE!";
    case DDResult::HwndAlreadySet: return "SetCooperativeLevel failed!\nAlready set HWND!";
    case DDResult::HwndSubclassed: return "SetCooperativeLevel failed!\nHWND subclassed!";
    case DDResult::InvalidObject: return "SetCooperativeLevel failed!\nInvalid object!";
    case DDResult::InvalidParams: return "SetCooperativeLevel failed!\nInvalid params!";
    case DDResult::OutOfMemory: return "SetCooperativeLevel failed!\nOut of memory!";
    default: return nullptr;  // any other result lets the set-up go on
    }
}

// Called only after a failed mode change, so unlike the cooperative level's messages this never
// returns null.
const char* DisplayModeMessage(DDResult result) {
    switch (result) {
    case DDResult::Generic: return "SetDisplayMode failed!\n1";
    case DDResult::InvalidMode: return "SetDisplayMode failed!\n2";
    case DDResult::InvalidObject: return "SetDisplayMode failed!\n3";
    case DDResult::InvalidParams: return "SetDisplayMode failed!\n4";
    case DDResult::LockedSurfaces: return "SetDisplayMode failed!\n5";
    case DDResult::NoExclusiveMode: return "SetDisplayMode failed!\n6";
    case DDResult::SurfaceBusy: return "SetDisplayMode failed!\n7";
    case DDResult::Unsupported: return "SetDisplayMode failed!\n8";
    case DDResult::UnsupportedMode: return "SetDisplayMode failed!\n9";
    case DDResult::WasStillDrawing: return "SetDisplayMode failed!\n10";
    default: return "SetDisplayMode failed!";
    }
}

// ShowCursor keeps a count, and the cursor shows while it is 0 or more. From 0, the window's
// creation makes it -1, the call here 0, and ShowErrorBox raises it to 1 and drops it back to 0,
// so the cursor stays visible after a failed set-up.
bool Fail(const char* message) {
    ShowCursor(TRUE);
    ShowErrorBox(message, "Direct Draw");
    return false;
}

void CreateMainWindow(HINSTANCE instance, WNDPROC windowProcedure, const char* title) {
    WNDCLASSA windowClass = {};
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = windowProcedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    // With a null brush Windows paints no background of its own over the frames.
    windowClass.hbrBackground = GetStockObject(NULL_BRUSH);
    windowClass.lpszClassName = "MainWindow";
    RegisterClassA(&windowClass);
    // Windows sends the first messages, WM_CREATE among them, before this call returns, so
    // windowProcedure must not count on AppWindow being set by then.
    AppWindow = CreateWindowExA(0, "MainWindow", title, WS_POPUP | WS_VISIBLE, 0, 0,
                                GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN),
                                nullptr, nullptr, instance, nullptr);
    ShowCursor(FALSE);
}

bool CreateFlippingChain() {
    DDSURFACEDESC desc = {};
    desc.dwSize = sizeof desc;
    desc.dwFlags = DDSD_CAPS | DDSD_BACKBUFFERCOUNT;
    desc.dwBackBufferCount = 1;
    desc.ddsCaps.dwCaps = kPrimaryCaps;
    if (DirectDrawObject->CreateSurface(&desc, &PrimarySurface, nullptr) != DDResult::Ok)
        return false;
    // The back buffer was made together with the primary surface as part of one flipping chain, so
    // it is looked up here, not created.
    DDSCAPS caps = {DDSCAPS_BACKBUFFER};
    return PrimarySurface->GetAttachedSurface(&caps, &BackBuffer) == DDResult::Ok;
}

}  // namespace

bool SetUpDisplay(HINSTANCE instance, WNDPROC windowProcedure, const char* title, int bitsPerPixel,
                  int screenWidth, int screenHeight, int modeWidth, int modeHeight,
                  int showCommand) {
    // Set before anything is drawn, because ClearBackBuffer takes its box from these two. They are
    // kept apart from the mode's size, which goes only to SetDisplayMode.
    ScreenWidth = screenWidth;
    ScreenHeight = screenHeight;
    CreateMainWindow(instance, windowProcedure, title);
    if (DirectDrawCreate(nullptr, &DirectDrawObject, nullptr) != DDResult::Ok) {
        // ShowErrorBox calls through this pointer whenever it is not null, so it must be null
        // before Fail runs.
        DirectDrawObject = nullptr;
        return Fail("Cannot be initialized!");
    }
    const char* levelMessage = CooperativeLevelMessage(
        DirectDrawObject->SetCooperativeLevel(AppWindow, kExclusiveFullscreen));
    if (levelMessage) return Fail(levelMessage);
    ScreenBits = bitsPerPixel;
    const DDResult mode = DirectDrawObject->SetDisplayMode(modeWidth, modeHeight, bitsPerPixel);
    if (mode != DDResult::Ok) {
        if (mode == DDResult::InvalidMode) DirectDrawObject->FlipToGDISurface();
        return Fail(DisplayModeMessage(mode));
    }
    // Without the two buffers nothing can be drawn: fail like a display
    // that cannot be initialised.
    if (!CreateFlippingChain()) return Fail("Cannot be initialized!");
    // The new back buffer's contents are undefined, so a black frame is presented before the
    // window is shown.
    ClearBackBuffer(0);
    PresentFrame();
    ShowWindow(AppWindow, showCommand);
    UpdateWindow(AppWindow);
    DDPIXELFORMAT format = {};
    format.dwSize = sizeof format;
    BackBuffer->GetPixelFormat(&format);
    // The mask 0x03E0 covers bits 5 to 9, five bits of green (RGB555); any other mask, such as
    // 0x07E0 with bits 5 to 10, counts as six.
    GreenBits = format.dwGBitMask == 0x03E0 ? 5 : 6;
    SeedRandom(timeGetTime());
    return true;
}

// Undoes whatever part of set-up was reached, testing each pointer, so it also works after a
// failed set-up or when called twice. The surfaces go before the DirectDraw object that made them.
// The window is not destroyed and AppWindow keeps its handle.
void ShutDownDisplay() {
    if (DirectDrawObject) DirectDrawObject->RestoreDisplayMode();
    if (PrimarySurface) {
        PrimarySurface->Release();  // takes the back buffer with it
        PrimarySurface = nullptr;
        BackBuffer = nullptr;
    }
    if (DirectDrawObject) {
        DirectDrawObject->SetCooperativeLevel(AppWindow, DDSCL_NORMAL);
        DirectDrawObject->Release();
        DirectDrawObject = nullptr;
    }
}

void ResetDisplay() {
    ScreenWidth = ScreenHeight = ScreenBits = GreenBits = 0;
    DirectDrawObject = nullptr;
    PrimarySurface = BackBuffer = nullptr;
    AppWindow = nullptr;
}

void ShowErrorBox(const char* text, const char* caption) {
    ShowCursor(TRUE);
    // A message box is drawn on the GDI surface, which page flipping may have left hidden, so that
    // surface is made the visible one first.
    if (DirectDrawObject) DirectDrawObject->FlipToGDISurface();
    MessageBoxA(AppWindow, text, caption, MB_ICONEXCLAMATION);
    ShowCursor(FALSE);
}
