// platform/replay/ReplayReader.cpp — the field codes as read, and a replay
// checked from end to end.

#include "platform/replay/ReplayReader.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <tuple>

#include "platform/replay/ReplayPlayer.h"

namespace skyrend::platform::replay {

namespace {

// Checks the mark before the length, so a short file that is not a replay gets the "no mark"
// message rather than "ends inside its header".
void CheckHeader(const std::string& name, const std::vector<uint8_t>& bytes) {
    const size_t magic = sizeof Magic;
    if (bytes.size() < magic || std::memcmp(bytes.data(), Magic, magic) != 0)
        throw ReplayError(name, "not a Skyrend replay (no SKYRPLAY mark)", 0);
    if (bytes.size() < HeaderSize) throw ReplayError(name, "the replay ends inside its header", bytes.size());
    // The version is bytes 8 and 9, low byte first: 0x01, 0x00 gives 1.
    const unsigned version = bytes[magic] | (bytes[magic + 1] << 8);
    if (version > FormatVersion)
        throw ReplayError(name,
                          "replay format version " + std::to_string(version) + " is newer than this program's (" +
                              std::to_string(FormatVersion) + ")",
                          magic);
    if (version == 0) throw ReplayError(name, "unknown replay format version 0", magic);
}

// Where a file without its end record stops, for standard error.
std::string EarlyEnd(const ReplayFile& file) {
    const std::string at = " at byte " + std::to_string(file.bytes.size());
    const std::string ticks = std::to_string(file.ticks);
    // playEnd equal to the file size means the last record read was a whole tick end, or there are
    // no records at all; otherwise the bytes past playEnd are an unfinished tick.
    if (file.playEnd == file.bytes.size())
        return file.path + ": the recording stops after tick " + ticks + at +
               " without its end (the session did not end normally)";
    return file.path + ": the recording ends inside tick " + std::to_string(file.ticks + 1) + at +
           " (the session did not end normally); played up to tick " + ticks;
}

}  // namespace

ReplayError::ReplayError(const std::string& file, const std::string& what, uint64_t offset)
    : std::runtime_error(file + ": " + what + " at byte " + std::to_string(offset)), offset_(offset) {}

// Every error carries the offset where the record began (set by StartRecord), not where reading
// stopped.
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

// Unsigned LEB128, seven bits per byte, low group first: 0xAC 0x02 gives 44 + (2 << 7) = 300.
uint64_t ByteSource::Varint(uint64_t max) {
    uint64_t v = 0;
    for (int shift = 0;; shift += 7) {
        const uint8_t b = Byte();
        // At shift 63 only one bit of a uint64_t is left, so any larger byte, including one with
        // the continuation bit, would overflow.
        if (shift == 63 && b > 1) Fail("a number too long");
        v |= static_cast<uint64_t>(b & 0x7f) << shift;
        if (!(b & 0x80)) break;
    }
    if (v > max) Fail("a number out of range (" + std::to_string(v) + ")");
    return v;
}

int32_t ByteSource::Signed32() {
    // Read with no limit, then held to the int32_t range after the zig-zag is undone.
    const uint64_t z = Varint(std::numeric_limits<uint64_t>::max());
    // z = 3 gives 1 ^ -1 = -2; z = 4 gives 2.
    const int64_t v = static_cast<int64_t>(z >> 1) ^ -static_cast<int64_t>(z & 1);   // zig-zag
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
        Fail("a number out of range (" + std::to_string(v) + ")");
    return static_cast<int32_t>(v);
}

void ByteSource::Hash(uint64_t& h) {
    h = 0;
    for (int i = 0; i < 8; ++i) h |= static_cast<uint64_t>(Byte()) << (8 * i);
}

// With a player the live hash h is kept and compared with the recorded one; without one, h is
// given the recorded hash.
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
    // Compares the bytes left with the length instead of adding length to at_.
    if (end_ - at_ < length) throw Truncated{record_};
    s.assign(reinterpret_cast<const char*>(data_ + at_), length);
    at_ += length;
}

