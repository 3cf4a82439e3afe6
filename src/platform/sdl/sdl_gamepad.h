// Gamepads play with the keyboard's keys: d-pad and left stick are the
// arrows, A is Return, B is Escape, Start is P.
#pragma once

#include <SDL.h>

// The key a gamepad button stands for, or 0.
int VirtualKeyFromButton(Uint8 button);
// The stick's direction on one axis (-1, 0, 1) after a new value: a
// direction starts past the press threshold and ends only below the
// release threshold, so a stick held near the edge does not chatter.
int StickDirection(int value, int previousDirection);
