// platform/headless/ScriptedSound.cpp — voices and devices that record their calls.

#include "platform/headless/ScriptedSound.h"

#include <algorithm>
#include <utility>

#include "platform/common/AlSound.h"

namespace skyrend::platform {

namespace {

// Declared ahead because Voice::Copy makes its duplicate through it, while the definition needs
// Voice to be complete.
std::unique_ptr<SoundVoice> MakeVoice(ScriptedSoundWorld& world, const WaveFormat& format,
                                      std::shared_ptr<std::vector<uint8_t>> data);

// A handle over a shared ScriptedVoice record that world.voices also holds, so the record stays
// readable after the handle is destroyed; every call writes its effect into that record, and the
// destructor only marks it destroyed.
class Voice final : public SoundVoice {
public:
    Voice(ScriptedSoundWorld& world, std::shared_ptr<ScriptedVoice> state) : world_(world), s_(std::move(state)) {}
    ~Voice() override { s_->destroyed = true; }

    void Play(bool looping) override {
        s_->playing = true;
        s_->looping = looping;
        // Every play, looped or not, restarts the countdown from the world's current playLengthMs;
        // Advance only runs it down for one-shot plays.
        s_->remainingMs = world_.playLengthMs;
        ++s_->starts;
        s_->calls.push_back(looping ? "play loop" : "play once");
    }
    void Stop() override {
        s_->playing = false;
        ++s_->stops;
        s_->calls.push_back("stop");
    }
    void SetPosition(uint32_t offset) override { Note(s_->position, offset, "pos"); }
    void SetFrequency(int hertz) override { Note(s_->frequency, hertz, "freq"); }
    void SetPan(int pan) override { Note(s_->pan, pan, "pan"); }
    void SetVolume(int volume) override { Note(s_->volume, volume, "vol"); }
    bool Playing() const { return s_->playing; }
    // A duplicate shares the data buffer and format but gets a fresh record with its own serial
    // and the default playing state, position, frequency, pan and volume; it is null while the
    // world refuses duplicates.
    std::unique_ptr<SoundVoice> Copy() {
        if (world_.refuseDuplicates) return nullptr;
        return MakeVoice(world_, s_->format, s_->data);
    }

private:
    // Keeps a setting and notes the call with its value.
    template <typename T>
    void Note(T& field, T value, const char* call) {
        // For example SetFrequency(22050) stores 22050 and appends "freq 22050" to the call list.
        field = value;
        s_->calls.push_back(std::string(call) + ' ' + std::to_string(value));
    }

    ScriptedSoundWorld& world_;
    std::shared_ptr<ScriptedVoice> s_;
};

std::unique_ptr<SoundVoice> MakeVoice(ScriptedSoundWorld& world, const WaveFormat& format,
                                      std::shared_ptr<std::vector<uint8_t>> data) {
    auto state = std::make_shared<ScriptedVoice>();
    // The serial is the count after this push, so the first voice made (duplicates included) is 1
    // and each serial is its index in world.voices plus one.
    state->serial = static_cast<int>(world.voices.size()) + 1;
    state->format = format;
    state->data = std::move(data);
    world.voices.push_back(state);
    return std::make_unique<Voice>(world, std::move(state));
}

class Device final : public SoundDevice {
public:
    explicit Device(ScriptedSoundWorld& world) : world_(world) {
        ++world_.devicesMade;
        ++world_.devicesAlive;
    }
    ~Device() override { --world_.devicesAlive; }

    void SetCooperativeLevel(bool exclusive) override { world_.cooperativeLevels.push_back(exclusive); }
    // Refuses what the real mix refuses, with the same kind of failure.
    void Make(ask::Voice& q) {
        // The format check comes first, so a bad format reports NotMade even while refuseData is
        // set. On success the bytes are copied into a new buffer, so q.data need not outlive the
        // call.
        if (std::string why = CheckWaveFormat(q.format); !why.empty()) {
            q.failure = VoiceFailure::NotMade;
            q.reason = why;
        } else if (world_.refuseData) {
            q.failure = VoiceFailure::NotFilled;
            q.reason = "the data cannot be copied";
        } else {
            q.voice = MakeVoice(world_, q.format, std::make_shared<std::vector<uint8_t>>(q.data, q.data + q.size));
        }
    }

private:
    ScriptedSoundWorld& world_;
};

}  // namespace

std::unique_ptr<SoundDevice> ScriptedSoundWorld::MakeDevice() {
    if (noDevice) return nullptr;
    return std::make_unique<Device>(*this);
}

void ScriptedSoundWorld::Answer(ask::PrimaryBuffer& q) {
    // The cast makes a null device or one made elsewhere answer no.
    q.ok = dynamic_cast<Device*>(q.device) && !noPrimaryBuffer;
}

void ScriptedSoundWorld::Answer(ask::Voice& q) {
    if (auto* device = dynamic_cast<Device*>(q.device)) device->Make(q);
}

void ScriptedSoundWorld::Answer(ask::VoicePlaying& q) {
    auto* voice = dynamic_cast<Voice*>(q.voice);
    q.ok = voice && voice->Playing();
}

void ScriptedSoundWorld::Answer(ask::VoiceDuplicate& q) {
    if (auto* voice = dynamic_cast<Voice*>(q.voice)) q.copy = voice->Copy();
}

void ScriptedSoundWorld::Answer(ask::SoundConnected& q) {
    q.ok = dynamic_cast<Device*>(q.device) && !outputGone;
}

void ScriptedSoundWorld::Advance(uint64_t milliseconds) {
    // The elapsed time is capped at INT32_MAX so that the subtraction and the narrowing back to
    // int cannot overflow: remainingMs 50 after 30 ms leaves 20, and another 30 ms clamps it to 0
    // and ends the play.
    const int64_t passed = static_cast<int64_t>(std::min<uint64_t>(milliseconds, INT32_MAX));
    for (auto& v : voices) {
        if (!v->playing || v->looping) continue;
        v->remainingMs = static_cast<int>(std::max<int64_t>(v->remainingMs - passed, 0));
        if (v->remainingMs == 0) v->playing = false;
    }
}

void ScriptedSoundWorld::FinishAll() {
    // Looped plays keep playing, and remainingMs is left as it was.
    for (auto& v : voices)
        if (!v->looping) v->playing = false;
}

int ScriptedSoundWorld::Playing() const {
    // The destructor leaves playing as it was, so a destroyed voice is excluded here rather than
    // by its flag.
    return static_cast<int>(std::count_if(voices.begin(), voices.end(),
                                          [](const auto& v) { return !v->destroyed && v->playing; }));
}

int ScriptedSoundWorld::Alive() const {
    return static_cast<int>(std::count_if(voices.begin(), voices.end(), [](const auto& v) { return !v->destroyed; }));
}

}  // namespace skyrend::platform
