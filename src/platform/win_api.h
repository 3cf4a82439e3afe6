// The platform calls the game makes: window and messages, keys, time,
// cursor, message boxes, language and the game's random numbers.
#pragma once

#include "platform/win_types.h"

struct WNDCLASSA {
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    void* hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    const char* lpszMenuName;
    const char* lpszClassName;
};

// Window.
BOOL RegisterClassA(const WNDCLASSA* windowClass);
HWND CreateWindowExA(DWORD exStyle, const char* className, const char* title, DWORD style, int x,
                     int y, int width, int height, HWND parent, void* menu, HINSTANCE instance,
                     void* param);
BOOL ShowWindow(HWND window, int showCommand);
BOOL UpdateWindow(HWND window);
int GetSystemMetrics(int index);
HBRUSH GetStockObject(int object);
HCURSOR LoadCursorA(HINSTANCE instance, const char* name);

// Releases the window and the platform's devices; the process entry calls
// it after the program has ended.
void PlatformExit();

// Messages.
BOOL PeekMessageA(MSG* msg, HWND window, UINT filterMin, UINT filterMax, UINT removeFlags);
BOOL GetMessageA(MSG* msg, HWND window, UINT filterMin, UINT filterMax);
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessageA(const MSG* msg);
BOOL WaitMessage();
// Whether a message waits in the queue, after taking in what the system
// has pending; nothing is removed and nothing waited for.
BOOL GetInputState();
void PostQuitMessage(int exitCode);
LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Keys: bit 15 set while the key is held at the moment of the call.
SHORT GetAsyncKeyState(int virtualKey);

// Milliseconds since the program started; 32 bits, wraps.
DWORD timeGetTime();
// A finer timer for a while, 1 to 25 ms: while one is asked for, the loop's
// waits for the next frame end after at most that long, for frames that come
// sooner than every 25 ms. Each begin is ended with the same period.
constexpr UINT TIMERR_NOERROR = 0;
constexpr UINT TIMERR_NOCANDO = 97;
UINT timeBeginPeriod(UINT periodMs);
UINT timeEndPeriod(UINT periodMs);

// Cursor: shown while the display counter is 0 or more.
int ShowCursor(BOOL show);
HCURSOR SetCursor(HCURSOR cursor);

// Modal message box inside the game window; returns IDOK or IDCANCEL.
int MessageBoxA(HWND owner, const char* text, const char* caption, UINT type);

// The user's default language, from the POSIX locale.
LANGID GetUserDefaultLangID();

// The game's own 15-bit random generator (stands in for the C library's
// rand/srand, so a seed replays the same game everywhere).
void SeedRandom(unsigned int seed);
// The generator's state: SeedRandom of it repeats the numbers that follow.
unsigned int RandomState();
int Random15();
