// harness/ScriptedInput.cpp — the input script's events given to the
// headless back-end, step by step.

#include "harness/ScriptedInput.h"

#include <algorithm>

namespace skyrend {

// The sort is stable and compares only the step, so events of the same step keep their file order.
// Lines "5 key A", "2 mouse 1 1", "5 key B" are delivered as step 2 mouse, then step 5 A, then B.
ScriptedInput::ScriptedInput(HeadlessGame& game, std::vector<ScriptEvent> events)
    : game_(game), hp_(game.hp()), events_(std::move(events)) {
    std::stable_sort(events_.begin(), events_.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.step < b.step; });
}

// next_ only moves forward. Events for steps earlier than the one asked are skipped without being
// delivered, so steps must be asked in rising order. RunSteps starts at step 1, so events for step
// 0 are never delivered.
void ScriptedInput::Deliver(int64_t step) {
    while (next_ < events_.size() && events_[next_].step < step) ++next_;
    for (; next_ < events_.size() && events_[next_].step == step; ++next_) Deliver(events_[next_]);
}

// Hold and Mouse only change state the back-end reports when asked. Key, Click, Activate and
// Deactivate queue a message for the game's next message processing.
void ScriptedInput::Deliver(const ScriptEvent& e) {
    switch (e.kind) {
        case EventKind::Hold:
            hp_.SetHeldKeys(e.keys);
            break;
        case EventKind::Key: {
            platform::Message m{platform::MessageKind::KeyDown};
            m.key = e.keys.at(0);
            hp_.Push(m);
            break;
        }
        case EventKind::Mouse:
            hp_.SetCursor(e.x, e.y);
            break;
        case EventKind::Click: {
            // The cursor moves before the mouse-down is queued, so the reported cursor and the
            // message's position agree.
            hp_.SetCursor(e.x, e.y);
            platform::Message m{platform::MessageKind::MouseDown};
            m.x = e.x;
            m.y = e.y;
            hp_.Push(m);
            break;
        }
        case EventKind::Activate:
            hp_.Push({platform::MessageKind::Activate});
            break;
        case EventKind::Deactivate:
            hp_.Push({platform::MessageKind::Deactivate});
            break;
    }
}

void ScriptedInput::AdvanceClock() {
    hp_.AdvanceClock(StepMilliseconds);
    // The present count is saved after the clock moves, so Describe counts only frames presented
    // by the idle call that follows.
    presentsBefore_ = hp_.PresentCount();
}

void ScriptedInput::Describe(StepRecord& record) {
    record.clock = hp_.Clock();
    // Step 0 is the start-up, and it never counts as having presented a frame.
    record.presented = record.step != 0 && hp_.PresentCount() != presentsBefore_;
    for (auto& t : hp_.TakeTexts()) record.text.push_back({t.x, t.y, t.text});
    record.errors = hp_.TakeErrorBoxes();
    hp_.SyncAudio();
}

}  // namespace skyrend
