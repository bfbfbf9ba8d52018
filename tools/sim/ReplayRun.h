// tools/sim/ReplayRun.h — what skyrend-sim --replay adds to a replay played
// on the headless back-end: the folder it is played in, and the verdict.

#pragma once

#include <string>

#include "harness/Session.h"
#include "platform/replay/ReplayPlayer.h"

namespace skyrend::sim {

// Enters the folder the replay is played in: `dir`, or when empty the first
// that holds every file the recording read (said on standard error when it
// is not the current one). False after a message when there is none.
bool EnterGameFolder(const std::string& dir, const platform::replay::ReplayFile& file);

// The exit status once the session is over: 0 when it completed (with
// `verify`, after "N ticks, N frames, all identical": every frame and tick
// identical); 1, after a message, when the playback stopped before the
// recording's end or `verify` found a difference. Added first, so that the
// verdict comes before a video that cannot be finished.
class ReplayVerdict final : public SessionObserver {
public:
    ReplayVerdict(const platform::replay::ReplayFile& file, const platform::replay::ReplayPlayer& player, bool verify)
        : file_(file), player_(player), verify_(verify) {}
    void Ended(Session&) override;
    int Status() const { return status_; }

private:
    const platform::replay::ReplayFile& file_;
    const platform::replay::ReplayPlayer& player_;
    bool verify_;
    int status_ = 0;
};

}  // namespace skyrend::sim
