// platform/replay/ReplayWriter.h — a replay file as the session goes.
//
// Records build up in memory and go to the file at the end of every tick
// (one write, no library buffering), so a process that is killed leaves
// its file whole up to the last tick. A failing write ends the recording
// with one message on standard error; the game goes on.

#pragma once

#include <algorithm>
#include <array>
#include <memory>
#include <type_traits>
#include <string>
#include <vector>

#include "platform/replay/ReplayFormat.h"

namespace skyrend::platform::replay {

// The field codes as written (see platform/Questions.h): every field as it
// is, clamped to its limit, which the game is then given too, so that a
// playback gives the same.
inline uint64_t ZigZag(int64_t v) { return (static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63); }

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

class ReplayWriter {
public:
    // Creates (or empties) the file and writes the header; throws
    // std::runtime_error naming the file when it cannot.
    explicit ReplayWriter(const std::string& path);
    // Writes what is pending, without an end record: a session that did not
    // end normally.
    ~ReplayWriter();
    ReplayWriter(const ReplayWriter&) = delete;
    ReplayWriter& operator=(const ReplayWriter&) = delete;

    // A message poll that found nothing, and a clock reading: the message
    // loop's idle polling, folded as the format describes.
    void EmptyPoll() { ++pendingPolls_; }
    void Clock(uint32_t now);
    void Record(ask::Clock& clock) { Clock(clock.now); }
    void Record(ask::Poll& poll) { poll.got ? Record<ask::Poll&>(poll) : EmptyPoll(); }
    // Any other answer, or a file record: its fields as the list says.
    template <typename R> void Record(R&& record) {
        Put(record);
        onlyPollsSinceClock_ = false;
    }
    // The end of a tick with the cues it played; the file is written up to here.
    void Tick(const Cues& cues);
    // The session ended normally.
    void End();

    // Bytes written to the file so far.
    uint64_t Written() const { return written_; }

private:
    void FlushPending();
    template <typename R> void Put(R& record) {
        if constexpr (R::kind != IdleRun::kind && R::kind != EmptyPolls::kind) FlushPending();
        payload_.clear();
        ByteSink sink(payload_);
        record.Fields(sink);
        PutPayload(R::kind);
    }
    template <typename Run> void PutRun(uint64_t count);
    void PutPayload(uint8_t kind);
    void WriteOut();

    std::string path_;
    int fd_ = -1;
    std::vector<uint8_t> buffer_, payload_;
    std::array<std::vector<uint8_t>, 64> last_;   // the last payload of each kind
    uint64_t written_ = 0;

    bool haveClock_ = false;
    uint32_t lastClock_ = 0;
    bool onlyPollsSinceClock_ = false;
    uint64_t pendingPolls_ = 0;
    uint64_t idleRun_ = 0;
};

}  // namespace skyrend::platform::replay
