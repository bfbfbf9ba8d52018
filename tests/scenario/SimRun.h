// tests/scenario/SimRun.h — the simulator's runs in-process, on the session
// driver: a fresh copy of the game folder, an input script run for N steps
// (recorded as a replay when asked), a replay played back in the copy, and
// the trace lines each wrote.

#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/replay/ReplayPlayer.h"

namespace skyrend::test {

namespace fs = std::filesystem;

// One trace line.
struct TraceStep {
    std::string line;
    // The value of `key` as the JSON text the line holds.
    std::string Raw(std::string_view key) const;
    int64_t Int(std::string_view key) const { return std::stoll(Raw(key)); }
};

// What a replay's playback came to.
struct Played {
    std::vector<TraceStep> trace;
    uint64_t ticks = 0, frames = 0;
    std::optional<platform::replay::Difference> difference;
    std::set<std::string> differingFiles;
};

class SimRun : public ::testing::Test {
protected:
    SimRun();
    ~SimRun() override;

    // A new copy of the game folder as `game`, profile 0 and `fleet` ships.
    void FreshGame(int fleet);
    // Writes `text` to a file of the copy.
    void Write(const std::string& name, const std::string& text) const;
    // Runs the script's text for `frames` steps as skyrend-sim does, in
    // `dir` (empty: the copy), written as a replay to `record` when named;
    // `mix` keeps the run's sound.
    std::vector<TraceStep> Run(int64_t frames, const std::string& input = "", const fs::path& record = {},
                               const fs::path& dir = {});
    // Plays a replay in the copy as skyrend-sim --replay does.
    Played Play(const platform::replay::ReplayFile& file);

    fs::path work, game;
    std::vector<int16_t> mix;  // the last run's sound, 16-bit stereo at 44100 Hz

private:
    fs::path start_;
};

}  // namespace skyrend::test
