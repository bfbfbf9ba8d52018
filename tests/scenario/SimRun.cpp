// tests/scenario/SimRun.cpp — the in-process runs of the simulator.

#include "tests/scenario/SimRun.h"

#include <algorithm>
#include <fstream>

#include "harness/HeadlessReplay.h"
#include "harness/ScriptedInput.h"
#include "harness/Trace.h"
#include "shell/Skyrendunit.h"
#include "tests/scenario/TraceLine.h"

namespace skyrend::test {

namespace {

// Keeps each step, its trace line's shape checked. After a replay, the next
// run starts from an inactive application, as a new process would.
struct Steps final : SessionObserver {
    // Each step's record and its trace line, in the order the session reports them, with the
    // start-up first.
    std::vector<TraceStep> steps;
    bool deactivate = false;
    // Start-up goes through Stepped, so step 0 is kept and checked like every other step.
    void StartedUp(Session& s, const StepRecord& r) override { Stepped(s, r); }
    void Stepped(Session& s, const StepRecord& r) override {
        std::vector<TraceValue> values;
        // The step is stored before the check, so a failing check can print the line. Passing
        // r.step makes a line with the wrong step number fail.
        const TraceStep& step = steps.emplace_back(TraceStep{r, TraceLine(s.Main(), r)});
        EXPECT_EQ(ParseTraceLine(step.line, r.step, values), "") << step.line;
    }
    void Finished(Session&) override {
        // Only Play sets deactivate.
        if (deactivate) Application().HandleMessage({platform::MessageKind::Deactivate});
    }
};

}  // namespace

int64_t TraceStep::Int(std::string_view key) const {
    std::vector<TraceValue> values;
    ParseTraceLine(line, record.step, values);
    const auto& keys = TraceKeys();
    const size_t at = std::find(keys.begin(), keys.end(), key) - keys.begin();
    // The line is parsed again on every call. The result is INT64_MIN when the key is unknown or
    // the line gave fewer values; stoll throws if the text is not an integer.
    return at < values.size() ? std::stoll(std::string(values[at].text)) : INT64_MIN;
}

void SimRun::FreshGame(const std::string& profile, const std::string& ships) {
    // The old folder is removed first, so no file from an earlier run survives the copy.
    fs::remove_all(game);
    fs::copy(SKYREND_GAME_DIR, game, fs::copy_options::recursive);
    Write("aufloesung.cfg", profile + "\r\n");
    Write("schiffe.cfg", ships + "\r\n");
}

void SimRun::Write(const std::string& name, const std::string& text) const {
    std::ofstream(game / name, std::ios::binary) << text;
}

std::vector<TraceStep> SimRun::Run(int64_t frames, const std::string& input, const fs::path& record,
                                   const fs::path& dir) {
    std::vector<ScriptEvent> events;
    std::string error;
    EXPECT_TRUE(ParseInputScript(input, events, error)) << error;
    // An empty dir means the game folder; the working directory goes back to start before
    // returning.
    fs::current_path(dir.empty() ? game : dir);
    HeadlessGame g;
    g.hp().EnableAudio(true);
    Session session;
    std::optional<SessionRecorder> recorder;
    if (!record.empty()) {
        // While recording, the recorder's platform is current, so the run goes through it. It is
        // set back to g.hp() before Stop.
        platform::SetCurrent(&recorder.emplace(g.hp(), record.string()).Platform());
        session.Observe(*recorder);
    }
    ScriptedInput scripted(g, std::move(events));
    Steps steps;
    session.Observe(steps);
    session.RunSteps(scripted, frames);
    platform::SetCurrent(&g.hp());
    g.Stop();
    // The audio mix is read only after Stop.
    mix = g.hp().Audio();
    fs::current_path(start);
    return steps.steps;
}

Played SimRun::Play(const platform::replay::ReplayFile& file) {
    fs::current_path(game);
    // A platform of its own, with no audio enabled. deactivate leaves the application inactive for
    // the next run.
    platform::HeadlessPlatform hp;
    HeadlessReplay replay(hp, file);
    Session session;
    Steps steps;
    steps.deactivate = true;
    session.Observe(steps);
    replay.Play(session);
    fs::current_path(start);
    const auto& player = replay.Player();
    return {steps.steps, player.Ticks(), player.Frames(), player.FirstDifference(), player.DifferingFiles()};
}

}  // namespace skyrend::test
