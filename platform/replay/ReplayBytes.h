// platform/replay/ReplayBytes.h — a replay's bytes, and the field codes the
// questions' field lists (platform/Questions.h) are written and read with:
// ByteSink writes every field as it is (clamped to its limit, which the
// game is then given too, so that a playback gives the same); ByteSource
// reads each within its limits.

#pragma once

#include <algorithm>
#include <array>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Platform.h"

namespace skyrend::platform::replay {

class ReplayPlayer;

// A file that cannot be a replay of ours, or cannot be read as one. The
// text is one line: "FILE: what at byte OFFSET".
class ReplayError : public std::runtime_error {
public:
    ReplayError(const std::string& file, const std::string& what, uint64_t offset);
    uint64_t Offset() const { return offset_; }

private:
    uint64_t offset_;
};

// Bytes end in the middle of a record; the offset is where the record began.
struct Truncated { uint64_t offset = 0; };
// Bytes are not a valid record: what is wrong, and where.
struct Corrupt { std::string what; uint64_t offset = 0; };

inline uint64_t ZigZag(int64_t v) { return (static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63); }
inline int64_t UnZigZag(uint64_t v) { return static_cast<int64_t>(v >> 1) ^ -static_cast<int64_t>(v & 1); }

class ByteSink {
public:
    explicit ByteSink(std::vector<uint8_t>& out) : out_(out) {}
    void Byte(uint8_t b) { out_.push_back(b); }
    void Varint(uint64_t v);

    void Flag(bool& v) { Byte(v); }
    template <typename T> void Signed(T& v) { Varint(ZigZag(v)); }
    template <typename T> void Unsigned(T& v, uint64_t max) {
        uint64_t u = static_cast<uint64_t>(v);
        if constexpr (std::is_signed_v<T>) u = v < 0 ? 0 : u;
        v = static_cast<T>(u = std::min(u, max));
        Varint(u);
    }
    void Hash(uint64_t& h);
    void Compare(uint64_t& h) { Hash(h); }
    void Text(std::string& s, uint64_t max);
    template <typename T, typename Each> void List(std::vector<T>& v, uint64_t max, Each each) {
        if (v.size() > max) v.resize(max);
        Varint(v.size());
        for (T& e : v) each(e);
    }
    template <typename T> void Byte(T& v, T, const char*) { Byte(static_cast<uint8_t>(v)); }
    void Keys(std::array<uint8_t, 256>& keys);
    void Require(bool, const char*) {}
    template <typename T> bool Made(bool& ok, std::unique_ptr<T>& object) {
        Flag(ok = object != nullptr);
        return ok;
    }

private:
    std::vector<uint8_t>& out_;
};

// A playback's stand-ins for a device or voice the recording had and this
// run's back-end cannot make: they play nothing.
void MakeStandIn(std::unique_ptr<SoundDevice>& device);
void MakeStandIn(std::unique_ptr<SoundVoice>& voice);

// Reads from bytes [begin, end); throws Truncated past the end and Corrupt
// for a value outside its limits. With a player, it is a playback's: a
// compared field is compared, and an object the recording made is kept (or
// stood in for) and one it did not make is dropped.
class ByteSource {
public:
    ByteSource(const uint8_t* data, size_t begin, size_t end, ReplayPlayer* player = nullptr)
        : data_(data), at_(begin), end_(end), player_(player) {}
    size_t At() const { return at_; }
    bool AtEnd() const { return at_ >= end_; }
    // Where the record being read began, for the errors.
    void StartRecord() { record_ = at_; }

    uint8_t Byte();
    uint64_t Varint(uint64_t max);

    void Flag(bool& v);
    template <typename T> void Signed(T& v) { v = Signed32(); }
    template <typename T> void Unsigned(T& v, uint64_t max) { v = static_cast<T>(Varint(max)); }
    void Hash(uint64_t& h);
    void Compare(uint64_t& h);
    void Text(std::string& s, uint64_t max);
    template <typename T, typename Each> void List(std::vector<T>& v, uint64_t max, Each each) {
        v.resize(static_cast<size_t>(Varint(max)));
        for (T& e : v) each(e);
    }
    // A byte of at most `max`, else "`what` N".
    template <typename T> void Byte(T& v, T max, const char* what) {
        const uint8_t b = Byte();
        if (b > static_cast<uint8_t>(max)) Fail(what + std::to_string(b));
        v = static_cast<T>(b);
    }
    void Keys(std::array<uint8_t, 256>& keys);
    void Require(bool holds, const char* what) { if (!holds) Fail(what); }
    template <typename T> bool Made(bool& ok, std::unique_ptr<T>& object) {
        Flag(ok);
        if (player_ && !ok) object.reset();
        if (player_ && ok && !object) MakeStandIn(object);
        return ok;
    }
    [[noreturn]] void Fail(const std::string& what) const;

private:
    int32_t Signed32();

    const uint8_t* data_;
    size_t at_;
    size_t end_;
    ReplayPlayer* player_;
    size_t record_ = 0;
};

}  // namespace skyrend::platform::replay
