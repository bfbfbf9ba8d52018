// platform/replay/ReplayBytes.cpp — the replay file's number and string codes.

#include "platform/replay/ReplayBytes.h"

#include <limits>

#include "platform/replay/ReplayPlayer.h"

namespace skyrend::platform::replay {

ReplayError::ReplayError(const std::string& file, const std::string& what, uint64_t offset)
    : std::runtime_error(file + ": " + what + " at byte " + std::to_string(offset)), offset_(offset) {}

// Seven bits per byte, the lowest group first, with the high bit set on every byte but the last:
// 300 is written as 0xAC 0x02.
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

// A longer text is cut to max in the caller's string too, so the kept value matches what was
// written.
void ByteSink::Text(std::string& s, uint64_t max) {
    if (s.size() > max) s.resize(max);
    Varint(s.size());
    out_.insert(out_.end(), s.begin(), s.end());
}

// The keys that are not 0, as (key, state) pairs.
void ByteSink::Keys(std::array<uint8_t, 256>& keys) {
    // The count comes first, then (index, state) pairs in ascending key order; keys at 0 are not
    // written.
    Varint(static_cast<uint64_t>(std::count_if(keys.begin(), keys.end(), [](uint8_t k) { return k != 0; })));
    for (size_t i = 0; i < keys.size(); ++i)
        if (keys[i]) {
            Byte(static_cast<uint8_t>(i));
            Byte(keys[i]);
        }
}

void ByteSource::Fail(const std::string& what) const { throw Corrupt{what, record_}; }

uint8_t ByteSource::Byte() {
    if (at_ >= end_) throw Truncated{record_};
    return data_[at_++];
}

void ByteSource::Flag(bool& v) {
    const uint8_t b = Byte();
    if (b > 1) Fail("a yes/no byte of " + std::to_string(b));
    v = b != 0;
}

// At shift 63 only one bit is left, so a byte above 1 there, including one that would continue,
// cannot fit in 64 bits and is refused.
uint64_t ByteSource::Varint(uint64_t max) {
    uint64_t v = 0;
    for (int shift = 0;; shift += 7) {
        const uint8_t b = Byte();
        if (shift == 63 && b > 1) Fail("a number too long");
        v |= static_cast<uint64_t>(b & 0x7f) << shift;
        if (!(b & 0x80)) break;
    }
    if (v > max) Fail("a number out of range (" + std::to_string(v) + ")");
    return v;
}

// The whole 64-bit range is read first, then anything outside int32 fails as Corrupt instead of
// wrapping.
int32_t ByteSource::Signed32() {
    const int64_t v = UnZigZag(Varint(std::numeric_limits<uint64_t>::max()));
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
        Fail("a number out of range (" + std::to_string(v) + ")");
    return static_cast<int32_t>(v);
}

void ByteSource::Hash(uint64_t& h) {
    h = 0;
    for (int i = 0; i < 8; ++i) h |= static_cast<uint64_t>(Byte()) << (8 * i);
}

// During a playback the recorded hash goes to the player to compare with this frame's; without a
// player the recorded value becomes the field.
void ByteSource::Compare(uint64_t& h) {
    uint64_t recorded = 0;
    Hash(recorded);
    if (player_)
        player_->CompareFrame(h, recorded);
    else
        h = recorded;
}

void ByteSource::Text(std::string& s, uint64_t max) {
    const auto length = static_cast<size_t>(Varint(max));
    // Checked as a difference so that a huge length cannot overflow at_ plus length.
    if (end_ - at_ < length) throw Truncated{record_};
    s.assign(reinterpret_cast<const char*>(data_ + at_), length);
    at_ += length;
}

void ByteSource::Keys(std::array<uint8_t, 256>& keys) {
    keys.fill(0);
    // At most 256 pairs; keys not listed stay 0, and a key listed twice keeps its last state.
    const uint64_t down = Varint(256);
    for (uint64_t i = 0; i < down; ++i) {
        const uint8_t key = Byte();
        keys[key] = Byte();
    }
}

}  // namespace skyrend::platform::replay
