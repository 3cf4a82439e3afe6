#include "platform/touch_steering.h"

#include <cstdlib>

#include "platform/backend.h"
#include "platform/events.h"

namespace {

// A tap: shorter than this, and moved less than this.
constexpr DWORD TapMs = 300;
constexpr int TapReach = 16;
// Return stays held long enough for a game that polls keys once a frame.
constexpr DWORD TapHoldMs = 80;
// A point older than a few frames is no play under way.
constexpr DWORD PointFreshMs = 200;
// Within this of the point, no arrow: the player stays under the finger.
constexpr int DeadZone = 2;

bool fingerDown = false;
int fingerX = 0, fingerY = 0, downX = 0, downY = 0;
DWORD downAt = 0;
bool pointKnown = false;
int pointX = 0, pointY = 0;
DWORD pointAt = 0;
int heldArrow = 0;     // the arrow this finger holds, or 0
bool tapHeld = false;  // Return held for a tap
DWORD tapUntil = 0;

void HoldArrow(int arrow) {
    if (arrow == heldArrow) return;
    if (heldArrow) SetKeyHeld(heldArrow, false);
    if (arrow) SetKeyHeld(arrow, true);
    heldArrow = arrow;
}

int ArrowTowardFinger() {
    const int dx = fingerX - pointX, dy = fingerY - pointY;
    if (std::abs(dx) <= DeadZone && std::abs(dy) <= DeadZone) return 0;
    if (std::abs(dx) >= std::abs(dy)) return dx < 0 ? VK_LEFT : VK_RIGHT;
    return dy < 0 ? VK_UP : VK_DOWN;
}

}  // namespace

void TouchDown(int x, int y, DWORD now) {
    fingerDown = true;
    fingerX = downX = x;
    fingerY = downY = y;
    downAt = now;
}

void TouchMove(int x, int y) {
    fingerX = x;
    fingerY = y;
}

void TouchUp(DWORD now) {
    if (!fingerDown) return;
    fingerDown = false;
    HoldArrow(0);
    const bool still = std::abs(fingerX - downX) < TapReach && std::abs(fingerY - downY) < TapReach;
    if (now - downAt < TapMs && still) {
        PostKeyDown(VK_RETURN);
        tapHeld = true;
        tapUntil = now + TapHoldMs;
    }
}

void FollowTouch(DWORD now) {
    if (tapHeld && static_cast<std::int32_t>(now - tapUntil) >= 0) {
        PostKeyUp(VK_RETURN);
        tapHeld = false;
    }
    const bool playing = pointKnown && now - pointAt < PointFreshMs;
    HoldArrow(fingerDown && playing ? ArrowTowardFinger() : 0);
}

void NoteSteeredPoint(int x, int y) {
    pointKnown = true;
    pointX = x;
    pointY = y;
    pointAt = BackendTicks();
}

void ResetTouch() {
    fingerDown = pointKnown = tapHeld = false;
    heldArrow = 0;
}
