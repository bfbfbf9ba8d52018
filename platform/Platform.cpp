// platform/Platform.cpp — the back-end in use.

#include "platform/Platform.h"

#include <algorithm>

#include "platform/Questions.h"

#include <stdexcept>

namespace skyrend::platform {

namespace {
// The one installed back-end, not owned here: SetCurrent only stores the pointer, so the caller
// must keep the object alive while it is installed. While it is null, Current throws a logic_error
// instead of returning a reference.
Platform* current = nullptr;
}

Platform& Current() {
    if (!current) throw std::logic_error("no platform back-end installed");
    return *current;
}

// Passing nullptr uninstalls the back-end, after which Current throws again.
void SetCurrent(Platform* platform) { current = platform; }

namespace {
// One object serves as both a device and a voice, and every told call does nothing. Its platform_
// is never set, so the questions that go through Answerer (IsPlaying, CreateVoice, Connected,
// Duplicate) are answered by Current().
class Silent final : public SoundDevice, public SoundVoice {
public:
    void SetCooperativeLevel(bool) override {}
    void Play(bool) override {}
    void Stop() override {}
    void SetPosition(uint32_t) override {}
    void SetFrequency(int) override {}
    void SetPan(int) override {}
    void SetVolume(int) override {}
};
}  // namespace

// Destroys whatever the pointer held and puts a fresh Silent in its place.
void MakeSilent(std::unique_ptr<SoundDevice>& device) { device = std::make_unique<Silent>(); }
void MakeSilent(std::unique_ptr<SoundVoice>& voice) { voice = std::make_unique<Silent>(); }

// ---------------------------------------------------------------- the named calls
// Each builds its question, asks it and returns the answer. Out of line, so
// that only the back-ends, the replay and the callers of Ask see the
// question list.

bool Platform::PollMessage(Message& message) {
    ask::Poll a = Ask(ask::Poll{});
    // The message is copied out only when the answer says one was got, so on an empty queue the
    // caller's message is left as it was.
    if (a.got) message = a.message;
    return a.got;
}
bool Platform::IsForeground() { return Ask(ask::Foreground{}).ok; }
void Platform::GetCursorPos(int& x, int& y) {
    const ask::Cursor a = Ask(ask::Cursor{});
    x = a.x;
    y = a.y;
}
void Platform::GetClientSize(int& width, int& height) {
    const ask::ClientSize a = Ask(ask::ClientSize{});
    width = a.x;
    height = a.y;
}
std::vector<DisplayMode> Platform::GetDisplayModes() { return Ask(ask::DisplayModes{}).modes; }
bool Platform::SetDisplayMode(const DisplayMode& mode) {
    ask::SetDisplayMode q;
    q.mode = mode;
    return Ask(std::move(q)).ok;
}
bool Platform::CanMakeSurface(int width, int height, bool videoMemory) {
    ask::CanMakeSurface q;
    q.width = width;
    q.height = height;
    q.videoMemory = videoMemory;
    return Ask(std::move(q)).ok;
}
bool Platform::CanMakePrimarySurface() { return Ask(ask::CanMakePrimary{}).ok; }
bool Platform::Present(const PixelView& source, const Rect& dest, bool waitVBlank) {
    ask::Present q;
    q.source = source;
    q.dest = dest;
    q.waitVBlank = waitVBlank;
    return Ask(std::move(q)).ok;
}
bool Platform::SurfacesLost() { return Ask(ask::SurfacesLost{}).ok; }
bool Platform::RestoreSurfaces() { return Ask(ask::RestoreSurfaces{}).ok; }
uint32_t Platform::TimeGetTime() { return Ask(ask::Clock{}).now; }
uint32_t Platform::UtcMillisecondOfDay() { return Ask(ask::TimeOfDay{}).millisecond; }
void Platform::GetKeyboardState(uint8_t keys[256]) {
    const ask::Keyboard a = Ask(ask::Keyboard{});
    // The caller's array receives every entry of the answer's keys, in order; the declaration asks
    // the caller for room for 256.
    std::copy(a.keys.begin(), a.keys.end(), keys);
}
int Platform::JoystickCount() { return Ask(ask::JoystickCount{}).count; }
bool Platform::GetJoystickCaps(int index, JoystickCaps& caps) {
    ask::JoystickCaps q;
    q.index = index;
    const ask::JoystickCaps a = Ask(std::move(q));
    // caps is written only when the answer reports ok; on failure the caller's value keeps
    // whatever it held before.
    if (a.ok) caps = a.caps;
    return a.ok;
}
bool Platform::GetJoystickPosition(int index, JoystickPosition& position) {
    ask::JoystickPosition q;
    q.index = index;
    const ask::JoystickPosition a = Ask(std::move(q));
    if (a.ok) position = a.position;
    return a.ok;
}
std::unique_ptr<SoundDevice> Platform::CreateSoundDevice() {
    std::unique_ptr<SoundDevice> device = Ask(ask::SoundDevice{}).device;
    // Stamping the device with this platform sends its later questions here, for example to a
    // recording in front of the back-end, rather than to whichever platform is Current.
    if (device) device->platform_ = this;
    return device;
}

// A sound object made without a platform's named call answers through the
// platform in use.
Platform& SoundDevice::Answerer() { return platform_ ? *platform_ : Current(); }
Platform& SoundVoice::Answerer() { return platform_ ? *platform_ : Current(); }

bool SoundDevice::CreatePrimaryBuffer() {
    ask::PrimaryBuffer q;
    q.device = this;
    return Answerer().Ask(std::move(q)).ok;
}
std::unique_ptr<SoundVoice> SoundDevice::CreateVoice(const WaveFormat& format, const uint8_t* data,
                                                            size_t size, VoiceError& error) {
    ask::Voice q;
    q.device = this;
    q.format = format;
    q.data = data;
    q.size = size;
    ask::Voice a = Answerer().Ask(std::move(q));
    if (!a.voice) {
        // The failure kind and its reason are moved into the caller's error, and no voice is
        // returned.
        error = {a.failure, std::move(a.reason)};
        return nullptr;
    }
    // The voice answers through the same platform as its device. If the device has no platform,
    // that is the one Current returns at this moment.
    a.voice->platform_ = &Answerer();
    return std::move(a.voice);
}
bool SoundDevice::Connected() {
    ask::SoundConnected q;
    q.device = this;
    return Answerer().Ask(std::move(q)).ok;
}

bool SoundVoice::IsPlaying() {
    ask::VoicePlaying q;
    q.voice = this;
    return Answerer().Ask(std::move(q)).ok;
}
std::unique_ptr<SoundVoice> SoundVoice::Duplicate() {
    ask::VoiceDuplicate q;
    q.voice = this;
    std::unique_ptr<SoundVoice> copy = Answerer().Ask(std::move(q)).copy;
    // The copy gets this voice's answering platform, so its IsPlaying reaches the same recording
    // or back-end.
    if (copy) copy->platform_ = &Answerer();
    return copy;
}

}  // namespace skyrend::platform
