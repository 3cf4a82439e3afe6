#include "platform/sdl/sdl_window_holds.h"

namespace {

// The record is of no use any more; only the window system's black is
// still known to be there.
void Forget(PresenterState* state) {
    state->shown.Forget();
    if (state->holds != WindowHolds::Black) state->holds = WindowHolds::Nothing;
}

// Something other than the window system's black reached the window.
void LeaveBlack(PresenterState* state) {
    if (state->holds != WindowHolds::Black) return;
    state->holds = state->shown.Known() ? WindowHolds::Picture : WindowHolds::Nothing;
}

}  // namespace

void RouteChosen(PresenterState* state, PictureRoute route) {
    state->route = route;
    state->setUp = false;
    Forget(state);
}

void SetupDropped(PresenterState* state) {
    state->setUp = false;
    if (state->holds == WindowHolds::PictureInPixels) state->holds = WindowHolds::Picture;
}

void SetupMade(PresenterState* state, int width, int height, bool direct, bool keepShown) {
    // Sending the black picture the window already shows would cost a whole
    // present (with the server's first touch of the pixels) before the first
    // real picture. The window's pixels are not sent whole while so.
    if (state->holds == WindowHolds::Black && direct)
        state->shown.ShowBlack(width, height);
    else if (state->holds == WindowHolds::Black || !direct || !keepShown)
        Forget(state);
    state->setUp = true;
}

void WholeDrawn(PresenterState* state, const std::uint16_t* pixels, int width, int height,
                bool inPixels) {
    state->shown.ShowAll(pixels, width, height);
    state->holds = inPixels ? WindowHolds::PictureInPixels : WindowHolds::Picture;
}

void Presented(PresenterState* state) { LeaveBlack(state); }

void DrawnOver(PresenterState* state) {
    LeaveBlack(state);
    if (state->holds == WindowHolds::PictureInPixels) state->holds = WindowHolds::Picture;
}

void ShownBlack(PresenterState* state) { state->holds = WindowHolds::Black; }

void PresenterClosed(PresenterState* state) {
    state->shown.Forget();
    state->holds = WindowHolds::Nothing;
    state->route = PictureRoute::None;
    state->setUp = false;
}
