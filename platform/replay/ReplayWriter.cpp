// platform/replay/ReplayWriter.cpp — encoding and writing a replay: the
// field codes as written, the message loop folded, the file written whole
// up to each tick.

#include "platform/replay/ReplayWriter.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

namespace skyrend::platform::replay {

void ByteSink::Varint(uint64_t v) {
    while (v >= 0x80) {
        out_.push_back(static_cast<uint8_t>(v | 0x80));
        v >>= 7;
    }
    out_.push_back(static_cast<uint8_t>(v));
}

void ByteSink::Hash(uint64_t& h) {
    for (int i = 0; i < 8; ++i) out_.push_back(static_cast<uint8_t>(h >> (8 * i)));
}

void ByteSink::Text(std::string& s, uint64_t max) {
    if (s.size() > max) s.resize(max);
    Varint(s.size());
    out_.insert(out_.end(), s.begin(), s.end());
}

// The keys that are not 0, as (key, state) pairs.
void ByteSink::Keys(std::array<uint8_t, 256>& keys) {
    Varint(static_cast<uint64_t>(std::count_if(keys.begin(), keys.end(), [](uint8_t k) { return k != 0; })));
    for (size_t i = 0; i < keys.size(); ++i)
        if (keys[i]) {
            Byte(static_cast<uint8_t>(i));
            Byte(keys[i]);
        }
}

ReplayWriter::ReplayWriter(const std::string& path) : path_(path) {
    fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd_ < 0) throw std::runtime_error(path + ": cannot be written (" + std::strerror(errno) + ")");
    buffer_.assign(Magic, Magic + sizeof Magic);
    buffer_.push_back(static_cast<uint8_t>(FormatVersion & 0xff));
    buffer_.push_back(static_cast<uint8_t>(FormatVersion >> 8));
    WriteOut();
}

ReplayWriter::~ReplayWriter() {
    FlushPending();
    WriteOut();
    if (fd_ >= 0) ::close(fd_);
}

void ReplayWriter::Clock(uint32_t now) {
    // The same reading again after nothing but empty polls: the loop is
    // waiting for the clock to move, which changes nothing.
    if (haveClock_ && now == lastClock_ && onlyPollsSinceClock_) {
        pendingPolls_ = 0;
        return;
    }
    const auto step = static_cast<int32_t>(now - lastClock_);
    if (haveClock_ && step == 1 && pendingPolls_ == 1) {
        ++idleRun_;
        pendingPolls_ = 0;
    } else {
        ask::Clock clock;
        clock.step = step;   // the first reading: its step from 0
        Put(clock);
    }
    haveClock_ = true;
    lastClock_ = now;
    onlyPollsSinceClock_ = true;
}

void ReplayWriter::Tick(const Cues& cues) {
    Record(TickEnd{cues});
    WriteOut();
}

void ReplayWriter::End() {
    Record(SessionEnd{});
    WriteOut();
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

// Idle steps come before the polls that followed them.
void ReplayWriter::FlushPending() {
    PutRun<IdleRun>(std::exchange(idleRun_, 0));
    PutRun<EmptyPolls>(std::exchange(pendingPolls_, 0));
}

// A run longer than a record may count goes out in pieces.
template <typename Run>
void ReplayWriter::PutRun(uint64_t count) {
    while (count) {
        Run run{std::min(count, MaxCount)};
        count -= run.count;
        Put(run);
    }
}

void ReplayWriter::PutPayload(uint8_t k) {
    // Every payload that may repeat has at least one byte: an empty last_ was never written.
    if (Repeatable(k) && last_[k] == payload_) {
        buffer_.push_back(k | SameFlag);
        return;
    }
    buffer_.push_back(k);
    buffer_.insert(buffer_.end(), payload_.begin(), payload_.end());
    if (Repeatable(k)) last_[k] = payload_;
}

void ReplayWriter::WriteOut() {
    size_t done = 0;
    while (fd_ >= 0 && done < buffer_.size()) {
        const ssize_t n = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            std::fprintf(stderr, "%s: the recording stops: %s\n", path_.c_str(), std::strerror(errno));
            ::close(fd_);
            fd_ = -1;
            break;
        }
        done += static_cast<size_t>(n);
    }
    written_ += done;
    buffer_.clear();
}

}  // namespace skyrend::platform::replay
