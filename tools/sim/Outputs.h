// tools/sim/Outputs.h — the simulator's outputs as a session's observers:
// the pictures of chosen steps, the world after the start-up, the whole
// run's sound, and a replay's video. (The trace is the harness's own.)

#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "harness/Session.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/replay/ReplayPlayer.h"
#include "tools/sim/VideoWriter.h"

namespace skyrend::sim {

// `--shot STEP:FILE`: the picture a step presented; none when it presented
// nothing.
class ShotWriter final : public SessionObserver {
public:
    ShotWriter(platform::HeadlessPlatform& hp, std::map<int64_t, std::string> shots) : hp_(hp), shots_(std::move(shots)) {}
    void Stepped(Session&, const StepRecord& record) override;

private:
    platform::HeadlessPlatform& hp_;
    std::map<int64_t, std::string> shots_;
};

// `--world FILE`: the stars and bonus objects the first new game made.
class WorldWriter final : public SessionObserver {
public:
    explicit WorldWriter(std::string path) : path_(std::move(path)) {}
    void StartedUp(Session& s, const StepRecord&) override;

private:
    std::string path_;
};

// `--audio FILE.wav`: the whole session's mix.
class AudioWriter final : public SessionObserver {
public:
    AudioWriter(platform::HeadlessPlatform& hp, std::string path) : hp_(hp), path_(std::move(path)) {}
    void Ended(Session&) override { hp_.WriteAudio(path_); }

private:
    platform::HeadlessPlatform& hp_;
    std::string path_;
};

// `--video FILE`: each presented frame at the recorded clock, the sound
// added every 30 ticks and at the end, the progress on standard error.
class VideoOutput final : public SessionObserver {
public:
    // Throws VideoError when no video can be written.
    VideoOutput(platform::HeadlessPlatform& hp, const std::string& path, uint64_t recordedTicks);
    // Tells the player whose ticks the progress counts.
    void Follow(const platform::replay::ReplayPlayer& player) { player_ = &player; }
    // The frame the back-end has just presented, `ms` from the start.
    void Frame(int64_t ms);

    void Stepped(Session&, const StepRecord& record) override;
    // Throws VideoError when the file cannot be finished.
    void Ended(Session&) override;

private:
    void Audio();
    void Progress(bool last);

    platform::HeadlessPlatform& hp_;
    std::unique_ptr<VideoWriter> video_;
    uint64_t recordedTicks_;
    const platform::replay::ReplayPlayer* player_ = nullptr;
    const std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
};

}  // namespace skyrend::sim
