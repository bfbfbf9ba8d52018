// harness/Session.h — the one driver of a game session. Whatever feeds the
// game (a script stepped on the headless back-end, a replay played through
// the game's own message loop, the live back-end with the player at the
// keys), the driver hooks the game's timer and sound cues once and tells its
// observers (the trace, the shots, the video, the sound, the replay's
// recorder or player) about the start-up and every step.
//
// A scripted session's steps are its 33 ms steps. A session run by the
// game's message loop steps once per tick; its start-up (step 0) is told
// just before the first tick begins, once the new game stands.
//
// This file holds no back-end, so that the game's own program runs on it as
// the simulator does.

#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/replay/RecordingPlatform.h"

namespace skyrend {

class TSkyrendMain;
class Session;

struct TextRecord {
    int x = 0, y = 0;
    std::string text;
};

// What happened during one step besides the game state.
struct StepRecord {
    int64_t step = 0;
    bool ticked = false;
    uint64_t clock = 0;
    bool presented = false;             // a frame was presented in the step
    platform::replay::Cues cues;        // played in the step, in order
    std::vector<TextRecord> text;       // written on surfaces in the step
    std::vector<std::string> errors;    // error boxes shown in the step
};

// One output of a session. Observers are told in the order they were added.
class SessionObserver {
public:
    virtual ~SessionObserver() = default;
    // The start-up is done: step 0.
    virtual void StartedUp(Session&, const StepRecord&) {}
    // A scripted step is about to run.
    virtual void StepStarting(Session&, int64_t) {}
    // The game's timer ended a tick (also one that failed), with the cues
    // played since the tick before: a replay's recorder or player.
    virtual void TickEnded(Session&, const platform::replay::Cues&) {}
    // A step ended.
    virtual void Stepped(Session&, const StepRecord&) {}
    // The input ran out and the game's loop returned; the forms still stand.
    virtual void Finished(Session&) {}
    // The session is over, also when an error ended it; a message loop's
    // forms are gone by then.
    virtual void Ended(Session&) {}
};

// A scripted session's input: it makes and starts the game, and feeds and
// times each step, on a back-end of its own.
class SteppedInput {
public:
    virtual ~SteppedInput() = default;
    // The forms, not yet shown.
    virtual TSkyrendMain& Create() = 0;
    // The main window is shown and the application activated.
    virtual void StartUp() = 0;
    // The step's events reach the back-end.
    virtual void Deliver(int64_t step) = 0;
    // The clock moves on by one step.
    virtual void AdvanceClock() = 0;
    // The back-end's part of the step's record: clock, text, errors, and
    // whether a frame was presented since AdvanceClock.
    virtual void Describe(StepRecord& record) = 0;
};

// A session written as a replay: the game runs on Platform(), which asks
// the back-end under it and writes down every answer; each tick's end and
// the session's are written too.
class SessionRecorder final : public SessionObserver {
public:
    SessionRecorder(platform::Platform& backEnd, const std::string& path) : recording_(backEnd, path) {}
    platform::Platform& Platform() { return recording_; }
    void TickEnded(Session&, const platform::replay::Cues& cues) override { recording_.EndTick(cues); }
    void Finished(Session&) override { recording_.EndSession(); }

private:
    platform::replay::RecordingPlatform recording_;
};

class Session {
public:
    Session() = default;
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    void Observe(SessionObserver& observer) { observers_.push_back(&observer); }
    // The game's main form while it stands.
    TSkyrendMain& Main() const { return *main_; }

    // The start-up as step 0, then `steps` steps: each delivers its events,
    // lets the game handle its messages, moves the clock on by one step and
    // makes one idle call (which ticks when the timer is due).
    void RunSteps(SteppedInput& input, int64_t steps);

    // The game's own message loop on the current platform, as the program
    // entry runs it: the forms are made, hooked and run until the game
    // quits. `describe` adds the back-end's part to each step's record (the
    // driver fills in the tick count as the step, the cues and `ticked`).
    // False when an error escaped the loop; it is shown in the error box,
    // as the program entry shows it, once the forms are gone.
    bool RunMessageLoop(std::function<void(StepRecord&)> describe = {});

private:
    // The timer's and the cue handler's hooks, installed once.
    void Attach(TSkyrendMain& main);
    void EndTick();
    void EndStep(StepRecord& record);
    template <class Call>
    void Tell(Call call) {
        for (SessionObserver* o : observers_) call(*o);
    }

    std::vector<SessionObserver*> observers_;
    TSkyrendMain* main_ = nullptr;
    std::function<void(StepRecord&)> describe_;
    bool loop_ = false;                      // run by the game's message loop
    bool startedUp_ = false;
    uint64_t ticks_ = 0, ticksBefore_ = 0;   // begun, and begun by the last step
    platform::replay::Cues tickCues_;        // since the last tick ended
    platform::replay::Cues stepCues_;        // since the last step ended
};

}  // namespace skyrend
