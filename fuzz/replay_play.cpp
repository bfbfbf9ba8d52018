// fuzz/replay_play.cpp — any bytes as a replay, played through the whole
// game on the headless back-end as `skyrend-sim --replay` plays one: one
// ReplayError, or a playback that ends, never a crash or a hang. The game
// runs in the build's game folder, so that a replay gets past the start-up;
// the fuzzer's own paths stay relative to where it was started.

#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <vector>

#include "harness/Session.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/replay/ReplayPlatform.h"
#include "platform/replay/ReplayReader.h"
#include "shell/Skyrendunit.h"

namespace {

using namespace skyrend;
using namespace skyrend::platform::replay;

// A long but finite replay is no hang: past this much played, the back-end
// asks to close, as a player closing the window would.
constexpr uint64_t MaxClockReadings = 20000;
constexpr uint64_t MaxTicks = 150;

// The player takes each tick; past the budgets the back-end asks to close.
// The next input starts from an inactive application, as a new process
// would.
class Budget final : public SessionObserver {
public:
    Budget(platform::HeadlessPlatform& hp, ReplayPlatform& replay) : hp_(hp), replay_(replay) {}
    void Clock() { Spend(clocks_, MaxClockReadings); }
    void TickEnded(Session&, const Cues& cues) override {
        replay_.EndTick(cues);
        Spend(ticks_, MaxTicks);
    }
    void Finished(Session&) override { Application().HandleMessage({platform::MessageKind::Deactivate}); }

private:
    void Spend(uint64_t& used, uint64_t budget) {
        if (++used == budget) hp_.Push({platform::MessageKind::Close});
    }
    platform::HeadlessPlatform& hp_;
    ReplayPlatform& replay_;
    uint64_t clocks_ = 0, ticks_ = 0;
};

void Play(const ReplayFile& file) {
    platform::HeadlessPlatform hp;
    Budget* budget = nullptr;
    ReplayOptions options;
    options.onClock = [&](uint64_t) { budget->Clock(); };
    ReplayPlatform replay(hp, file, options);
    Budget spending(hp, replay);
    budget = &spending;
    Session session;
    session.Observe(spending);
    platform::SetCurrent(&replay);
    session.RunMessageLoop();
    platform::SetCurrent(nullptr);
}

int startFolder = -1;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    startFolder = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (startFolder < 0 || chdir(SKYREND_FUZZ_GAME_DIR) != 0 || fchdir(startFolder) != 0) {
        std::perror(SKYREND_FUZZ_GAME_DIR);
        std::exit(1);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ReplayFile file;
    try {
        file = ParseReplay("fuzz.skr", std::vector<uint8_t>(data, data + size));
    } catch (const ReplayError&) {
        return 0;
    }
    if (chdir(SKYREND_FUZZ_GAME_DIR) != 0) std::abort();
    Play(file);
    if (fchdir(startFolder) != 0) std::abort();
    return 0;
}
