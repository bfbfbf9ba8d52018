// shell/replay/ReplaySession.cpp — recording or playing back the game.

#include "shell/replay/ReplaySession.h"

#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "platform/Files.h"

namespace skyrend {

using namespace platform::replay;

// Chooses between a plain run, a recording and a playback from the command line, and wraps the
// real back-end in a RecordingPlatform or a ReplayPlatform. Open returns -1 to let main carry on,
// or an exit status to stop with. main then runs on Platform(), forwards the end of each tick to
// EndTick, and takes Finish's status when the session ends. A session that Open hands out has
// exactly one of recording_ and playback_ set.
int ReplaySession::Open(int argc, char** argv, platform::Platform& backEnd, std::unique_ptr<ReplaySession>& session) {
    if (argc < 2) return -1;
    const bool record = std::strcmp(argv[1], "--record") == 0;
    const bool replay = std::strcmp(argv[1], "--replay") == 0;
    // For example, "--record" with no file (argc 2) prints the usage and exits with 2.
    if (!(record || replay) || argc != 3) {
        std::fprintf(stderr, "usage: skyrend [--record FILE | --replay FILE]\n");
        return 2;
    }
    auto s = std::make_unique<ReplaySession>();
    try {
        if (record) {
            s->recording_ = std::make_unique<RecordingPlatform>(backEnd, argv[2]);
        } else {
            s->file_ = LoadReplay(argv[2]);
            if (!s->file_.early.empty()) std::fprintf(stderr, "skyrend: %s\n", s->file_.early.c_str());
            // Cut before its first tick ended: there is nothing to show.
            if (s->file_.ticks == 0 && !s->file_.endedNormally) return 0;
            // Without the files it was recorded with, the game would stop at
            // its start with an error box: said here instead.
            if (const std::string missing = platform::FirstMissing(".", RecordedFiles(s->file_)); !missing.empty()) {
                std::fprintf(stderr, "skyrend: %s: the game file %s it was recorded with is not here\n", argv[2],
                             missing.c_str());
                return 2;
            }
            ReplayOptions options;
            options.paced = true;
            s->playback_ = std::make_unique<ReplayPlatform>(backEnd, s->file_, options);
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "skyrend: %s\n", error.what());
        return 2;
    }
    // Only a fully built session is handed over; every earlier return leaves session untouched.
    session = std::move(s);
    return -1;
}

platform::Platform& ReplaySession::Platform() {
    if (recording_) return *recording_;
    return *playback_;
}

void ReplaySession::EndTick(const Cues& cues) {
    if (recording_)
        recording_->EndTick(cues);
    else
        playback_->EndTick(cues);
}

int ReplaySession::Finish() {
    if (recording_) {
        recording_->EndSession();
        return 0;
    }
    const ReplayPlayer& player = playback_->Player();
    // Ticks played against ticks recorded, so a playback that stopped early shows here.
    std::fprintf(stderr, "skyrend: played %llu of %llu ticks\n", static_cast<unsigned long long>(player.Ticks()),
                 static_cast<unsigned long long>(file_.ticks));
    const auto& d = player.FirstDifference();
    // Finish returns 1 only when the player found a difference from the recording.
    if (!d) return 0;
    std::fprintf(stderr, "skyrend: the playback differs from the recording from tick %llu: %s\n",
                 static_cast<unsigned long long>(d->tick), d->what.c_str());
    return 1;
}

}  // namespace skyrend
