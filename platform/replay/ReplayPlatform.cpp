// platform/replay/ReplayPlatform.cpp — answers from the replay, output to
// the back-end.

#include "platform/replay/ReplayPlatform.h"

#include <algorithm>

namespace skyrend::platform::replay {

ReplayPlatform::ReplayPlatform(Platform& inner, const ReplayFile& file, ReplayOptions options)
    : RelayPlatform(inner), options_(std::move(options)), player_(std::make_shared<ReplayPlayer>(file)) {}

bool ReplayPlatform::CloseRequested() {
    Message m;
    while (!closing_ && inner_.PollMessage(m))
        if (m.kind == MessageKind::Close) closing_ = true;
    return closing_;
}

void ReplayPlatform::Play(ask::Poll& q) {
    q.got = CloseRequested() ? ReplayPlayer::Close(q.message) : player_->Poll(q.message);
}

// Waits (taking the window's messages, so a close request is seen) until
// the real clock has moved on as far as the recorded one. A longer pause in
// the recording (the game waiting in the background, or a spoiled file)
// is shortened to a second, and the playback goes on from there.
void ReplayPlatform::Pace(uint64_t clock) {
    constexpr uint64_t MaxWait = 1000;
    if (!paceStarted_) {
        paceStarted_ = true;
        paceRecorded_ = clock;
        paceReal_ = inner_.TimeGetTime();
        return;
    }
    uint64_t due = clock - paceRecorded_;
    uint32_t real = inner_.TimeGetTime() - paceReal_;
    if (due > real + MaxWait) {
        paceRecorded_ += due - real - MaxWait;
        due = real + MaxWait;
    }
    while (real < due && !CloseRequested()) {
        inner_.SleepMs(static_cast<int>(std::min<uint64_t>(due - real, 5)));
        real = inner_.TimeGetTime() - paceReal_;
    }
}

void ReplayPlatform::Play(ask::Clock& q) {
    q.now = player_->Clock();
    if (player_->ClockStarted()) {
        if (options_.paced) Pace(player_->RecordedClock());
        if (options_.onClock) options_.onClock(player_->RecordedClock());
    }
}

// A frame is shown on the back-end whatever the recording says (the
// back-end's own lost surfaces are brought back, as the game only hears of
// the recorded ones), so that its hash can be compared with the recorded
// one. A back-end that follows the recording is asked only when the
// recorded answer is yes; its answer gives the objects, the recording the
// rest.
template <typename Q>
void ReplayPlatform::Play(Q& q) {
    constexpr ask::Playback playback = ask::PlaybackOf<Q>();
    if constexpr (playback == ask::Playback::Show) {
        q = inner_.Ask(std::move(q));
        if (!q.ok && inner_.SurfacesLost()) inner_.RestoreSurfaces();
    }
    if (const RecordAt* record = player_->Take(Q::kind, Q::name)) {
        if constexpr (playback == ask::Playback::Follow) {
            Q recorded;
            player_->Read(*record, recorded, false);
            if (recorded.ok) q = inner_.Ask(std::move(q));
        }
        player_->Read(*record, q);
    } else {
        q = Q{};
    }
    if constexpr (playback == ask::Playback::Show)
        if (options_.onPresent) options_.onPresent();
}

void ReplayPlatform::Answer(Question& q) {
    std::visit([this](auto& asked) { Play(asked); }, q);
}

}  // namespace skyrend::platform::replay
