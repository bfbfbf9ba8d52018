// platform/sdl/SdlGamepads.h — a pad SDL knows as a game controller, read as
// the multimedia joystick calls read a stick.
//
// Axes keep the raw sticks' scale: 0..65535 with the centre at 32768.
//   X, Y  the left stick; a pressed d-pad direction overrides it with full
//         deflection on its axis (left and right together leave the stick)
//   Z     the triggers: the right one pushes up from the centre, the left
//         one down
// Buttons, by where they sit on the pad (not by their labels, which differ
// between makers), bit 0 first:
//   0 south (A / cross)  1 east (B / circle)  2 west (X / square)
//   3 north (Y / triangle)  4 back / select  5 guide  6 start
//   7 left stick pressed  8 right stick pressed  9 left shoulder
//   10 right shoulder  11..14 d-pad up, down, left, right
//   15 misc (share, capture)  16..19 paddles 1..4  20 touchpad
//   21 left trigger  22 right trigger (each past half its travel)

#pragma once

#include <SDL.h>

#include "platform/Platform.h"

namespace skyrend::platform {

constexpr int PadButtonCount = SDL_CONTROLLER_BUTTON_MAX + 2;

// What a pad reports to the joystick calls, whatever its maker.
JoystickCaps PadCaps();
JoystickPosition ReadPad(SDL_GameController* pad);

// Adds the mappings of a controller database file when there is one. A file
// SDL cannot use costs one line on standard error, never the game.
void AddPadMappings(const char* path);

}  // namespace skyrend::platform
