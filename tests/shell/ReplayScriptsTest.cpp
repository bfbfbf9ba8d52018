// tests/shell/ReplayScriptsTest.cpp — random input scripts, each recorded by
// skyrend-sim and verified against its replay: messages of every kind at
// any step, the first included, several on one step.

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace skyrend {
namespace {

namespace fs = std::filesystem;

// Runs a shell command; its exit status, with standard output and error in `out`.
int RunCommand(const std::string& command, std::string& out) {
    out.clear();
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return -1;
    std::array<char, 512> buffer{};
    while (fgets(buffer.data(), buffer.size(), pipe)) out += buffer.data();
    const int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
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

TEST(ReplayScriptsTest, RandomScriptsRecordAndVerify) {
    const fs::path work = fs::temp_directory_path() / ("skyrend-replay-scripts-" + std::to_string(getpid()));
    fs::create_directories(work);
    const std::string sim = std::string(SKYREND_GAME_DIR) + "/skyrend-sim --dir " + SKYREND_GAME_DIR;
    const std::string script = (work / "input.txt").string(), replay = (work / "run.skr").string();
    for (unsigned seed = 1; seed <= 50; ++seed) {
        std::mt19937 rng(seed);
        const int steps = 12 + static_cast<int>(rng() % 30);
        const std::string text = RandomScript(rng, steps);
        std::ofstream(script) << text;
        std::string out;
        ASSERT_EQ(RunCommand(sim + " --frames " + std::to_string(steps) + " --input " + script + " --record " + replay, out), 0)
            << out;
        EXPECT_EQ(RunCommand(sim + " --replay " + replay + " --verify", out), 0) << "seed " << seed << ":\n" << text << out;
        EXPECT_NE(out.find("frames, all identical"), std::string::npos) << out;
    }
    fs::remove_all(work);
}

}  // namespace
}  // namespace skyrend
