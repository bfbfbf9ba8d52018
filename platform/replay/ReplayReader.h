// platform/replay/ReplayReader.h — reading a replay file.
//
// The whole file is read and checked before anything is played: a foreign,
// newer or corrupt file is refused with one error that names the file and
// the byte, and a file that stops early (a session that was killed) is
// played up to its last whole tick.

#pragma once

#include <array>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/replay/ReplayFormat.h"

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
        if (player_ && ok && !object) MakeSilent(object);   // this back-end cannot make it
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


// One record: its kind, where its payload lies (for a record marked "same",
// the payload it repeats) and where the record begins.
struct RecordAt {
    uint8_t kind = 0;
    size_t begin = 0, end = 0;
    uint64_t offset = 0;
};

// Takes the records of bytes [begin, end) one by one, each payload read
// through as its kind's field list says.
class ReplayDecoder {
public:
    ReplayDecoder(const uint8_t* data, size_t begin, size_t end) : in_(data, begin, end) {}
    // False when the bytes are used up. Throws Truncated or Corrupt.
    bool Next(RecordAt& record);
    size_t At() const { return in_.At(); }

private:
    ByteSource in_;
    std::array<std::pair<size_t, size_t>, 64> last_{};   // each kind's last payload
};

struct ReplayFile {
    std::string path;
    std::vector<uint8_t> bytes;
    size_t playEnd = 0;      // records in [HeaderSize, playEnd) are played
    uint64_t ticks = 0;      // whole ticks in that range
    uint64_t frames = 0;     // presented frames in it
    bool endedNormally = false;
    // Empty, or where the file stops early (a session that did not end
    // normally): one line for standard error.
    std::string early;
};

// Throws ReplayError (a file that cannot be read counts as one at byte 0).
ReplayFile LoadReplay(const std::string& path);
// The same for bytes already in memory; `name` stands for the file in errors.
ReplayFile ParseReplay(const std::string& name, std::vector<uint8_t> bytes);

// The game files the recording read (as the game named them), leaving out
// those that were not there when it was made: without them a playback cannot
// follow the recording past its start (platform/Files.h: FirstMissing).
std::vector<std::string> RecordedFiles(const ReplayFile& file);

}  // namespace skyrend::platform::replay
