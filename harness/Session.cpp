// harness/Session.cpp — the session's loops and the hooks they run by.

#include "harness/Session.h"

#include <exception>

#include "shell/Skyrendunit.h"

namespace skyrend {

void Session::Attach(TSkyrendMain& main) {
    main_ = &main;
    main.OnCue = [this, before = main.OnCue](int32_t device, int32_t item) {
        tickCues_.push_back({device, item});
        stepCues_.push_back({device, item});
        if (before) before(device, item);
    };
    // A tick counts as it starts, so that one that fails still counts, and
    // ends also when it fails.
    TDXTimer& timer = *main.DXTimer1;
    timer.OnTimer = [this, inner = timer.OnTimer](TComponent* sender, int32_t lag) {
        if (loop_ && !startedUp_) {
            StepRecord record;
            EndStep(record);
        }
        ++ticks_;
        try {
            if (inner) inner(sender, lag);
        } catch (...) {
            EndTick();
            throw;
        }
        EndTick();
    };
}

void Session::EndTick() {
    Tell([&](SessionObserver& o) { o.TickEnded(*this, tickCues_); });
    if (loop_) {
        StepRecord record;
        record.step = static_cast<int64_t>(ticks_);
        record.cues = tickCues_;
        EndStep(record);
    }
    tickCues_.clear();
}

// A loop's step is a tick: its cues are the tick's, and the start-up
// before it has none.
void Session::EndStep(StepRecord& record) {
    record.ticked = ticks_ != ticksBefore_;
    ticksBefore_ = ticks_;
    if (!loop_) record.cues = std::move(stepCues_);
    stepCues_.clear();
    if (describe_) describe_(record);
    if (!startedUp_) {
        startedUp_ = true;
        Tell([&](SessionObserver& o) { o.StartedUp(*this, record); });
    } else {
        Tell([&](SessionObserver& o) { o.Stepped(*this, record); });
    }
}

void Session::RunSteps(SteppedInput& input, int64_t steps) {
    describe_ = [&input](StepRecord& record) { input.Describe(record); };
    Attach(input.Create());
    input.StartUp();
    StepRecord startUp;
    EndStep(startUp);
    for (int64_t step = 1; step <= steps; ++step) {
        Tell([&](SessionObserver& o) { o.StepStarting(*this, step); });
        input.Deliver(step);
        Application().ProcessMessages();
        input.AdvanceClock();
        Application().Idle();
        StepRecord record;
        record.step = step;
        EndStep(record);
    }
    Tell([&](SessionObserver& o) { o.Finished(*this); });
    Tell([&](SessionObserver& o) { o.Ended(*this); });
}

bool Session::RunMessageLoop(std::function<void(StepRecord&)> describe) {
    describe_ = std::move(describe);
    loop_ = true;
    bool completed = true;
    try {
        GameForms forms = CreateGameForms();
        Attach(*forms.main);
        Application().Run();
        Tell([&](SessionObserver& o) { o.Finished(*this); });
        main_ = nullptr;
    } catch (const std::exception& error) {
        main_ = nullptr;
        Application().ShowException(error);
        completed = false;
    }
    // With its window gone the application is no longer the active one: a
    // session after this one in the same process starts as a new process
    // would, by its activation.
    Application().HandleMessage({platform::MessageKind::Deactivate});
    Tell([&](SessionObserver& o) { o.Ended(*this); });
    return completed;
}

}  // namespace skyrend
