// platform/replay/ReplayPlatform.h — a recorded session played again.
//
// Every answer the game asks for comes from the replay; what the game puts
// out (frames, text on its surfaces, sounds, error boxes) goes to a real
// back-end, the window or the headless one. The back-end's own input never
// reaches the game: only a close request is taken from it, which ends the
// playback. Paced, each clock reading waits until as much real time has
// passed since the first one as had passed in the recording.

#pragma once

#include <functional>
#include <memory>

#include "platform/replay/ReplayPlayer.h"

namespace skyrend::platform::replay {

struct ReplayOptions {
    bool paced = false;
    // Told each recorded clock reading, as an unbounded count of
    // milliseconds (the headless back-end's clock follows it).
    std::function<void(uint64_t clock)> onClock;
    // Told each frame after the back-end has shown it.
    std::function<void()> onPresent;
};

class ReplayPlatform final : public RelayPlatform {
public:
    ReplayPlatform(Platform& inner, const ReplayFile& file, ReplayOptions options = {});

    void EndTick(const Cues& cues) { player_->EndTick(cues); }
    const ReplayPlayer& Player() const { return *player_; }

    // The recording paces the playback; nothing here waits.
    void WaitMessage() override {}
    void WaitMessageUntil(uint32_t) override {}
    void SleepMs(int) override {}

    void Answer(Question& q) override;

private:
    // Every question: its recorded answer, and the back-end told as its
    // Playback says. The message loop's two are unfolded by the player.
    template <typename Q> void Play(Q& q);
    void Play(ask::Poll& q);
    void Play(ask::Clock& q);
    // Takes the back-end's messages; true when one asks to close.
    bool CloseRequested();
    void Pace(uint64_t clock);

    ReplayOptions options_;
    std::shared_ptr<ReplayPlayer> player_;
    bool closing_ = false, paceStarted_ = false;
    uint64_t paceRecorded_ = 0;
    uint32_t paceReal_ = 0;
};

}  // namespace skyrend::platform::replay
