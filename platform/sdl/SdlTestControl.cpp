// platform/sdl/SdlTestControl.cpp — carrying out a test's device commands.

#include "platform/sdl/SdlTestControl.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <utility>

namespace skyrend::platform {

namespace {

// Turns lines that a test appends to a file into SDL virtual joystick and game controller actions,
// or into pushed renderer-reset events. Run reads only the bytes past done_ and splits them at
// newlines. It keeps an unfinished tail in partial_ and hands each non-empty line to Execute,
// which reports Carry's answer on standard error. Carry dispatches on the first word and passes
// pad commands to Pad. The helpers look up the virtual device by its type on every call, and
// Attach refuses a second device of the same type.
constexpr int StickAxes = 3;
constexpr int StickButtons = 32;

// A flight stick is read raw; the pad is a game controller whose
// buttons and axes SDL maps in its own order, so the button of a name is
// its SDL_GameControllerButton and the axes those of SDL_GameControllerAxis.
constexpr SDL_JoystickType StickType = SDL_JOYSTICK_TYPE_FLIGHT_STICK;
constexpr SDL_JoystickType PadType = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
// Indexed by SDL_GameControllerButton value, so the number PadButton returns for a name is that
// enum value and can be passed straight to SDL_JoystickSetVirtualButton on the pad.
constexpr const char* PadButtonNames[SDL_CONTROLLER_BUTTON_MAX] = {
    "south", "east", "west", "north", "back", "guide", "start", "left-stick", "right-stick",
    "left-shoulder", "right-shoulder", "up", "down", "left", "right", "misc", "paddle1",
    "paddle2", "paddle3", "paddle4", "touchpad"};
// SDL numbers up, down, left and right one after another, so Pad can check a d-pad name by the
// range Dpad[0]..Dpad[3].
constexpr SDL_GameControllerButton Dpad[] = {SDL_CONTROLLER_BUTTON_DPAD_UP, SDL_CONTROLLER_BUTTON_DPAD_DOWN,
                                             SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_CONTROLLER_BUTTON_DPAD_RIGHT};

// The device index of the virtual device of that type, or -1.
int VirtualIndex(SDL_JoystickType type) {
    // Scans all devices on each call because device indices shift when a device is attached or
    // detached; the first match wins.
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_JoystickIsVirtual(i) && SDL_JoystickGetDeviceType(i) == type) return i;
    return -1;
}

int PadButton(const std::string& name) {
    for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b)
        if (name == PadButtonNames[b]) return b;
    return -1;
}

// A virtual device, opened for the moment of one command.
struct OpenStick {
    SDL_Joystick* stick = nullptr;
    // When no virtual device of this type is attached, stick stays null, and every caller answers
    // "not attached".
    explicit OpenStick(SDL_JoystickType type) {
        const int index = VirtualIndex(type);
        if (index >= 0) stick = SDL_JoystickOpen(index);
    }
    ~OpenStick() {
        if (stick) SDL_JoystickClose(stick);
    }
};

std::string Attach(SDL_JoystickType type) {
    if (VirtualIndex(type) >= 0) return "already attached";
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = static_cast<Uint16>(type);
    // The pad gets SDL's full axis and button counts, so that SDL can treat it as a game
    // controller in its own order; the stick gets 3 axes and 32 buttons.
    desc.naxes = type == PadType ? SDL_CONTROLLER_AXIS_MAX : StickAxes;
    desc.nbuttons = type == PadType ? SDL_CONTROLLER_BUTTON_MAX : StickButtons;
    // SDL_JoystickAttachVirtualEx returns the new device index, or a negative value on failure, so
    // success gives the empty answer.
    return SDL_JoystickAttachVirtualEx(&desc) < 0 ? SDL_GetError() : "";
}

std::string Detach(SDL_JoystickType type) {
    const int index = VirtualIndex(type);
    if (index < 0) return "not attached";
    return SDL_JoystickDetachVirtual(index) == 0 ? "" : SDL_GetError();
}

std::string Axes(SDL_JoystickType type, int x, int y) {
    OpenStick open(type);
    if (!open.stick) return "not attached";
    // Sets axis 0 and then axis 1; && stops at the first failure, so the SDL error reported is the
    // one from that call. On a pad these two axes are the left stick's X and Y.
    const bool ok = SDL_JoystickSetVirtualAxis(open.stick, 0, static_cast<Sint16>(x)) == 0 &&
                    SDL_JoystickSetVirtualAxis(open.stick, 1, static_cast<Sint16>(y)) == 0;
    return ok ? "" : SDL_GetError();
}

// Presses or releases buttons of the virtual device; the first failure is the answer.
std::string Buttons(SDL_JoystickType type, std::initializer_list<std::pair<int, bool>> buttons) {
    OpenStick open(type);
    if (!open.stick) return "not attached";
    // Stops at the first failed button and leaves the ones before it already set.
    for (const auto& [button, down] : buttons)
        if (SDL_JoystickSetVirtualButton(open.stick, button, down ? SDL_PRESSED : SDL_RELEASED) != 0)
            return SDL_GetError();
    return "";
}

}  // namespace

