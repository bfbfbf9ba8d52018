// harness/ScriptedInput.h — a scripted session on the headless back-end:
// the game started as the program entry starts it, then per step the input
// script's events for that step in file order, the clock 33 ms on.

#pragma once

#include <cstdint>
#include <vector>

#include "harness/HeadlessGame.h"
#include "harness/InputScript.h"
#include "harness/Session.h"

namespace skyrend {

class ScriptedInput final : public SteppedInput {
public:
    static constexpr int StepMilliseconds = 33;

    // The script's lines need not come in step order: each step takes its
    // own events, in the order the script gives them.
    ScriptedInput(HeadlessGame& game, std::vector<ScriptEvent> events);

    TSkyrendMain& Create() override { return game_.Create(); }
    void StartUp() override { game_.ShowAndActivate(); }
    void Deliver(int64_t step) override;
    void AdvanceClock() override;
    void Describe(StepRecord& record) override;

private:
    void Deliver(const ScriptEvent& e);

    HeadlessGame& game_;
    platform::HeadlessPlatform& hp_;
    std::vector<ScriptEvent> events_;
    size_t next_ = 0;
    uint64_t presentsBefore_ = 0;
};

}  // namespace skyrend
