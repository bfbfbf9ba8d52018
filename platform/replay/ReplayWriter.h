// platform/replay/ReplayWriter.h — a replay file as the session goes.
//
// Records build up in memory and go to the file at the end of every tick
// (one write, no library buffering), so a process that is killed leaves
// its file whole up to the last tick. A failing write ends the recording
// with one message on standard error; the game goes on.

#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/replay/ReplayBytes.h"
#include "platform/replay/ReplayFormat.h"

namespace skyrend::platform::replay {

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
