// harness/HeadlessReplay.h — a recorded session played again through the
// game's own message loop on the headless back-end. The headless clock, and
// with it the sound mix, follows the recorded one; each step is a tick,
// numbered as the player counts the recorded ticks it has played.

#pragma once

#include <functional>

#include "harness/Session.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/replay/ReplayPlatform.h"

namespace skyrend {

class HeadlessReplay final : public SessionObserver {
public:
    // `onPresent` is told each frame once the back-end has it.
    HeadlessReplay(platform::HeadlessPlatform& hp, const platform::replay::ReplayFile& file,
                   std::function<void()> onPresent = {});

    // Plays the session to its end on `session`, which hands each tick to
    // the player; false when an error escaped the game's loop.
    bool Play(Session& session);

    const platform::replay::ReplayPlayer& Player() const { return replay_.Player(); }
    // The first recorded clock reading.
    uint64_t StartClock() const { return startClock_; }

    void TickEnded(Session&, const platform::replay::Cues& cues) override { replay_.EndTick(cues); }

private:
    void FollowClock(uint64_t clock);
    void Describe(StepRecord& record);

    platform::HeadlessPlatform& hp_;
    platform::replay::ReplayPlatform replay_;
    bool clockFollowed_ = false;
    uint64_t startClock_ = 0;
    uint64_t presentsBefore_ = 0;
};

}  // namespace skyrend
