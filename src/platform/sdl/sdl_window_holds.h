// What the window holds, as the presenter knows it, and the few facts
// beside it that decide what a present sends. Each thing that happens to
// the window is one function here, so the presenter reads as those events.
#pragma once

#include <cstdint>

#include "platform/sdl/sdl_shown_picture.h"

enum class WindowHolds {
    // Nothing known (a new renderer, a forgotten picture): the next present
    // sends the whole picture.
    Nothing,
    // Only the black the window system painted as it showed the window;
    // nothing was sent since. A setup for the window's own pixels or the
    // bands records it black; a texture's does not (the renderer draws all
    // of it anyway).
    Black,
    // The recorded picture. What this side keeps of it (a texture, or window
    // pixels that are new or drawn over) must be drawn whole to show it
    // whole again.
    Picture,
    // The recorded picture, and the window's own pixels hold all of it with
    // nothing over it: showing it whole again needs only what changed since.
    PictureInPixels,
};

// How pictures reach the window.
enum class PictureRoute {
    None,         // no way yet, or none works
    Accelerated,  // a GPU renderer, through a streaming texture
    Software,     // SDL's software renderer, into the window's own pixels where they take it
    Bands,        // bands of an image of our own sent to X, no renderer
};

struct PresenterState {
    WindowHolds holds = WindowHolds::Nothing;
    ShownPicture shown;  // the picture the window holds, piece by piece
    PictureRoute route = PictureRoute::None;
    bool setUp = false;  // the scaler (and the texture) suit the surface and the output
};

// A new way to the window: it holds nothing of the picture that is known
// (though the window system's black stays).
void RouteChosen(PresenterState* state, PictureRoute route);
// The setup is gone: its texture, or the window's pixels, are new.
void SetupDropped(PresenterState* state);
// A new setup for a picture of width x height, drawn straight into the
// window's pixels or the bands (direct) or through a texture. keepShown:
// the window still shows what was sent, though its pixels are new.
void SetupMade(PresenterState* state, int width, int height, bool direct, bool keepShown);
// The whole picture was drawn, into the window's own pixels when inPixels.
void WholeDrawn(PresenterState* state, const std::uint16_t* pixels, int width, int height,
                bool inPixels);
// What was drawn reached the window.
void Presented(PresenterState* state);
// A message box was drawn over the picture on this side, and presents it.
void DrawnOver(PresenterState* state);
// The window system painted the window black as it showed it.
void ShownBlack(PresenterState* state);
// No renderer and no bands any more: as at the start.
void PresenterClosed(PresenterState* state);
