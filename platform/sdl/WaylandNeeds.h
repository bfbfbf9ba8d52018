// platform/sdl/WaylandNeeds.h — whether a Wayland compositor offers what
// SDL's Wayland driver takes for granted.

#pragma once

#include <string>

namespace skyrend::platform {

// Asks the compositor SDL's Wayland driver would reach (WAYLAND_DISPLAY, or
// wayland-0, in XDG_RUNTIME_DIR) for its globals. Empty when it answers and
// offers a compositor, shared memory, a shell and a seat; otherwise why not,
// in a few words. SDL 2.26 starts its Wayland driver on a compositor without
// a seat (as weston's headless back-end is) and then crashes writing the
// seat's pointer state, so that driver must not be started there.
std::string WhatWaylandLacks();

}  // namespace skyrend::platform