std::unique_ptr<SdlTestControl> SdlTestControl::FromEnvironment() {
    const char* path = std::getenv("SKYREND_TEST_CONTROL");
    // An empty value counts as unset.
    if (!path || !*path) return nullptr;
    return std::make_unique<SdlTestControl>(path);
}

SdlTestControl::~SdlTestControl() {
    // Unplugs any virtual stick and pad still attached, whichever code attached them.
    for (SDL_JoystickType type : {StickType, PadType})
        if (const int index = VirtualIndex(type); index >= 0) SDL_JoystickDetachVirtual(index);
}

void SdlTestControl::Run() {
    // Looked at on every poll for messages: a size check keeps it cheap.
    std::error_code error;
    // The non-throwing overload: a file that does not exist yet sets error, and Run returns until
    // the test creates the file.
    const uintmax_t size = std::filesystem::file_size(path_, error);
    // size <= done_ also covers a file truncated below done_; nothing is read again until the file
    // grows past that offset.
    if (error || size <= done_) return;
    std::ifstream file(path_, std::ios::binary);
    if (!file) return;
    file.seekg(static_cast<std::streamoff>(done_));
    // Reads to the end of the file, which can go beyond size if the test appended in the meantime;
    // done_ advances by what was actually read.
    std::string chunk((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    done_ += chunk.size();
    partial_ += chunk;
    size_t end;
    // A line without its newline waits in partial_; for example, "pad att" read now and "ach\n"
    // read later become one "pad attach".
    while ((end = partial_.find('\n')) != std::string::npos) {
        const std::string line = partial_.substr(0, end);
        partial_.erase(0, end + 1);
        if (!line.empty()) Execute(line);
    }
}

// Says on standard error what became of each line, so that a test can wait
// for a command to have been carried out.
void SdlTestControl::Execute(const std::string& line) {
    const std::string why = Carry(line);
    std::fprintf(stderr, "Skyrend test control: %s: %s\n", line.c_str(), why.empty() ? "done" : why.c_str());
}

std::string SdlTestControl::Carry(const std::string& line) {
    std::istringstream words(line);
    std::string command;
    // A line of spaces alone leaves command empty and is answered "unknown command".
    words >> command;
    if (command == "joystick") {
        std::string what;
        words >> what;
        if (what == "attach") return Attach(StickType);
        if (what == "detach") return Detach(StickType);
        return "attach or detach?";
    }
    if (command == "pad") return Pad(words);
    if (command == "axis" || command == "button") {
        int a = 0, b = 0;
        // For axis the numbers are X and Y; for button they are the button number and any non-zero
        // value to press it.
        if (!(words >> a >> b)) return "two numbers wanted";
        if (VirtualIndex(StickType) < 0) return "no virtual joystick attached";
        return command == "axis" ? Axes(StickType, a, b) : Buttons(StickType, {{a, b != 0}});
    }
    if (command == "render-reset" || command == "device-reset") {
        SDL_Event event{};
        // The event goes onto SDL's queue, so the program meets it where a real renderer reset
        // would arrive.
        event.type = command == "render-reset" ? SDL_RENDER_TARGETS_RESET : SDL_RENDER_DEVICE_RESET;
        return SDL_PushEvent(&event) < 0 ? SDL_GetError() : "";
    }
    return "unknown command";
}

std::string SdlTestControl::Pad(std::istream& words) {
    std::string what;
    words >> what;
    if (what == "attach") return Attach(PadType);
    if (what == "detach") return Detach(PadType);
    if (what == "axis") {
        int x = 0, y = 0;
        if (!(words >> x >> y)) return "two numbers wanted";
        return Axes(PadType, x, y);
    }
    if (what == "dpad") {
        std::string way;
        words >> way;
        // "none" matches no button (-1), so it skips the range check and all four directions are
        // released.
        const int pressed = PadButton(way);
        if (way != "none" && (pressed < Dpad[0] || pressed > Dpad[3])) return "up, down, left, right or none?";
        // All four directions are set on every call, so a new direction releases the old one; for
        // example, "left" gives 13, which holds left and releases up, down and right.
        return Buttons(PadType, {{Dpad[0], pressed == Dpad[0]},
                                 {Dpad[1], pressed == Dpad[1]},
                                 {Dpad[2], pressed == Dpad[2]},
                                 {Dpad[3], pressed == Dpad[3]}});
    }
    if (what == "button") {
        std::string name;
        int down = 0;
        // down must be a number; any non-zero value presses the button.
        if (!(words >> name >> down)) return "a button name and 0 or 1 wanted";
        const int button = PadButton(name);
        if (button < 0) return "no such button";
        return Buttons(PadType, {{button, down != 0}});
    }
    return "attach, detach, axis, dpad or button?";
}

}  // namespace skyrend::platform
