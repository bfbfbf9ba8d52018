// platform/Questions.h — what the game asks of the platform, as data.
//
// Every answer that can steer the game is a question here: one struct with
// what is asked (never recorded), its answer, the number and name its
// record has in a replay file, and ONE field list, Fields(io), that names
// the recorded fields in the file's order with their limits. A recording
// writes that list and a playback reads it, so neither has code of its own
// for any question. `io` is one of the replay's field codes: Flag, Byte,
// Signed and Unsigned (varints within a limit), Hash, Text, List, Keys;
// Made(ok, object) records whether an object was made; Compare marks a
// field that a playback checks against the game's own instead of taking.
//
// Adding a question: a struct here (a new kind number, its name, Fields)
// in the Question list, an On() for it in each back-end, and the caller,
// which asks it with Platform::Ask (the named calls below are only
// shorthands). A back-end that misses it does not build.

#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/Platform.h"

namespace skyrend::platform::ask {

// What a playback does with a question besides handing out the recorded
// answer.
enum class Playback {
    Answer,   // nothing more
    Follow,   // asks the back-end too when the recorded answer is yes, so that
              // the screen and the mix follow (a mode switch, sound objects)
    Show,     // a frame: the back-end always shows it, and the frame's hash is
              // compared with the recorded one
};

inline constexpr uint64_t MaxModes = 4096;
inline constexpr uint64_t MaxText = 4096;

// ---------------------------------------------------------------- messages and clock

// The message loop's questions: the writer folds them (empty polls and a
// clock that only counts on go into runs), the player unfolds them.
struct Poll {
    static constexpr uint8_t kind = 3;
    static constexpr const char* name = "a message";
    bool got = false;   // false: the queue is empty
    Message message;
    template <typename Io> void Fields(Io& io) {
        io.Byte(message.kind, MessageKind::Close, "a message of unknown kind ");
        if (message.kind == MessageKind::KeyDown) io.Unsigned(message.key, 0xffff);
        if (message.kind != MessageKind::MouseDown) return;
        io.Signed(message.x);
        io.Signed(message.y);
        io.Unsigned(message.button, 254);   // from 0 up to the window system's last (255)
    }
};

struct Clock {
    static constexpr uint8_t kind = 4;
    static constexpr const char* name = "the clock";
    uint32_t now = 0;    // milliseconds, wraps at 2^32
    int32_t step = 0;    // as recorded: the step from the reading before
    template <typename Io> void Fields(Io& io) { io.Signed(step); }
};

struct TimeOfDay {
    static constexpr uint8_t kind = 5;
    static constexpr const char* name = "the time of day";
    uint32_t millisecond = 0;   // UTC, 0 .. 86399999
    template <typename Io> void Fields(Io& io) { io.Unsigned(millisecond, 86399999); }
};

// ---------------------------------------------------------------- window

// Yes/no answers share their one field.
struct YesNo {
    bool ok = false;
    template <typename Io> void Fields(Io& io) { io.Flag(ok); }
};

struct Foreground : YesNo {
    static constexpr uint8_t kind = 6;
    static constexpr const char* name = "the foreground state";
};

struct Point {
    int x = 0, y = 0;
    template <typename Io> void Fields(Io& io) {
        io.Signed(x);
        io.Signed(y);
    }
};

struct Cursor : Point {   // display pixels
    static constexpr uint8_t kind = 7;
    static constexpr const char* name = "the cursor";
};

struct ClientSize : Point {   // width, height
    static constexpr uint8_t kind = 8;
    static constexpr const char* name = "the client size";
};

// ---------------------------------------------------------------- display

struct DisplayModes {
    static constexpr uint8_t kind = 9;
    static constexpr const char* name = "the display modes";
    std::vector<DisplayMode> modes;
    template <typename Io> void Fields(Io& io) {
        io.List(modes, MaxModes, [&io](DisplayMode& m) {
            io.Signed(m.width);
            io.Signed(m.height);
            io.Signed(m.bitCount);
        });
    }
};

struct SetDisplayMode : YesNo {
    static constexpr uint8_t kind = 10;
    static constexpr const char* name = "a display mode switch";
    static constexpr Playback playback = Playback::Follow;
    DisplayMode mode;
};

struct CanMakeSurface : YesNo {
    static constexpr uint8_t kind = 11;
    static constexpr const char* name = "a surface check";
    int width = 0, height = 0;
    bool videoMemory = false;
};

struct CanMakePrimary : YesNo {
    static constexpr uint8_t kind = 12;
    static constexpr const char* name = "the primary surface check";
};

// Copies `source` to the primary surface at `dest` (scaled when the sizes
// differ, clipped to the screen) and shows it. While frames are hashed
// (Platform::HashPresentedFrames), `hash` is the frame's.
struct Present {
    static constexpr uint8_t kind = 13;
    static constexpr const char* name = "a presented frame";
    static constexpr Playback playback = Playback::Show;
    PixelView source;
    Rect dest;
    bool waitVBlank = false;
    bool ok = false;
    uint64_t hash = 0;
    template <typename Io> void Fields(Io& io) {
        io.Flag(ok);
        io.Compare(hash);
    }
};

struct SurfacesLost : YesNo {
    static constexpr uint8_t kind = 14;
    static constexpr const char* name = "the lost-surfaces state";
};

struct RestoreSurfaces : YesNo {
    static constexpr uint8_t kind = 15;
    static constexpr const char* name = "a surface restore";
};

// ---------------------------------------------------------------- input

// 256 virtual-key entries, bit 7 set = down.
struct Keyboard {
    static constexpr uint8_t kind = 16;
    static constexpr const char* name = "the keyboard";
    std::array<uint8_t, 256> keys{};
    template <typename Io> void Fields(Io& io) { io.Keys(keys); }
};

struct JoystickCount {
    static constexpr uint8_t kind = 17;
    static constexpr const char* name = "the joystick count";
    int count = 0;
    template <typename Io> void Fields(Io& io) { io.Unsigned(count, 1024); }
};

struct JoystickCaps {
    static constexpr uint8_t kind = 18;
    static constexpr const char* name = "a joystick's ranges";
    int index = 0;
    bool ok = false;
    platform::JoystickCaps caps;
    template <typename Io> void Fields(Io& io) {
        io.Flag(ok);
        if (!ok) return;
        for (int* v : {&caps.xMin, &caps.xMax, &caps.yMin, &caps.yMax, &caps.zMin, &caps.zMax, &caps.buttonCount})
            io.Signed(*v);
    }
};

struct JoystickPosition {
    static constexpr uint8_t kind = 19;
    static constexpr const char* name = "a joystick's position";
    int index = 0;
    bool ok = false;
    platform::JoystickPosition position;
    template <typename Io> void Fields(Io& io) {
        io.Flag(ok);
        if (!ok) return;
        io.Signed(position.x);
        io.Signed(position.y);
        io.Signed(position.z);
        io.Unsigned(position.buttons, UINT32_MAX);
    }
};

// ---------------------------------------------------------------- sound

// Null when no device can be opened. A device asked for after the output
// went away is made on the output opened anew.
struct SoundDevice {
    static constexpr uint8_t kind = 20;
    static constexpr const char* name = "a sound device";
    static constexpr Playback playback = Playback::Follow;
    std::unique_ptr<platform::SoundDevice> device;
    bool ok = false;   // recorded: a device was made
    template <typename Io> void Fields(Io& io) { io.Made(ok, device); }
};

struct PrimaryBuffer : YesNo {
    static constexpr uint8_t kind = 21;
    static constexpr const char* name = "a primary sound buffer";
    static constexpr Playback playback = Playback::Follow;
    platform::SoundDevice* device = nullptr;
};

// A voice over a copy of the wave's sample data; null with `failure` and
// `reason` set when none can be had.
struct Voice {
    static constexpr uint8_t kind = 22;
    static constexpr const char* name = "a sound voice";
    static constexpr Playback playback = Playback::Follow;
    platform::SoundDevice* device = nullptr;
    WaveFormat format;
    const uint8_t* data = nullptr;
    size_t size = 0;
    std::unique_ptr<SoundVoice> voice;
    bool ok = false;   // recorded: a voice was made
    VoiceFailure failure = VoiceFailure::NotMade;
    std::string reason;
    template <typename Io> void Fields(Io& io) {
        if (io.Made(ok, voice)) return;
        io.Unsigned(failure, 2);
        io.Text(reason, MaxText);
    }
};

struct VoicePlaying : YesNo {
    static constexpr uint8_t kind = 23;
    static constexpr const char* name = "a voice's playing state";
    SoundVoice* voice = nullptr;
};

// A new voice sharing `voice`'s sample data; null when it cannot be made.
struct VoiceDuplicate {
    static constexpr uint8_t kind = 24;
    static constexpr const char* name = "a voice duplicate";
    static constexpr Playback playback = Playback::Follow;
    SoundVoice* voice = nullptr;
    std::unique_ptr<SoundVoice> copy;
    bool ok = false;   // recorded: a copy was made
    template <typename Io> void Fields(Io& io) { io.Made(ok, copy); }
};

// False once the output behind the device has gone away (unplugged, its
// sink failing); its voices then play silently and never come back.
struct SoundConnected : YesNo {
    static constexpr uint8_t kind = 25;
    static constexpr const char* name = "a sound output's presence";
    platform::SoundDevice* device = nullptr;
};

template <typename Q>
constexpr Playback PlaybackOf() {
    if constexpr (requires { Q::playback; })
        return Q::playback;
    else
        return Playback::Answer;
}

}  // namespace skyrend::platform::ask

namespace skyrend::platform {

struct Question
    : std::variant<ask::Poll, ask::Clock, ask::TimeOfDay, ask::Foreground, ask::Cursor, ask::ClientSize,
                   ask::DisplayModes, ask::SetDisplayMode, ask::CanMakeSurface, ask::CanMakePrimary, ask::Present,
                   ask::SurfacesLost, ask::RestoreSurfaces, ask::Keyboard, ask::JoystickCount, ask::JoystickCaps,
                   ask::JoystickPosition, ask::SoundDevice, ask::PrimaryBuffer, ask::Voice, ask::VoicePlaying,
                   ask::VoiceDuplicate, ask::SoundConnected> {
    using variant::variant;
};

// Asks one question (the named calls in platform/Platform.cpp are shorthands).
template <typename Q>
Q Platform::Ask(Q asked) {
    Question q{std::move(asked)};
    Answer(q);
    return std::move(std::get<Q>(q));
}

}  // namespace skyrend::platform
