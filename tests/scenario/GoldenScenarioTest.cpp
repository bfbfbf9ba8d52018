// The golden scenarios: every tests/golden/NAME.args is a scripted session
// run in-process on the session driver, its trace held against NAME.golden
// and the pictures presented at the steps NAME.frames lists against their
// hashes there. NAME.args holds the two cfg values (aufloesung.cfg,
// schiffe.cfg) on its first line and the simulator's arguments (--frames,
// --clock, --modes) on its second; NAME.input is the input script. A
// scenario without NAME.golden pins pictures alone; its trace's shape is
// still checked. UPDATE_GOLDEN=1 rewrites the goldens and frames that exist.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "harness/HeadlessGame.h"
#include "harness/InputScript.h"
#include "harness/ScriptedInput.h"
#include "harness/SimArgs.h"
#include "harness/Trace.h"
#include "shell/Skyrendunit.h"
#include "tests/scenario/GoldenTrace.h"
#include "tests/scenario/SimRun.h"

namespace skyrend {
namespace {

namespace fs = std::filesystem;
const fs::path Golden = fs::path(SKYREND_SOURCE_DIR) / "tests" / "golden";

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> Scenarios() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(Golden))
        if (entry.path().extension() == ".args") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

// What NAME.args asks for: the cfg values and the simulator's run arguments
// (anything else is refused).
struct Args : SimRunArgs {
    std::string profile, ships;
};

Args ReadSetup(const std::string& name) {
    std::istringstream args(ReadFile(Golden / (name + ".args")));
    Args s;
    std::string line;
    std::getline(args, line);
    std::istringstream(line) >> s.profile >> s.ships;
    std::getline(args, line);
    std::istringstream words(line);
    for (std::string word, value; words >> word;) {
        EXPECT_TRUE(words >> value) << name << ".args: " << word << " without a value";
        EXPECT_TRUE(ParseSimRunArg(word, value, s)) << name << ".args: " << word << " " << value
                                                    << " is not a run argument a scenario takes";
    }
    return s;
}

// Each step's trace line to the golden, and the pictures of the steps
// NAME.frames lists into its lines.
class GoldenObserver final : public SessionObserver {
public:
    GoldenObserver(test::GoldenTrace& trace, platform::HeadlessPlatform& hp, const std::vector<int64_t>& steps)
        : trace_(trace), hp_(hp) {
        for (int64_t step : steps) frames_[step] = test::FrameLine(step, nullptr, 0, 0);
    }
    void StartedUp(Session& s, const StepRecord& r) override { Stepped(s, r); }
    void Stepped(Session& s, const StepRecord& r) override {
        WriteTraceLine(line_, s.Main(), r, &rows_);
        trace_.Take(line_);
        if (r.step == 0) startLine = line_;
        auto frame = frames_.find(r.step);
        if (frame == frames_.end() || !r.presented) return;
        const auto& image = hp_.LastPresented();
        frame->second = test::FrameLine(r.step, image.pixels.data(), image.width, image.height);
    }
    // The next run starts from an inactive application, as a new process
    // would.
    void Finished(Session&) override { Application().HandleMessage({platform::MessageKind::Deactivate}); }
    std::string startLine;  // the start-up's trace line

