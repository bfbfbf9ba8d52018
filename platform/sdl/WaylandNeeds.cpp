// platform/sdl/WaylandNeeds.cpp — whether a Wayland compositor offers what
// SDL's Wayland driver takes for granted.

#include "platform/sdl/WaylandNeeds.h"

#include <wayland-client.h>

#include <cstdlib>
#include <set>

namespace skyrend::platform {

namespace {

// The globals SDL's Wayland driver cannot do without: surfaces, their
// buffers, windows on a desktop, and the seat its input set-up writes to.
constexpr const char* Needed[] = {"wl_compositor", "wl_shm", "xdg_wm_base", "wl_seat"};

void Announced(void* names, wl_registry*, uint32_t, const char* interface, uint32_t) {
    static_cast<std::set<std::string>*>(names)->insert(interface);
}

void Withdrawn(void*, wl_registry*, uint32_t) {}

constexpr wl_registry_listener Listener{Announced, Withdrawn};

}  // namespace

std::string WhatWaylandLacks() {
    // A socket handed over by a parent can be connected to only once; it
    // is left to SDL.
    if (std::getenv("WAYLAND_SOCKET")) return {};
    const char* named = std::getenv("WAYLAND_DISPLAY");
    const std::string where = named && *named ? named : "wayland-0";
    // Without its runtime folder only an absolute socket path is reachable;
    // the client library would complain on standard error.
    if (!std::getenv("XDG_RUNTIME_DIR") && where[0] != '/') return "XDG_RUNTIME_DIR is not set";
    wl_display* display = wl_display_connect(nullptr);
    if (!display) return "no compositor answers at " + where;
    std::set<std::string> names;
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &Listener, &names);
    const bool answered = wl_display_roundtrip(display) >= 0;
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    if (!answered) return "the compositor at " + where + " does not answer";
    std::string missing;
    for (const char* name : Needed)
        if (!names.count(name)) missing += (missing.empty() ? "" : ", ") + std::string(name);
    if (missing.empty()) return {};
    return "the compositor at " + where + " offers no " + missing +
           (names.count("wl_seat") ? "" : " (no keyboard or pointer)");
}

}  // namespace skyrend::platform
