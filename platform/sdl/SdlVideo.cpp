// platform/sdl/SdlVideo.cpp — starting SDL's video on a display a player can see.

#include "platform/sdl/SdlVideo.h"

#include <SDL.h>

#include <cstdlib>
#include <sstream>
#include <stdexcept>
#include <string>

#include "platform/sdl/WaylandNeeds.h"

namespace skyrend::platform {

namespace {

bool ShowsOnADisplay(const std::string& driver) {
    return driver != "offscreen" && driver != "dummy" && driver != "evdev";
}

// Reasons are listed one after another, separated by semicolons.
void AddReason(std::string& reasons, const std::string& why) { reasons += (reasons.empty() ? "" : "; ") + why; }

bool IsWayland(const std::string& driver) { return SDL_strcasecmp(driver.c_str(), "wayland") == 0; }

// Why a driver is not even tried; empty when it is worth a try. Without its
// runtime folder Wayland has no socket to reach, and its client library
// would only complain on standard error; a compositor that lacks what
// SDL's driver needs would crash it.
std::string WhyNotTried(const std::string& driver) {
    if (!IsWayland(driver)) return {};
    if (!std::getenv("XDG_RUNTIME_DIR") && !std::getenv("WAYLAND_DISPLAY"))
        return "wayland: neither WAYLAND_DISPLAY nor XDG_RUNTIME_DIR is set";
    const std::string lacks = WhatWaylandLacks();
    return lacks.empty() ? lacks : "wayland: " + lacks;
}

// The drivers SDL_VIDEODRIVER names (a comma-separated list), in its order,
// less those not worth a try; those go to `reasons`.
std::string AskedDrivers(const std::string& asked, std::string& reasons) {
    std::string kept;
    std::stringstream names(asked);
    for (std::string driver; std::getline(names, driver, ',');) {
        if (driver.empty()) continue;
        if (std::string why = WhyNotTried(driver); !why.empty()) {
            AddReason(reasons, why);
            continue;
        }
        kept += (kept.empty() ? "" : ",") + driver;
    }
    return kept;
}

// A driver named in SDL_VIDEODRIVER, as asked, unless it would crash.
void StartAskedVideo(const std::string& asked) {
    std::string reasons;
    const std::string drivers = AskedDrivers(asked, reasons);
    if (drivers.empty()) throw std::runtime_error("no display can be opened (" + reasons + ")");
    // Over the environment's own value, which may name one dropped here.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, drivers.c_str(), SDL_HINT_OVERRIDE);
    const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (!started) throw std::runtime_error(std::string("no display can be opened: ") + SDL_GetError());
}

}  // namespace

// SDL's own order decides between the drivers: X11 (or XWayland) first,
// then Wayland.
void StartVideoOnDisplay() {
    if (const char* asked = std::getenv("SDL_VIDEODRIVER"); asked && *asked) return StartAskedVideo(asked);
    std::string reasons;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        const std::string driver = SDL_GetVideoDriver(i);
        if (!ShowsOnADisplay(driver)) continue;
        if (std::string why = WhyNotTried(driver); !why.empty()) {
            AddReason(reasons, why);
            continue;
        }
        SDL_SetHint(SDL_HINT_VIDEODRIVER, driver.c_str());
        const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        if (started) return;
        AddReason(reasons, SDL_GetError());
    }
    throw std::runtime_error("no display can be opened (" + reasons + ")");
}

}  // namespace skyrend::platform
