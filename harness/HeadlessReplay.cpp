// harness/HeadlessReplay.cpp — a replay on the headless back-end.

#include "harness/HeadlessReplay.h"

namespace skyrend {

using namespace platform::replay;

namespace {

// Puts both callbacks into the replay options. The clock callback is what makes the headless clock
// follow the recorded readings.
ReplayOptions Options(std::function<void(uint64_t)> onClock, std::function<void()> onPresent) {
    ReplayOptions options;
    options.onClock = std::move(onClock);
    options.onPresent = std::move(onPresent);
    return options;
}

}  // namespace

// The clock lambda captures this and reaches hp_ through FollowClock. hp_ is declared before
// replay_, so it is already bound when the replay platform is built.
HeadlessReplay::HeadlessReplay(platform::HeadlessPlatform& hp, const ReplayFile& file,
                               std::function<void()> onPresent)
    : hp_(hp), replay_(hp, file, Options([this](uint64_t clock) { FollowClock(clock); }, std::move(onPresent))) {}

bool HeadlessReplay::Play(Session& session) {
    session.Observe(*this);
    platform::SetCurrent(&replay_);
    // Each step record gets the back-end's part through Describe before the session's observers
    // see it.
    const bool completed = session.RunMessageLoop([this](StepRecord& record) { Describe(record); });
    platform::SetCurrent(nullptr);
    return completed;
}

// The first reading sets the headless clock outright and is kept as StartClock. Later readings
// only move the clock forward: with the clock at 1000, a reading of 1033 advances it by 33, while
// a reading of 990 leaves it alone.
void HeadlessReplay::FollowClock(uint64_t clock) {
    if (!clockFollowed_) {
        clockFollowed_ = true;
        startClock_ = clock;
        hp_.SetClock(clock);
    } else if (clock > hp_.Clock()) {
        hp_.AdvanceClock(clock - hp_.Clock());
    }
}

// The start-up presents nothing of a tick's; a tick's frames count from
// the end of the one before.
void HeadlessReplay::Describe(StepRecord& record) {
    // Only a step that ran a tick is renumbered to the player's tick count. The start-up step
    // keeps the number the driver gave it.
    if (record.ticked) record.step = static_cast<int64_t>(Player().Ticks());
    record.clock = Player().RecordedClock();
    // The count is saved on every call, so frames presented during start-up are not credited to
    // the first tick that follows.
    record.presented = record.ticked && hp_.PresentCount() != presentsBefore_;
    presentsBefore_ = hp_.PresentCount();
    for (auto& t : hp_.TakeTexts()) record.text.push_back({t.x, t.y, t.text});
    record.errors = hp_.TakeErrorBoxes();
}

}  // namespace skyrend
