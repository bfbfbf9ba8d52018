// tests/scenario/SimReplayTest.cpp — replays without a window: a scripted
// run recorded by the simulator plays back to the same trace (every tick's
// state, cues, text and errors); a copy cut inside a tick plays its whole
// ticks and says where it ended; other game files are named; a newer
// format is refused; random scripts (messages of every kind at any step,
// the first included, several on one step) record and verify.

#include <fstream>
#include <random>
#include <regex>

#include "platform/replay/ReplayReader.h"
#include "tests/scenario/SimRun.h"
#include "tests/support/ErrorOf.h"

namespace skyrend::test {
namespace {

using platform::replay::LoadReplay;
using SimReplayTest = SimRun;

TEST_F(SimReplayTest, ARecordedRunPlaysBackToTheSameTrace) {
    FreshGame(30);
    const fs::path skr = work / "run.skr";
    auto run = Run(240,
                   "2 click 262 131\n5 hold Up Space\n60 hold Left Up\n90 hold Right Space\n120 hold\n125 key Escape\n"
                   "130 click 262 531\n135 click 662 404\n140 key Escape\n150 deactivate\n160 activate\n170 hold Up Space\n",
                   skr);
    const Played replay = Play(LoadReplay(skr.string()));
    std::erase_if(run, [](const TraceStep& l) { return !l.record.ticked; });
    EXPECT_EQ(replay.ticks, run.size());
    EXPECT_EQ(replay.frames, run.size());
    EXPECT_FALSE(replay.difference) << replay.difference->what;
    ASSERT_EQ(replay.trace.size(), run.size() + 1);
    EXPECT_EQ(replay.trace[0].Int("step"), 0);
    EXPECT_FALSE(replay.trace[0].record.ticked);
    bool cues = false, options = false;
    for (size_t i = 0; i < run.size(); ++i) {
        const TraceStep& played = replay.trace[i + 1];
        EXPECT_EQ(played.Int("step"), static_cast<int64_t>(i + 1));
        const auto rest = [](const TraceStep& l) { return l.line.substr(l.line.find(", \"ticked\"")); };
        EXPECT_EQ(rest(played), rest(run[i])) << "tick " << i + 1;
        cues |= !run[i].record.cues.empty();
        options |= run[i].Int("ResolutionIndex") == 2;
    }
    EXPECT_TRUE(cues && options);

    // Cut inside a tick: its whole ticks play, and where it ended is said.
    std::ifstream in(skr, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    const size_t cut = bytes.size() * 2 / 3;
    std::ofstream(work / "cut.skr", std::ios::binary) << bytes.substr(0, cut);
    const auto file = LoadReplay((work / "cut.skr").string());
    EXPECT_TRUE(std::regex_match(file.early, std::regex(".*cut.skr: the recording ends inside tick [0-9]+ at byte " +
                                                        std::to_string(cut) +
                                                        R"( \(the session did not end normally\); played up to tick [0-9]+)")))
        << file.early;
    const Played cutPlayed = Play(file);
    EXPECT_EQ(cutPlayed.ticks, file.ticks);
    EXPECT_FALSE(cutPlayed.difference) << cutPlayed.difference->what;

    // Other game files: named, and the playback differs.
    Write("aufloesung.cfg", "1\r\n");
    testing::internal::CaptureStderr();
    const Played other = Play(LoadReplay(skr.string()));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("recorded with another aufloesung.cfg than the one here"),
              std::string::npos);
    EXPECT_TRUE(other.difference);
    EXPECT_EQ(other.differingFiles, std::set<std::string>{"aufloesung.cfg"});
}

TEST_F(SimReplayTest, ANewerFormatIsRefusedNamingTheFileAndTheByte) {
    const fs::path newer = work / "newer.skr";
    std::ofstream(newer, std::ios::binary) << std::string("SKYRPLAY\003\000", 10);
    EXPECT_EQ(test::ErrorOf<platform::replay::ReplayError>([&] { LoadReplay(newer.string()); }),
              newer.string() + ": replay format version 3 is newer than this program's (1) at byte 8");
}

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

TEST_F(SimReplayTest, RandomScriptsRecordAndVerify) {
    FreshGame(60);
    const fs::path replay = work / "run.skr";
    for (unsigned seed = 1; seed <= 50; ++seed) {
        std::mt19937 rng(seed);
        const int steps = 12 + static_cast<int>(rng() % 30);
        const std::string text = RandomScript(rng, steps);
        Run(steps, text, replay);
        const auto file = LoadReplay(replay.string());
        const Played played = Play(file);
        EXPECT_FALSE(played.difference) << "seed " << seed << ":\n" << text << played.difference->what;
        EXPECT_EQ(played.ticks, file.ticks) << "seed " << seed << ":\n" << text;
    }
}

}  // namespace
}  // namespace skyrend::test
