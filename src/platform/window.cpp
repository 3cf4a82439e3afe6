// Window class, window, cursor and message boxes.
#include <map>
#include <string>

#include "platform/backend.h"
#include "platform/events.h"
#include "platform/launch_options.h"
#include "platform/poll_pacing.h"
#include "platform/registry.h"
#include "platform/touch_steering.h"
#include "platform/win_api.h"
#include "platform/window_state.h"

struct Window {
    WNDPROC procedure;
    std::string title;
};

namespace {

// Registering a name again replaces its procedure here, but a window already created keeps the one
// it copied.
std::map<std::string, WNDPROC> classes;
Window* window = nullptr;
int cursorCounter = 0;
HCURSOR currentCursor = const_cast<char*>(IDC_ARROW);

// The counter outranks the rest: below 0 the cursor stays hidden even over a message box. At 0 or
// more a null cursor hides it over the game, while an open box still shows it.
void UpdateCursor() {
    const bool shown = cursorCounter >= 0 && (currentCursor != nullptr || MessageBoxOpen());
    BackendSetCursorVisible(shown);
}

}  // namespace

HWND MainWindowHandle() { return window; }
WNDPROC MainWindowProcedure() { return window ? window->procedure : nullptr; }

void ResetWindowState() {
    classes.clear();
    delete window;
    window = nullptr;
    cursorCounter = 0;
    currentCursor = const_cast<char*>(IDC_ARROW);
}

// Puts shared state back to its starting values, so the next run meets no leftovers; registered
// classes go too and must be registered again.
void ResetPlatformState() {
    ResetMessageState();
    ResetWindowState();
    ResetDisplayState();
    ResetPollPacing();
    ResetTouch();
    SetRegistryWriteFault(-1);
    SeedRandom(1);  // as the C library's generator starts
    SetLaunchOptions(LaunchOptions{});
}

BOOL RegisterClassA(const WNDCLASSA* windowClass) {
    if (!windowClass || !windowClass->lpszClassName || !windowClass->lpfnWndProc) return FALSE;
    classes[windowClass->lpszClassName] = windowClass->lpfnWndProc;
    return TRUE;
}

// Only one window can exist, so a second call returns null until ResetWindowState has deleted the
// first. Style and position are ignored. The window is recorded before the backend is called, so
// MainWindowHandle already answers during that call.
HWND CreateWindowExA(DWORD, const char* className, const char* title, DWORD, int, int, int width,
                     int height, HWND, void*, HINSTANCE, void*) {
    auto found = classes.find(className ? className : "");
    if (found == classes.end() || window) return nullptr;
    window = new Window{found->second, title ? title : ""};
    BackendCreateWindow(window->title.c_str(), width, height);
    return window;
}

BOOL ShowWindow(HWND target, int) {
    if (!target) return FALSE;
    BackendShowWindow();
    return TRUE;
}

// Paints at once, as the window's own update does, whatever the refresh.
BOOL UpdateWindow(HWND target) {
    if (!target) return FALSE;
    BackendPresentNow();
    return TRUE;
}

int GetSystemMetrics(int index) {
    if (index == SM_CXSCREEN) return BackendDesktopWidth();
    if (index == SM_CYSCREEN) return BackendDesktopHeight();
    return 0;
}

HBRUSH GetStockObject(int) { return nullptr; }

// The name pointer itself serves as the handle, so a null name gives the null cursor that
// UpdateCursor hides.
HCURSOR LoadCursorA(HINSTANCE, const char* name) { return const_cast<char*>(name); }

int ShowCursor(BOOL show) {
    cursorCounter += show ? 1 : -1;
    UpdateCursor();
    return cursorCounter;
}

HCURSOR SetCursor(HCURSOR cursor) {
    HCURSOR previous = currentCursor;
    currentCursor = cursor;
    UpdateCursor();
    return previous;
}

// The open flag changes before each UpdateCursor, so a game that set a null cursor gets one for
// the box and loses it again afterwards.
int MessageBoxA(HWND, const char* text, const char* caption, UINT type) {
    SetMessageBoxOpen(true);
    UpdateCursor();
    const int answer = BackendMessageBox(text ? text : "", caption ? caption : "", type);
    SetMessageBoxOpen(false);
    UpdateCursor();
    return answer;
}

void PlatformExit() {
    BackendDestroyWindow();
    ResetWindowState();
}
