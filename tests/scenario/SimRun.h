// tests/scenario/SimRun.h — the simulator's runs in-process, on the session
// driver: a fresh copy of the game folder, an input script run for N steps
// (written as a replay when asked), a replay played back in the copy, and
// each step's record and trace line, the line's shape checked.

#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <set>

#include "harness/Session.h"
#include "platform/replay/ReplayPlayer.h"
#include "tests/scenario/TraceLine.h"
#include "tests/support/ScratchFolder.h"

namespace skyrend::test {

namespace fs = std::filesystem;

struct TraceStep {
    StepRecord record;
    std::string line;
    // A counter of the line.
    int64_t Int(std::string_view key) const;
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
    // A new copy of the game folder as `game`, profile 0 and `fleet` ships,
    // or the cfg files' values as given.
    void FreshGame(int fleet) { FreshGame("0", std::to_string(fleet)); }
    void FreshGame(const std::string& profile, const std::string& ships);
    void Write(const std::string& name, const std::string& text) const;
    // The script's text run for `frames` steps as skyrend-sim runs it, in
    // `dir` (empty: the copy), written as a replay to `record` when named;
    // `mix` keeps its sound.
    std::vector<TraceStep> Run(int64_t frames, const std::string& input = "", const fs::path& record = {},
                               const fs::path& dir = {});
    // A replay played in the copy as skyrend-sim --replay plays it.
    Played Play(const platform::replay::ReplayFile& file);

    ScratchFolder scratch{"sim"};
    const fs::path &work = scratch.path, &start = scratch.start, game = work / "g";
    std::vector<int16_t> mix;  // 16-bit stereo at 44100 Hz
};

}  // namespace skyrend::test
