// What the backend's window and event code ask of X itself (sdl_x11.cpp
// alone sees X's own names): the window destroyed by another X client, the
// window's black background, and what X keeps of what the window was sent.
#pragma once

#include <SDL.h>

#include <cstdint>

// From the window's creation on, X's errors about the window once it has
// vanished are let pass.
void WatchForWindowDestruction(SDL_Window* window);
// True for the X event that tells the window's destruction (a system event,
// which SDL passes on once this watch has begun): handled as its close.
bool WindowDestroyedBy(const SDL_SysWMmsg* message);
bool WindowDestroyedFromOutside();
// X paints the whole window black now, and wherever it is exposed later;
// the call does not wait for the paint, which for a large window takes the
// server tens of milliseconds (X only; elsewhere nothing changes and the
// answer is false).
bool PaintWindowBlack(SDL_Window* window);
// X keeps what was sent to a window until part of it is exposed, whatever
// becomes of the window's pixels on this side (X only).
bool WindowKeepsWhatWasSent(SDL_Window* window);

// The picture's own image shared with a local X server: bandCount bands of
// bandRows rows, width pixels wide, of 32-bit pixels whose 8-bit channels
// sit at shifts[0..2] (red, green, blue). False where there is no such
// server (another window system, a remote display, no MIT-SHM).
bool OpenBandImage(SDL_Window* window, int width, int bandRows, int bandCount, int* shifts);
void CloseBandImage();
// Room for a piece width columns wide: its pixels (the pitch is the image's
// width), its band and its column. Narrow pieces share a band side by side;
// a band is taken anew once the server has read what was last sent from it.
// Null without an image.
std::uint32_t* NextBand(int width, int* band, int* left);
// Sends rows of the band from column left to the window at x, y. The last
// one goes out at FinishBands, which does not wait for the server.
void SendBand(int band, int left, int width, int rows, int x, int y);
void FinishBands();
// The server paints these parts of the window black (its background).
void PaintBlackAreas(const SDL_Rect* areas, int count);
