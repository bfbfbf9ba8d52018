// platform/replay/ReplayPlayer.cpp — answering from the recording.

#include "platform/replay/ReplayPlayer.h"

#include <cinttypes>
#include <cstdio>

#include "platform/Files.h"

namespace skyrend::platform::replay {

ReplayPlayer::ReplayPlayer(const ReplayFile& file)
    : file_(file), decoder_(file.bytes.data(), HeaderSize, file.playEnd) {}

// The file's records were all checked when it was loaded; the decoder
// cannot fail here. File records are checked and passed over.
bool ReplayPlayer::Peek() {
    while (!haveNext_ && !finished_) {
        if (!decoder_.Next(next_) || next_.kind == SessionEnd::kind) {
            finished_ = true;
            break;
        }
        FileSeen file;
        if (next_.kind != FileSeen::kind) {
            haveNext_ = true;
            break;
        }
        Read(next_, file);
        CheckFile(file);
    }
    return haveNext_;
}

// The count of the idle or empty-poll run peeked at, which is taken.
uint64_t ReplayPlayer::RunLength() {
    Run run;
    Read(next_, run);
    haveNext_ = false;
    return run.count;
}

void ReplayPlayer::CheckFile(const FileSeen& file) {
    uint64_t size = 0, hash = 0;
    const bool readable = FingerprintFile(file.file, size, hash);
    if ((readable && size == file.size && hash == file.hash) || differingFiles_.count(file.file)) return;
    differingFiles_.insert(file.file);
    std::fprintf(stderr, "%s: recorded with another %s than the one here%s\n", file_.path.c_str(),
                 file.file.c_str(), readable ? "" : " (which cannot be read)");
}

void ReplayPlayer::Differ(const std::string& what) {
    if (!difference_) difference_ = Difference{ticks_ + 1, what};
}

void ReplayPlayer::LeavePath(const std::string& what, uint64_t offset) {
    Differ("the game " + what + " (recording byte " + std::to_string(offset) + ")");
    finished_ = true;
}

// Empty polls change nothing, and the game's loop may make more or fewer of
// them than the recording has (the real window waits between ticks, the
// simulator steps): a poll the recording does not have finds no message, and
// recorded empty polls the game does not make again are passed over. So a
// message that follows recorded empty polls, with no other question between,
// comes to the next poll: the simulator's start-up, for one, polls once more
// before its first idle call than the game's own loop does.
bool ReplayPlayer::Poll(Message& message) {
    if (finished_) return Close(message);
    if (idleLeft_) return StalledPoll(message, "reads the clock");
    while (Peek() && next_.kind == EmptyPolls::kind) emptyPolls_ += RunLength();
    if (haveNext_ && next_.kind == ask::Poll::kind) {
        emptyPolls_ = 0;
        stalledPolls_ = 0;
        ask::Poll poll;
        Read(next_, poll);
        message = poll.message;
        haveNext_ = false;
        return true;
    }
    if (emptyPolls_) {
        --emptyPolls_;
        return false;
    }
    if (!haveNext_) return Close(message);
    if (next_.kind == IdleRun::kind) {
        idleLeft_ = RunLength();
        return false;
    }
    return StalledPoll(message, std::string("has ") + KindName(next_.kind));
}

// A poll the recording does not have. A few are the game's loop going round
// once more than it did when recorded; a long run of them, with no other
// question asked in between, is a game that waits for a message the
// recording never gives (the files here made it take another path): the
// session ends there instead of running on for ever.
bool ReplayPlayer::StalledPoll(Message& message, const std::string& recorded) {
    if (++stalledPolls_ < MaxStalledPolls) return false;
    LeavePath("waits for a message where the recording " + recorded, haveNext_ ? next_.offset : decoder_.At());
    return Close(message);
}

void ReplayPlayer::SkipEmptyPolls() {
    emptyPolls_ = 0;
    while (Peek() && next_.kind == EmptyPolls::kind) haveNext_ = false;
}

uint32_t ReplayPlayer::Clock() {
    stalledPolls_ = 0;
    if (finished_) return clock_;
    uint32_t now = clock_ + 1;
    SkipEmptyPolls();
    // An idle step's poll may be missing: an empty poll changes nothing.
    if (!idleLeft_ && Peek() && next_.kind == IdleRun::kind) idleLeft_ = RunLength();
    ask::Clock clock;
    if (idleLeft_)
        --idleLeft_;
    else if (Take(clock))
        now = clock_ + static_cast<uint32_t>(clock.step);
    else
        return clock_;
    clock64_ = clockStarted_ ? clock64_ + static_cast<uint32_t>(now - clock_) : now;
    clockStarted_ = true;
    clock_ = now;
    return now;
}

const RecordAt* ReplayPlayer::Take(uint8_t kind, const char* name) {
    stalledPolls_ = 0;
    if (finished_) return nullptr;
    // Idle steps read the clock, which the game must read again.
    SkipEmptyPolls();
    if (idleLeft_) {
        LeavePath(std::string("asked for ") + name + " where the recording reads the clock", decoder_.At());
        return nullptr;
    }
    if (!Peek()) return nullptr;
    haveNext_ = false;
    if (next_.kind != kind) {
        LeavePath(std::string("asked for ") + name + " where the recording has " + KindName(next_.kind), next_.offset);
        return nullptr;
    }
    return &next_;   // valid until the next record is looked at
}

void ReplayPlayer::CompareFrame(uint64_t hash, uint64_t recorded) {
    ++frames_;
    if (recorded == hash) return;
    char text[80];
    std::snprintf(text, sizeof text, "frame %" PRIu64 " differs (hash %016" PRIx64 ", recorded %016" PRIx64 ")",
                  frames_, hash, recorded);
    Differ(text);
}

void ReplayPlayer::EndTick(const Cues& cues) {
    if (TickEnd tick; !Take(tick)) return;
    else if (tick.cues != cues)
        Differ("the tick's cues " + CuesText(cues) + " differ from the recorded " + CuesText(tick.cues));
    ++ticks_;
}

}  // namespace skyrend::platform::replay