    std::string Frames() const {
        std::string out;
        for (const auto& [step, line] : frames_) out += line + "\n";
        return out;
    }

private:
    test::GoldenTrace& trace_;
    platform::HeadlessPlatform& hp_;
    std::map<int64_t, std::string> frames_;
    std::string line_;
    EnemyRowCache rows_;
};

// A scenario's run against `golden` (the golden file's text): the problems
// found, and the run written as NAME.golden and NAME.frames.
struct ScenarioRun {
    std::vector<std::string> problems;
    std::string golden, frames;
    std::string startLine;  // the trace line of step 0
};

// Scenarios run in a fresh game folder with their cfg files.
struct GoldenRun : test::SimRun {
    ScenarioRun RunScenario(const std::string& name, std::optional<std::string> golden);
};

ScenarioRun GoldenRun::RunScenario(const std::string& name, std::optional<std::string> golden) {
    const Args setup = ReadSetup(name);
    std::vector<ScriptEvent> events;
    if (fs::exists(Golden / (name + ".input"))) {
        std::string error;
        EXPECT_TRUE(ParseInputScript(ReadFile(Golden / (name + ".input")), events, error)) << name << ".input: " << error;
    }
    std::vector<int64_t> steps;
    std::istringstream frames(ReadFile(Golden / (name + ".frames")));
    for (std::string line; std::getline(frames, line);) steps.push_back(std::stoll(line));

    FreshGame(setup.profile, setup.ships);
    fs::current_path(game);
    HeadlessGame g(setup.clock);
    if (!setup.modes.empty()) g.hp().SetDisplayModes(setup.modes);
    g.hp().KeepScreen(!steps.empty());  // only pictures look at the screen
    test::GoldenTrace trace(name, golden);
    GoldenObserver observer(trace, g.hp(), steps);
    ScriptedInput input(g, std::move(events));
    Session session;
    session.Observe(observer);
    session.RunSteps(input, setup.frames);
    fs::current_path(start);
    return {trace.Finish(), trace.Written(), observer.Frames(), observer.startLine};
}

bool Updating() {
    const char* update = std::getenv("UPDATE_GOLDEN");
    return update && std::string(update) == "1";
}

struct GoldenScenario : GoldenRun, ::testing::WithParamInterface<std::string> {};
using GoldenTrace = GoldenRun;
using TraceLine = GoldenRun;

TEST_P(GoldenScenario, MatchesItsGoldens) {
    const std::string name = GetParam();
    const fs::path goldenFile = Golden / (name + ".golden"), framesFile = Golden / (name + ".frames");
    const bool pinned = fs::exists(goldenFile);
    const ScenarioRun run = RunScenario(name, pinned && !Updating() ? std::optional(ReadFile(goldenFile)) : std::nullopt);
    for (const std::string& problem : run.problems) ADD_FAILURE() << problem;
    if (Updating()) {
        if (pinned) std::ofstream(goldenFile, std::ios::binary) << run.golden;
        if (fs::exists(framesFile)) std::ofstream(framesFile, std::ios::binary) << run.frames;
        std::printf("%s: written\n", name.c_str());
    } else if (fs::exists(framesFile)) {
        EXPECT_EQ(ReadFile(framesFile), run.frames) << name << ".frames: the pictures differ (- pinned, + now)";
    }
}

INSTANTIATE_TEST_SUITE_P(Golden, GoldenScenario, ::testing::ValuesIn(Scenarios()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

// A golden that differs is named field by field: a value at the step it
// differs, a long list by its entries and hash, a missing step.
TEST_F(GoldenTrace, NamesWhatDiffers) {
    std::string golden = ReadFile(Golden / "modes_missing.golden");
    auto replace = [&golden](const std::string& from, const std::string& to) {
        const size_t at = golden.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        golden.replace(at, from.size(), to);
    };
    replace("\nEnergy=100\n", "\nEnergy=99\n");
    replace("\nbonus=100 ", "\nbonus=99 0");
    golden += "step=6\n";
    const ScenarioRun run = RunScenario("modes_missing", golden);
    ASSERT_EQ(run.problems.size(), 3u);
    EXPECT_EQ(run.problems[0], "modes_missing step 0: Energy is 100, golden 99");
    EXPECT_EQ(run.problems[1].rfind("modes_missing step 0: bonus differs (100 entries, hash ", 0), 0u) << run.problems[1];
    EXPECT_NE(run.problems[1].find(", golden 99 entries, hash 0"), std::string::npos) << run.problems[1];
    EXPECT_EQ(run.problems[2], "modes_missing: the run has 6 steps, the golden 7");
}

// A trace line is taken apart into exactly its values, and what the trace
// does not write is refused.
TEST_F(TraceLine, TakesApartWhatTheTraceWrites) {
    const std::string line = RunScenario("modes_missing", std::nullopt).startLine;
    std::vector<test::TraceValue> values;
    ASSERT_EQ(test::ParseTraceLine(line, 0, values), "");
    std::string rebuilt = "{";
    for (size_t k = 0; k < values.size(); ++k)
        rebuilt += (k ? ", \"" : "\"") + std::string(test::TraceKeys()[k]) + "\": " + std::string(values[k].text);
    EXPECT_EQ(rebuilt + "}", line);
    EXPECT_EQ(values.back().entries, 100u);

    auto changed = [&line](const std::string& from, const std::string& to) {
        std::string out = line;
        const size_t at = out.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? out : out.replace(at, from.size(), to);
    };
    const std::pair<std::string, std::string> wrong[] = {
        {changed("\"ticked\": false", "\"ticked\": 0"), "ticked is not bool: 0"},
        {changed("\"CameraX\": 0", "\"CameraX\": null"), "CameraX is not real: null"},
        {changed("\"Energy\": 100", "\"Energy\": 1.5"), "Energy is not int: 1.5"},
        {changed("\"cues\": []", "\"cues\": [[1]]"), "cues has the row [1]"},
        {changed("\"errors\": [\"", "\"errors\": [3, \""), "errors has the row 3"},
        {changed("\"bonus\": [[0, 0, 0], ", "\"bonus\": ["), "bonus lists 99 entries, not 100"},
        {changed("\"bonus\": [[0, 0, 0]", "\"bonus\": [[0, 0.5, 0]"), "bonus has the row [0, 0.5, 0]"},
        {changed("\"exhaust\": []", "\"exhaust\": {}"), "not JSON in exhaust"},
        {changed("\"MenuPage\"", "\"Page\""), "not the key MenuPage at byte"},
        {line + " ", "more than the trace's keys"},
    };
    for (const auto& [text, problem] : wrong)
        EXPECT_NE(test::ParseTraceLine(text, 0, values).find(problem), std::string::npos) << problem;
    EXPECT_EQ(test::ParseTraceLine(line, 1, values), "step 0 on line 2");
}

}  // namespace
}  // namespace skyrend
