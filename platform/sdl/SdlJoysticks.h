// platform/sdl/SdlJoysticks.h — SDL joysticks as the multimedia joystick calls see them.
//
// Device numbers are SDL's joystick indexes, and one number more: the free
// position where the next device plugged in appears. It answers the
// capability query (so the game can choose it at start-up with nothing
// plugged in) but has no position until a device fills it.
//
// A device SDL knows as a game controller is read as SdlGamepads.h says.
// Any other keeps its raw reading: each axis 0..65535 with the centre at
// 32768; X, Y and Z are the first three axes (an axis a stick does not have
// stays centred); up to 32 buttons form the button mask.

#pragma once

#include <SDL.h>

#include <vector>

#include "platform/Platform.h"

namespace skyrend::platform {

class SdlJoysticks {
public:
    SdlJoysticks();
    ~SdlJoysticks();
    SdlJoysticks(const SdlJoysticks&) = delete;
    SdlJoysticks& operator=(const SdlJoysticks&) = delete;

    int Count();
    bool Caps(int index, JoystickCaps& caps);
    bool Position(int index, JoystickPosition& position);

    // From the message loop: an unplugged device is let go at once (a device
    // plugged in needs no word: the next read of its number opens it).
    void DeviceRemoved(SDL_JoystickID instance);

private:
    struct Device {
        SDL_Joystick* stick = nullptr;     // always set for an open device
        SDL_GameController* pad = nullptr; // set when SDL knows it as a controller
    };

    // The opened device at `index`, reopened when another device took the number.
    const Device* Open(int index);
    void Close(Device& device);

    bool ready_ = false;
    std::vector<Device> open_;
};

}  // namespace skyrend::platform
