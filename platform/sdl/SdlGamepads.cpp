// platform/sdl/SdlGamepads.cpp — reading a game controller as a stick.

#include "platform/sdl/SdlGamepads.h"

#include <cstdio>
#include <filesystem>

namespace skyrend::platform {

namespace {

constexpr int AxisCentre = 32768;
constexpr int AxisFull = 65535;
constexpr int TriggerPressed = 16384;  // half a trigger's travel

int StickAxis(SDL_GameController* pad, SDL_GameControllerAxis axis) {
    return SDL_GameControllerGetAxis(pad, axis) + AxisCentre;
}

bool Pressed(SDL_GameController* pad, SDL_GameControllerButton button) {
    return SDL_GameControllerGetButton(pad, button) != 0;
}

// One d-pad pair decides its axis; neither or both leave the stick's value.
int WithDpad(SDL_GameController* pad, SDL_GameControllerButton low, SDL_GameControllerButton high, int stick) {
    const bool l = Pressed(pad, low), h = Pressed(pad, high);
    if (l == h) return stick;
    return l ? 0 : AxisFull;
}

}  // namespace

JoystickCaps PadCaps() {
    JoystickCaps caps;
    caps.buttonCount = PadButtonCount;
    return caps;
}

JoystickPosition ReadPad(SDL_GameController* pad) {
    JoystickPosition position;
    position.x = WithDpad(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
                          StickAxis(pad, SDL_CONTROLLER_AXIS_LEFTX));
    position.y = WithDpad(pad, SDL_CONTROLLER_BUTTON_DPAD_UP, SDL_CONTROLLER_BUTTON_DPAD_DOWN,
                          StickAxis(pad, SDL_CONTROLLER_AXIS_LEFTY));
    // Triggers rest at 0 and reach 32767.
    const int left = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT);
    const int right = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
    position.z = AxisCentre + right - left;
    for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b)
        if (Pressed(pad, static_cast<SDL_GameControllerButton>(b))) position.buttons |= uint32_t{1} << b;
    if (left >= TriggerPressed) position.buttons |= uint32_t{1} << SDL_CONTROLLER_BUTTON_MAX;
    if (right >= TriggerPressed) position.buttons |= uint32_t{1} << (SDL_CONTROLLER_BUTTON_MAX + 1);
    return position;
}

// Only a plain file is handed to SDL: a folder would be read as a file of
// absurd size, and a named pipe would hold the start-up up.
void AddPadMappings(const char* path) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (!std::filesystem::exists(status)) return;
    if (!std::filesystem::is_regular_file(status)) {
        std::fprintf(stderr, "Skyrend: %s: not a plain file; pads use SDL's own mappings\n", path);
        return;
    }
    if (SDL_GameControllerAddMappingsFromFile(path) < 0)
        std::fprintf(stderr, "Skyrend: %s: %s; pads use SDL's own mappings\n", path, SDL_GetError());
}

}  // namespace skyrend::platform
