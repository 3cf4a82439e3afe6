// What the SDL backend's files share: the window, its renderer and the
// picture texture, and the event mapping that the message box reuses.
#pragma once

#include <SDL.h>

#include "platform/win_types.h"

// The game window (null before BackendCreateWindow).
extern SDL_Window* GameWindow;
// Draws into GameWindow; accelerated, or SDL's software renderer (null
// while the picture goes to X through bands of an image of our own).
extern SDL_Renderer* GameRenderer;
// The picture scaled to its final size, 32-bit, when the window's own pixels
// cannot take it (an accelerated renderer, or a window that is not 32-bit);
// null when the software renderer draws it straight into them.
extern SDL_Texture* PictureTexture;
// Number of frames shown so far (tests and diagnostics).
extern unsigned long PresentCount;

// Creates GameRenderer for the current window, or, without a GPU on X,
// readies the bands instead (the texture or the bands follow with the first
// picture, in the size the output needs); false if neither works.
bool CreateGameRenderer();
// Destroys the renderer, its texture and the bands: nothing is presented.
void DestroyGameRenderer();
// A renderer to draw on (a message box): made now if the picture went
// through the bands, which then end.
bool EnsureRenderer();
// The window's size in pixels, as drawn on.
void OutputSize(int* width, int* height);
// Where the picture lies in the renderer's output.
SDL_Rect PictureRect();
// Draws the whole visible surface, scaled, and black around it, without
// presenting (the message box draws over it).
void DrawPicture();
// Destroys the texture the renderer lost (device reset): the next present
// makes a new one.
void DropPictureTexture();
// Shows the whole picture now (expose, resize, end of a message box).
void PresentWholePicture();
// After the window's size changed, on a window system that keeps what was
// sent (X): the whole picture, or, when the size stayed as it was, only
// what changed since the last present.
void PresentAfterSizeChange();
// The window was just shown and the window system painted it black: until
// something is sent, presents send only what is not black, and an exposure
// has nothing to restore.
void WindowShowsBlack();

// Maps one SDL event onto window messages and key state. Keyboard events
// are left to the caller when keysToBox is set (a message box is open).
// Returns true if the event meant anything to the program.
bool HandleSdlEvent(const SDL_Event& event, bool keysToBox);
// Lets only the window system's events that the layer reads into SDL's queue.
void FilterWindowSystemEvents();

// Switches between the desktop-sized fullscreen window and a window.
void ToggleFullscreen();
// Makes the window that was shown borderless over the display fullscreen;
// once, when the program first waits with the window shown.
void EnterPendingFullscreen();
// Starts looking for gamepads, once, after the window first waited.
void StartPendingGamepads();
// True shortly after a fullscreen toggle, whose focus changes are ours.
bool InFullscreenToggle();

// Gamepads: opened when they appear, mapped onto keys.
bool HandleGamepadEvent(const SDL_Event& event);
void CloseGamepads();
