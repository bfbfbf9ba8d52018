// platform/replay/ReplayFormat.h — the layout of a replay file.
//
// A replay holds every answer the game received through the platform seam,
// in the order it asked, so that the same game code given the same answers
// runs the same session again. The file is a 10-byte header followed by
// records; each record is one opcode byte and its payload:
//
//   header   "SKYRPLAY" (8 bytes), format version (16-bit little-endian)
//   record   opcode: bits 0..5 the kind, bit 7 "same as the last record of
//            this kind" (then no payload follows: the last payload counts
//            again); payload: unsigned LEB128 varints, signed ones
//            zig-zagged, strings as a varint length and UTF-8 bytes, hashes
//            as 8 little-endian bytes.
//
// The message loop polls the clock continuously between ticks. A clock
// reading equal to the one before it, with nothing but empty message polls
// in between, is left out: until the clock moves the polling does nothing.
// What is left is mostly "an empty poll, then the clock one millisecond
// on", which one Idle record counts. Each tick ends with a Tick record that
// holds the sound cues the tick played; the file is written up to there
// after every tick, so a session that ends by a crash or a kill leaves a
// file readable up to its last whole tick. A session that ends normally
// ends with an End record.

#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/Questions.h"

namespace skyrend::platform::replay {

inline constexpr char Magic[8] = {'S', 'K', 'Y', 'R', 'P', 'L', 'A', 'Y'};
inline constexpr uint16_t FormatVersion = 1;
inline constexpr size_t HeaderSize = 10;

inline constexpr uint8_t SameFlag = 0x80;
inline constexpr uint8_t KindMask = 0x3f;

// A sound cue the game played during a tick: one of its eight devices and
// the wave item.
struct Cue {
    int32_t device = 0;
    int32_t item = 0;
    bool operator==(const Cue&) const = default;
};
using Cues = std::vector<Cue>;

// "[[device, item], ...]".
inline std::string CuesText(const Cues& cues) {
    std::string s = "[";
    for (const Cue& c : cues)
        s.append(s.size() > 1 ? ", [" : "[").append(std::to_string(c.device) + ", " + std::to_string(c.item) + "]");
    return s + "]";
}

// Limits a reader holds a file to (a writer never comes near them).
inline constexpr uint64_t MaxCount = 1u << 20;   // polls or idle steps in one record
inline constexpr uint64_t MaxCues = 1u << 16;

// The format's own records. The others are the questions' answers, with
// their fields (platform/Questions.h).
struct Run {
    uint64_t count = 0;
    template <typename Io> void Fields(Io& io) {
        io.Unsigned(count, MaxCount);
        io.Require(count != 0, "an empty run");
    }
};

struct IdleRun : Run {   // n times an empty poll, then the clock 1 ms on
    static constexpr uint8_t kind = 1;
    static constexpr const char* name = "an idle step";
};

struct EmptyPolls : Run {   // n polls that found no message
    static constexpr uint8_t kind = 2;
    static constexpr const char* name = "an empty message poll";
};

struct FileSeen {   // a file the game opened, with its size and the hash of its contents
    static constexpr uint8_t kind = 30;
    static constexpr const char* name = "a file";
    std::string file;
    uint64_t size = 0, hash = 0;
    template <typename Io> void Fields(Io& io) {
        io.Text(file, ask::MaxText);
        io.Unsigned(size, std::numeric_limits<int64_t>::max());
        io.Hash(hash);
    }
};

struct TickEnd {   // the sound cues the tick played
    static constexpr uint8_t kind = 31;
    static constexpr const char* name = "the end of a tick";
    Cues cues;
    template <typename Io> void Fields(Io& io) {
        io.List(cues, MaxCues, [&io](Cue& c) {
            io.Unsigned(c.device, 7);
            io.Signed(c.item);
        });
    }
};

struct SessionEnd {   // the session ended normally; nothing follows
    static constexpr uint8_t kind = 32;
    static constexpr const char* name = "the end of the session";
    template <typename Io> void Fields(Io&) {}
};

// Every record type, found by its kind number: `fn` is called with a
// std::type_identity of the one that has it; false when none has.
template <typename... R> struct RecordTypes {
    template <typename Fn> static bool With(uint8_t kind, Fn&& fn) {
        return ((R::kind == kind && (fn(std::type_identity<R>{}), true)) || ...);
    }
};
template <typename Questions> struct AllRecords;
template <typename... Q> struct AllRecords<std::variant<Q...>> {
    using Types = RecordTypes<Q..., IdleRun, EmptyPolls, FileSeen, TickEnd, SessionEnd>;
};
using Records = AllRecords<Question::variant>::Types;

inline bool KnownKind(uint8_t kind) { return Records::With(kind, [](auto) {}); }
// Whether "same as the last record of this kind" may stand for it: every
// kind but a file and the end.
inline bool Repeatable(uint8_t kind) { return kind != FileSeen::kind && kind != SessionEnd::kind; }
// Its name in error messages ("the clock", "a message" ...).
inline const char* KindName(uint8_t kind) {
    const char* name = "an unknown record";
    Records::With(kind, [&name](auto type) { name = decltype(type)::type::name; });
    return name;
}

}  // namespace skyrend::platform::replay