// Up to 256 key and value byte pairs follow the count; keys not listed stay 0, and a key listed
// twice keeps its later value.
void ByteSource::Keys(std::array<uint8_t, 256>& keys) {
    keys.fill(0);
    const uint64_t down = Varint(256);
    for (uint64_t i = 0; i < down; ++i) {
        const uint8_t key = Byte();
        keys[key] = Byte();
    }
}

bool ReplayDecoder::Next(RecordAt& record) {
    if (in_.AtEnd()) return false;
    in_.StartRecord();
    record.offset = in_.At();
    const uint8_t op = in_.Byte();
    const uint8_t k = op & KindMask;
    // Rejects bit 6, which the opcode layout does not use, and any kind number no record type has.
    if ((op & ~(KindMask | SameFlag)) || !KnownKind(k)) in_.Fail("an unknown record kind " + std::to_string(op));
    record.kind = k;
    if (op & SameFlag) {
        if (!Repeatable(k) || !last_[k].second)   // a payload never ends at 0
            in_.Fail(std::string("a repeat of ") + KindName(k) + " that was never given");
        // A repeat takes only its opcode byte; its fields are the byte range of the last payload
        // of that kind.
        std::tie(record.begin, record.end) = last_[k];
        return true;
    }
    record.begin = in_.At();
    // The payload is decoded into a throwaway value only to check it and find where it ends.
    Records::With(k, [this](auto type) {
        typename decltype(type)::type payload{};
        payload.Fields(in_);
    });
    record.end = in_.At();
    if (Repeatable(k)) last_[k] = {record.begin, record.end};
    return true;
}

// Checks every record from end to end. playEnd moves only past a tick end or the session end, so a
// cut-off file plays up to its last whole tick.
ReplayFile ParseReplay(const std::string& name, std::vector<uint8_t> bytes) {
    CheckHeader(name, bytes);
    ReplayFile file;
    file.path = name;
    file.bytes = std::move(bytes);
    file.playEnd = HeaderSize;
    ReplayDecoder decoder(file.bytes.data(), HeaderSize, file.bytes.size());
    RecordAt record;
    uint64_t frames = 0;
    try {
        while (decoder.Next(record)) {
            const uint8_t kind = record.kind;
            if (kind == ask::Present::kind) ++frames;
            if (kind == TickEnd::kind || kind == SessionEnd::kind) {
                // frames is counted over every record but stored only here, so it matches playEnd.
                file.playEnd = decoder.At();
                file.frames = frames;
            }
            if (kind == TickEnd::kind) ++file.ticks;
            if (kind == SessionEnd::kind) {
                // The end record must be the last thing in the file.
                if (!decoder.Next(record)) {
                    file.endedNormally = true;
                    return file;
                }
                throw Corrupt{"a record after the end of the session", record.offset};
            }
        }
    } catch (const Truncated&) {
        // Played up to the last whole tick.
    } catch (const Corrupt& c) {
        // A corrupt record makes the whole file unusable, unlike a truncated one.
        throw ReplayError(name, "corrupt replay: " + c.what, c.offset);
    }
    file.early = EarlyEnd(file);
    return file;
}

ReplayFile LoadReplay(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ReplayError(path, std::string("cannot be read (") + std::strerror(errno) + ")", 0);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // bad() catches a read error part way; hitting the end of the file sets only eof and fail.
    if (in.bad()) throw ReplayError(path, "cannot be read", bytes.size());
    return ParseReplay(path, std::move(bytes));
}

std::vector<std::string> RecordedFiles(const ReplayFile& file) {
    std::vector<std::string> names;
    ReplayDecoder decoder(file.bytes.data(), HeaderSize, file.playEnd);
    for (RecordAt record; decoder.Next(record);) {
        if (record.kind != FileSeen::kind) continue;
        FileSeen seen;
        ByteSource in(file.bytes.data(), record.begin, record.end);
        seen.Fields(in);
        // A file recorded with size and hash both zero is left out; a name that appears more than
        // once is listed each time.
        if (seen.size || seen.hash) names.push_back(seen.file);
    }
    return names;
}

}  // namespace skyrend::platform::replay
