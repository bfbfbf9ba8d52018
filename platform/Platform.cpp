// platform/Platform.cpp — the back-end in use.

#include "platform/Platform.h"

#include <stdexcept>

namespace skyrend::platform {

namespace {
Platform* current = nullptr;
}

Platform& Current() {
    if (!current) throw std::logic_error("no platform back-end installed");
    return *current;
}

void SetCurrent(Platform* platform) { current = platform; }

namespace {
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

void MakeSilent(std::unique_ptr<SoundDevice>& device) { device = std::make_unique<Silent>(); }
void MakeSilent(std::unique_ptr<SoundVoice>& voice) { voice = std::make_unique<Silent>(); }

}  // namespace skyrend::platform
