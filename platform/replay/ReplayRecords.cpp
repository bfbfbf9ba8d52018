// platform/replay/ReplayRecords.cpp — each kind's payload, both ways.
//
// One routine walks a payload's fields; an encoder writes each, a decoder
// reads each within its bounds, so that both sides always agree.

#include "platform/replay/ReplayRecords.h"

#include <limits>
#include <type_traits>

namespace skyrend::platform::replay {

namespace {

// The largest 32-bit value, used as the bound for a joystick's button mask, which holds one bit
// per button.
constexpr uint64_t U32 = std::numeric_limits<uint32_t>::max();
// Mouse buttons are numbered from 0 up to the window system's last (255).
constexpr uint64_t MaxMouseButton = 254;

// Writes the kind byte, then only that kind's fields: a key for KeyDown, or x, y and button for
// MouseDown. Other kinds are the byte alone. DecodeMessage reads in the same order, so changing
// one without the other shifts every later field of the record.
void EncodeMessage(const Message& m, ByteSink& out) {
    out.Byte(static_cast<uint8_t>(m.kind));
    if (m.kind == MessageKind::KeyDown) out.Unsigned(m.key);
    if (m.kind == MessageKind::MouseDown) {
        out.Signed(m.x);
        out.Signed(m.y);
        out.Unsigned(static_cast<uint64_t>(m.button));
    }
}

void DecodeMessage(ByteSource& in, Message& m) {
    const uint8_t kind = in.Byte();
    // Any kind byte above Close's value cannot be decoded; the error names the byte read.
    if (kind > static_cast<uint8_t>(MessageKind::Close)) in.Fail("a message of unknown kind " + std::to_string(kind));
    // Rebuilding the whole Message from its kind clears fields left by an earlier message, so a
    // Close read into a former MouseDown keeps no old x or y.
    m = Message{.kind = static_cast<MessageKind>(kind)};
    if (m.kind == MessageKind::KeyDown) m.key = static_cast<uint16_t>(in.Unsigned(0xffff));
    if (m.kind == MessageKind::MouseDown) {
        m.x = in.Signed32();
        m.y = in.Signed32();
        // Buttons run 0 to 254, as the constant above allows.
        m.button = static_cast<int>(in.Unsigned(MaxMouseButton));
    }
}

// Only keys whose state is not 0 are written: a count, then one (index, state) byte pair for each.
// With only key 65 at state 128, the output is count 1, then 65, then 128.
void EncodeKeys(const std::array<uint8_t, 256>& keys, ByteSink& out) {
    uint64_t down = 0;
    for (uint8_t k : keys) down += k != 0;
    out.Unsigned(down);
    for (size_t i = 0; i < keys.size(); ++i)
        if (keys[i]) {
            out.Byte(static_cast<uint8_t>(i));
            out.Byte(keys[i]);
        }
}

void DecodeKeys(ByteSource& in, std::array<uint8_t, 256>& keys) {
    // The record lists only keys that are down, so every key must start at 0 for an absent key to
    // read as up. A count above 256 fails, and a key listed twice keeps its last state.
    keys.fill(0);
    const uint64_t down = in.Unsigned(256);
    for (uint64_t i = 0; i < down; ++i) {
        const uint8_t key = in.Byte();
        keys[key] = in.Byte();
    }
}

// Writing a payload: every field goes out as it is.
class Encoder {
public:
    explicit Encoder(ByteSink& out) : out_(out) {}
    void Flag(bool v) { out_.Byte(v); }
    void Signed(int64_t v) { out_.Signed(v); }
    template <typename T>
    void Unsigned(T v, uint64_t /*max*/) {
        out_.Unsigned(static_cast<std::make_unsigned_t<T>>(v));
    }
    void Hash(uint64_t v) { out_.Hash(v); }
    // Text is cut to max characters here, so what is written stays within the bound the Decoder
    // checks.
    void Text(const std::string& v, uint64_t max) { out_.Text(v.substr(0, max)); }
    template <typename T, typename Each>
    void List(const std::vector<T>& v, uint64_t /*max*/, Each each) {
        out_.Unsigned(v.size());
        for (const T& e : v) each(e);
    }
    void Message(const skyrend::platform::Message& m) { EncodeMessage(m, out_); }
    void Keys(const std::array<uint8_t, 256>& keys) { EncodeKeys(keys, out_); }
    // Conditions are checked only when reading; writing passes every value through as given.
    void Require(bool /*holds*/, const char* /*what*/) {}

private:
    ByteSink& out_;
};

// Reading a payload: every field within its bounds, or the record fails.
class Decoder {
public:
    explicit Decoder(ByteSource& in) : in_(in) {}
    void Flag(bool& v) { v = in_.Flag(); }
    template <typename T>
    void Signed(T& v) {
        v = in_.Signed32();
    }
    template <typename T>
    void Unsigned(T& v, uint64_t max) {
        v = static_cast<T>(in_.Unsigned(max));
    }
    void Hash(uint64_t& v) { v = in_.Hash(); }
    void Text(std::string& v, uint64_t max) { v = in_.Text(max); }
    template <typename T, typename Each>
    void List(std::vector<T>& v, uint64_t max, Each each) {
        // The size is read against max before resizing, so a damaged count cannot make a vector
        // larger than max elements.
        v.resize(static_cast<size_t>(in_.Unsigned(max)));
        for (T& e : v) each(e);
    }
    void Message(skyrend::platform::Message& m) { DecodeMessage(in_, m); }
    void Keys(std::array<uint8_t, 256>& keys) { DecodeKeys(in_, keys); }
    void Require(bool holds, const char* what) {
        if (!holds) in_.Fail(what);
    }

private:
    ByteSource& in_;
};

// Each kind's payload, field by field, for an Encoder (a const answer) or a
// Decoder (an answer to fill).
template <typename A, typename Io>
void Payload(Kind kind, A& a, Io& io) {
    // One walk defines every kind's field order. It is instantiated with a const Answer and an
    // Encoder for writing, or with an Answer and a Decoder for reading, so a field added or moved
    // here changes both sides at once.
    switch (kind) {
        case Kind::Idle:
        case Kind::EmptyPolls:
            io.Unsigned(a.count, MaxCount);
            // A run of zero polls or idle steps is refused when reading.
            io.Require(a.count != 0, "an empty run");
            break;
        case Kind::JoystickCount: io.Unsigned(a.count, 1024); break;
        case Kind::Message: io.Message(a.message); break;
        case Kind::Clock: io.Signed(a.number); break;
        case Kind::UtcTime: io.Unsigned(a.number, 86399999); break;
        case Kind::Cursor:
        case Kind::ClientSize:
            io.Signed(a.x);
            io.Signed(a.y);
            break;
        case Kind::DisplayModes:
            io.List(a.modes, MaxModes, [&io](auto& m) {
                io.Signed(m.width);
                io.Signed(m.height);
                io.Signed(m.bitCount);
            });
            break;
        case Kind::Foreground:
        case Kind::SetDisplayMode:
        case Kind::CanMakeSurface:
        case Kind::CanMakePrimary:
        case Kind::SurfacesLost:
        case Kind::RestoreSurfaces:
        case Kind::SoundDevice:
        case Kind::PrimaryBuffer:
        case Kind::VoicePlaying:
        case Kind::SoundConnected:
        case Kind::VoiceDuplicate: io.Flag(a.ok); break;
        case Kind::Present:
            io.Flag(a.ok);
            io.Hash(a.hash);
            break;
        case Kind::Keyboard: io.Keys(a.keys); break;
        case Kind::JoystickCaps:
            io.Flag(a.ok);
            // A failed query is the flag alone; the seven caps values follow only when it
            // succeeded.
            if (!a.ok) break;
            for (auto* v : {&a.caps.xMin, &a.caps.xMax, &a.caps.yMin, &a.caps.yMax, &a.caps.zMin, &a.caps.zMax,
                            &a.caps.buttonCount})
                io.Signed(*v);
            break;
        case Kind::JoystickPosition:
            io.Flag(a.ok);
            if (!a.ok) break;
            io.Signed(a.position.x);
            io.Signed(a.position.y);
            io.Signed(a.position.z);
            io.Unsigned(a.position.buttons, U32);
            break;
        case Kind::Voice:
            io.Flag(a.ok);
            // The reverse of the cases above: a successful voice is the flag alone, and only a
            // failure carries its reason (1 or 2) and a text.
            if (a.ok) break;
            io.Unsigned(a.number, 2);  // 1 not made, 2 not filled
            io.Text(a.text, MaxText);
            break;
        case Kind::File:
            io.Text(a.text, MaxText);
            // The size may not exceed the largest signed 64-bit value.
            io.Unsigned(a.size, std::numeric_limits<int64_t>::max());
            io.Hash(a.hash);
            break;
        case Kind::Tick:
            io.List(a.cues, MaxCues, [&io](auto& c) {
                // A cue's device is at most 7.
                io.Unsigned(c.device, 7);
                io.Signed(c.item);
            });
            break;
        case Kind::End: break;
    }
}

}  // namespace

// Writes the payload's fields only; the kind itself is not written here.
void EncodePayload(Kind kind, const Answer& a, ByteSink& out) {
    Encoder io(out);
    Payload(kind, a, io);
}

// Reads the fields for the kind the caller gives; a value past its bound ends the read through the
// source's Fail.
void DecodePayload(Kind kind, ByteSource& in, Answer& a) {
    Decoder io(in);
    Payload(kind, a, io);
}

}  // namespace skyrend::platform::replay
