// platform/replay/ReplayPlayer.h — the recorded answers, handed out in
// order as the game asks again.
//
// Each call takes the next record, which must be of the kind the game asks
// for. When it is not, the game has left the recorded path: the player
// notes where, and the session ends there (the next message poll answers
// "close"). A game that keeps polling for a message where the recording
// holds some other answer has left it too: it would wait for ever. Frames
// and cues that differ from the recorded ones are noted too, the first
// difference kept, and the session goes on. Files the recording read are
// checked against the ones here as they come up.

#pragma once

#include <optional>
#include <set>
#include <string>

#include "platform/replay/ReplayReader.h"

namespace skyrend::platform::replay {

struct Difference {
    uint64_t tick = 0;   // 1-based: the tick that was running (or next to run)
    std::string what;
};

class ReplayPlayer {
public:
    // Polls in a row, with no other question, after which a game that waits
    // for a message the recording does not hold has left the recording.
    static constexpr uint64_t MaxStalledPolls = 1000;

    explicit ReplayPlayer(const ReplayFile& file);

    // ---- answers
    // False (message untouched) for an empty poll; true with the message,
    // which is Close once the recording is used up or has been left.
    bool Poll(Message& message);
    // The clock's next reading.
    uint32_t Clock();
    // The next record when it is of this kind, taken; null when the
    // recording is used up or has been left.
    const RecordAt* Take(uint8_t kind, const char* name);
    // A taken record's fields into `into`: as a playback takes them, or
    // (`play` false) only read, objects and compared fields left alone.
    template <typename R> void Read(const RecordAt& record, R& into, bool play = true) {
        ByteSource in(file_.bytes.data(), record.begin, record.end, play ? this : nullptr);
        into.Fields(in);
    }
    // The next record when it is R's, read into `into`; false (and `into`
    // empty) when the recording is used up or has been left.
    template <typename R> bool Take(R& into) {
        const RecordAt* record = Take(R::kind, R::name);
        record ? Read(*record, into) : void(into = R{});
        return record != nullptr;
    }
    // A presented frame's hash against the recorded one.
    void CompareFrame(uint64_t hash, uint64_t recorded);
    // The end of a tick with the cues it played.
    void EndTick(const Cues& cues);
    // Answers "close" (true).
    static bool Close(Message& message) {
        message = Message{.kind = MessageKind::Close};
        return true;
    }

    // ---- where it stands
    bool Finished() const { return finished_; }
    uint64_t Ticks() const { return ticks_; }
    uint64_t Frames() const { return frames_; }
    // The last clock reading as an unbounded count of milliseconds.
    uint64_t RecordedClock() const { return clock64_; }
    bool ClockStarted() const { return clockStarted_; }
    const std::optional<Difference>& FirstDifference() const { return difference_; }
    const std::set<std::string>& DifferingFiles() const { return differingFiles_; }

private:
    bool Peek();
    uint64_t RunLength();
    void SkipEmptyPolls();
    bool StalledPoll(Message& message, const std::string& recorded);
    void CheckFile(const FileSeen& file);
    void Differ(const std::string& what);
    void LeavePath(const std::string& what, uint64_t offset);

    const ReplayFile& file_;
    ReplayDecoder decoder_;
    bool finished_ = false;
    RecordAt next_;
    bool haveNext_ = false;
    uint64_t idleLeft_ = 0;       // idle steps not yet played
    uint64_t emptyPolls_ = 0;
    uint64_t stalledPolls_ = 0;   // polls in a row the recording does not have
    bool clockStarted_ = false;
    uint32_t clock_ = 0;
    uint64_t clock64_ = 0;
    uint64_t ticks_ = 0;
    uint64_t frames_ = 0;
    std::optional<Difference> difference_;
    std::set<std::string> differingFiles_;
};

}  // namespace skyrend::platform::replay
