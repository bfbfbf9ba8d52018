// platform/sdl/SdlJoysticks.cpp — opening and reading SDL joysticks and game controllers.

#include "platform/sdl/SdlJoysticks.h"

#include <algorithm>

#include "platform/sdl/SdlGamepads.h"

namespace skyrend::platform {

namespace {

constexpr int MaxButtons = 32;
constexpr int AxisCentre = 32768;
// Looked for in the game's folder at start, beside SDL's own mappings.
constexpr char ControllerDatabase[] = "gamecontrollerdb.txt";

int ReadAxis(SDL_Joystick* stick, int axis) {
    if (axis >= SDL_JoystickNumAxes(stick)) return AxisCentre;
    return SDL_JoystickGetAxis(stick, axis) + AxisCentre;
}

JoystickPosition ReadStick(SDL_Joystick* stick) {
    JoystickPosition position;
    position.x = ReadAxis(stick, 0);
    position.y = ReadAxis(stick, 1);
    position.z = ReadAxis(stick, 2);
    const int buttons = std::clamp(SDL_JoystickNumButtons(stick), 0, MaxButtons);
    for (int i = 0; i < buttons; ++i)
        if (SDL_JoystickGetButton(stick, i)) position.buttons |= uint32_t{1} << i;
    return position;
}

}  // namespace

SdlJoysticks::SdlJoysticks() {
    // The input layer itself decides whether to listen while in the
    // background; SDL must not drop the stick's moves meanwhile.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    // Face buttons by where they sit, so the south one fires on every pad.
    SDL_SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");
    ready_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (ready_) AddPadMappings(ControllerDatabase);
}

SdlJoysticks::~SdlJoysticks() {
    for (Device& device : open_) Close(device);
    if (ready_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

int SdlJoysticks::Count() {
    if (!ready_) return 0;
    return std::max(SDL_NumJoysticks(), 0) + 1;
}

void SdlJoysticks::Close(Device& device) {
    if (device.pad)
        SDL_GameControllerClose(device.pad);
    else if (device.stick)
        SDL_JoystickClose(device.stick);
    device = Device{};
}

void SdlJoysticks::DeviceRemoved(SDL_JoystickID instance) {
    for (Device& device : open_)
        if (device.stick && SDL_JoystickInstanceID(device.stick) == instance) Close(device);
}

const SdlJoysticks::Device* SdlJoysticks::Open(int index) {
    if (!ready_ || index < 0 || index >= SDL_NumJoysticks()) return nullptr;
    if (static_cast<size_t>(index) >= open_.size()) open_.resize(index + 1);
    Device& device = open_[index];
    const SDL_JoystickID wanted = SDL_JoystickGetDeviceInstanceID(index);
    if (device.stick && (!SDL_JoystickGetAttached(device.stick) || SDL_JoystickInstanceID(device.stick) != wanted))
        Close(device);
    if (!device.stick) {
        if (SDL_IsGameController(index)) {
            device.pad = SDL_GameControllerOpen(index);
            device.stick = device.pad ? SDL_GameControllerGetJoystick(device.pad) : nullptr;
        }
        // A controller SDL cannot open as one is still a stick.
        if (!device.stick) device.stick = SDL_JoystickOpen(index);
    }
    return device.stick ? &device : nullptr;
}

bool SdlJoysticks::Caps(int index, JoystickCaps& caps) {
    if (ready_ && index == SDL_NumJoysticks()) {
        // The free position: whatever fills it has no more than this.
        caps = JoystickCaps{};
        caps.buttonCount = MaxButtons;
        return true;
    }
    const Device* device = Open(index);
    if (!device) return false;
    if (device->pad) {
        caps = PadCaps();
        return true;
    }
    caps = JoystickCaps{};
    caps.buttonCount = std::clamp(SDL_JoystickNumButtons(device->stick), 0, MaxButtons);
    return true;
}

bool SdlJoysticks::Position(int index, JoystickPosition& position) {
    const Device* device = Open(index);
    if (!device) return false;
    SDL_JoystickUpdate();
    position = device->pad ? ReadPad(device->pad) : ReadStick(device->stick);
    return true;
}

}  // namespace skyrend::platform
