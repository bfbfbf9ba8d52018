// tests/scenario/ReplayScriptsTest.cpp — random input scripts, each run as
// skyrend-sim --record runs it and verified against its replay: messages of
// every kind at any step, the first included, several on one step.

#include <random>

#include "platform/replay/ReplayReader.h"
#include "tests/scenario/SimRun.h"

namespace skyrend::test {
namespace {

using ReplayScriptsTest = SimRun;

// One script of `steps` steps: step 1 always has input, later steps now and
// then, and a step may have several lines.
std::string RandomScript(std::mt19937& rng, int steps) {
    static const char* const keys[] = {"Up", "Down", "Left", "Right", "Space", "Enter", "Escape", "F2", "A", "Num5", "77"};
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    auto key = [&] { return std::string(keys[pick(std::size(keys))]); };
    auto point = [&] { return std::to_string(pick(1024)) + " " + std::to_string(pick(768)); };
    std::string script;
    for (int step = 1; step <= steps; ++step) {
        int lines = step == 1 ? 1 + pick(3) : (pick(3) == 0 ? 1 + pick(3) : 0);
        for (; lines > 0; --lines) {
            std::string line = std::to_string(step);
            switch (pick(6)) {
                case 0: line += " key " + key(); break;
                case 1: line += " hold " + (pick(4) ? key() + " " + key() : std::string()); break;
                case 2: line += " mouse " + point(); break;
                case 3: line += " click " + point(); break;
                case 4: line += " activate"; break;
                default: line += " deactivate"; break;
            }
            script += line + "\n";
        }
    }
    return script;
}

TEST_F(ReplayScriptsTest, RandomScriptsRecordAndVerify) {
    FreshGame(60);
    const fs::path replay = work / "run.skr";
    for (unsigned seed = 1; seed <= 50; ++seed) {
        std::mt19937 rng(seed);
        const int steps = 12 + static_cast<int>(rng() % 30);
        const std::string text = RandomScript(rng, steps);
        Run(steps, text, replay);
        const auto file = platform::replay::LoadReplay(replay.string());
        const Played played = Play(file);
        EXPECT_FALSE(played.difference) << "seed " << seed << ":\n" << text << played.difference->what;
        EXPECT_EQ(played.ticks, file.ticks) << "seed " << seed << ":\n" << text;
    }
}

}  // namespace
}  // namespace skyrend::test
