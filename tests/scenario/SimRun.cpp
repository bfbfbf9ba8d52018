// tests/scenario/SimRun.cpp — the in-process runs of the simulator.

#include "tests/scenario/SimRun.h"

#include <unistd.h>

#include <fstream>
#include <sstream>

#include "harness/HeadlessReplay.h"
#include "harness/ScriptedInput.h"
#include "harness/Trace.h"
#include "shell/Skyrendunit.h"

namespace skyrend::test {

namespace {

std::vector<TraceStep> Lines(const std::string& text) {
    std::vector<TraceStep> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back({line});
    return lines;
}

// The next run starts from an inactive application, as a new process would.
struct Deactivate final : SessionObserver {
    void Finished(Session&) override { Application().HandleMessage({platform::MessageKind::Deactivate}); }
};

}  // namespace

std::string TraceStep::Raw(std::string_view key) const {
    std::string quoted(1, '"');
    quoted.append(key).append("\": ");
    const size_t at = line.find(quoted);
    if (at == std::string::npos) return "<none>";
    size_t i = at + quoted.size(), depth = 0;
    bool inString = false;
    for (size_t end = i; end < line.size(); ++end) {
        const char c = line[end];
        if (inString) {
            if (c == '\\') ++end;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[') {
            ++depth;
        } else if (c == ']' && depth) {
            --depth;
        } else if ((c == ',' || c == '}' || c == ']') && depth == 0) {
            return std::string(std::string_view(line).substr(i, end - i));
        }
    }
    return "<unended>";
}

SimRun::SimRun() : start_(fs::current_path()) {
    work = fs::temp_directory_path() / ("skyrend-sim-" + std::to_string(getpid()));
    fs::create_directories(work);
    game = work / "g";
}

SimRun::~SimRun() {
    fs::current_path(start_);
    fs::remove_all(work);
}

void SimRun::FreshGame(int fleet) {
    fs::remove_all(game);
    fs::copy(SKYREND_GAME_DIR, game, fs::copy_options::recursive);
    Write("aufloesung.cfg", "0\r\n");
    Write("schiffe.cfg", std::to_string(fleet) + "\r\n");
}

void SimRun::Write(const std::string& name, const std::string& text) const {
    std::ofstream(game / name, std::ios::binary) << text;
}

std::vector<TraceStep> SimRun::Run(int64_t frames, const std::string& input, const fs::path& record, const fs::path& dir) {
    std::vector<ScriptEvent> events;
    std::string error;
    EXPECT_TRUE(ParseInputScript(input, events, error)) << error;
    fs::current_path(dir.empty() ? game : dir);
    std::ostringstream trace;
    {
        HeadlessGame g;
        g.hp().EnableAudio(true);
        Session session;
        std::optional<SessionRecorder> recorder;
        if (!record.empty()) {
            platform::SetCurrent(&recorder.emplace(g.hp(), record.string()).Platform());
            session.Observe(*recorder);
        }
        ScriptedInput scripted(g, std::move(events));
        TraceWriter writer(trace);
        session.Observe(writer);
        session.RunSteps(scripted, frames);
        mix = g.hp().Audio();
        platform::SetCurrent(&g.hp());
        g.Stop();
    }
    fs::current_path(start_);
    return Lines(trace.str());
}

Played SimRun::Play(const platform::replay::ReplayFile& file) {
    fs::current_path(game);
    std::ostringstream trace;
    Played played;
    {
        platform::HeadlessPlatform hp;
        HeadlessReplay replay(hp, file);
        Session session;
        TraceWriter writer(trace);
        Deactivate deactivate;
        session.Observe(writer);
        session.Observe(deactivate);
        replay.Play(session);
        const auto& player = replay.Player();
        played = {Lines(trace.str()), player.Ticks(), player.Frames(), player.FirstDifference(),
                  player.DifferingFiles()};
    }
    fs::current_path(start_);
    return played;
}

}  // namespace skyrend::test
