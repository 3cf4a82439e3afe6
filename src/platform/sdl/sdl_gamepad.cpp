/*
 * Turns SDL's controller events into the key presses and releases that a keyboard would post.
 * HandleGamepadEvent is the way in: device events add to or remove from the list of open pads,
 * buttons map straight to a key, and stick movements are compared with the direction stored for
 * that pad. Because of that stored direction, a stick posts keys only when its direction changes,
 * and a pad that is unplugged can release the arrows it held.
 */
#include "platform/sdl/sdl_gamepad.h"

#include <cstdlib>
#include <vector>

#include "platform/events.h"
#include "platform/sdl/sdl_backend.h"

namespace {

constexpr int StickPress = 16000;  // of 32767
constexpr int StickRelease = 10000;

// A direction other than 0 means that its arrow key was posted as down and still has to be
// released.
struct Gamepad {
    SDL_GameController* controller;
    SDL_JoystickID id;
    int stickX;  // current direction of the left stick, -1, 0 or 1
    int stickY;
};

std::vector<Gamepad> gamepads;

// The pointer leads into the vector, so it is good only until a pad is added or removed.
Gamepad* Find(SDL_JoystickID id) {
    for (Gamepad& pad : gamepads) {
        if (pad.id == id) return &pad;
    }
    return nullptr;
}

// Takes a device index, which is what the added event carries; the removed and axis events carry
// the instance id, so that is what gets stored.
void Open(int deviceIndex) {
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) return;
    SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    if (Find(id)) {
        SDL_GameControllerClose(controller);  // opened already (reference counted)
        return;
    }
    gamepads.push_back(Gamepad{controller, id, 0, 0});
}

int AxisKey(int direction, int negativeKey, int positiveKey) {
    return direction < 0 ? negativeKey : direction > 0 ? positiveKey : 0;
}

// Moves one axis to its new direction: the old key goes up, the new down.
void MoveAxis(int& direction, int value, int negativeKey, int positiveKey) {
    int next = StickDirection(value, direction);
    if (next == direction) return;
    // Needs the old direction, so it is stored last. A jump from -1 to 1 releases the left key
    // before pressing the right one.
    if (int key = AxisKey(direction, negativeKey, positiveKey)) PostKeyUp(key);
    if (int key = AxisKey(next, negativeKey, positiveKey)) PostKeyDown(key);
    direction = next;
}

void Close(SDL_JoystickID id) {
    for (auto it = gamepads.begin(); it != gamepads.end(); ++it) {
        if (it->id != id) continue;
        // A value of 0 centres the stick, which releases an arrow still held; with the pad gone,
        // no further event would do it.
        MoveAxis(it->stickX, 0, VK_LEFT, VK_RIGHT);
        MoveAxis(it->stickY, 0, VK_UP, VK_DOWN);
        SDL_GameControllerClose(it->controller);
        gamepads.erase(it);
        return;
    }
}

}  // namespace

int VirtualKeyFromButton(Uint8 button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return VK_UP;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return VK_DOWN;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return VK_LEFT;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return VK_RIGHT;
    case SDL_CONTROLLER_BUTTON_A: return VK_RETURN;
    case SDL_CONTROLLER_BUTTON_B: return VK_ESCAPE;
    case SDL_CONTROLLER_BUTTON_START: return 'P';
    default: return 0;
    }
}

// From 0, 12000 stays 0 and 17000 gives 1; falling back to 12000 keeps 1, and 9000 ends it. A jump
// to -17000 gives -1 at once.
int StickDirection(int value, int previousDirection) {
    int sign = value < 0 ? -1 : 1;
    int magnitude = std::abs(value);
    if (magnitude > StickPress) return sign;
    if (previousDirection == sign && magnitude >= StickRelease) return sign;
    return 0;
}

bool HandleGamepadEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED: Open(event.cdevice.which); return false;
    case SDL_CONTROLLERDEVICEREMOVED: Close(event.cdevice.which); return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        int key = VirtualKeyFromButton(event.cbutton.button);
        if (key == 0) return false;
        if (event.type == SDL_CONTROLLERBUTTONDOWN)
            PostKeyDown(key);
        else
            PostKeyUp(key);
        return true;
    }
    case SDL_CONTROLLERAXISMOTION: {
        Gamepad* pad = Find(event.caxis.which);
        // Movements of a pad that is not in the list are ignored.
        if (!pad) return false;
        if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
            MoveAxis(pad->stickX, event.caxis.value, VK_LEFT, VK_RIGHT);
        } else if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
            MoveAxis(pad->stickY, event.caxis.value, VK_UP, VK_DOWN);
        }
        return true;
    }
    default: return false;
    }
}

void CloseGamepads() {
    for (Gamepad& pad : gamepads) SDL_GameControllerClose(pad.controller);
    gamepads.clear();
}
