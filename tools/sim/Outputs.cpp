// tools/sim/Outputs.cpp — writing the simulator's pictures, world, sound
// and video.

#include "tools/sim/Outputs.h"

#include <cstdio>
#include <fstream>

#include "harness/Trace.h"
#include "tools/common/PngFile.h"

namespace skyrend::sim {

void ShotWriter::Stepped(Session&, const StepRecord& record) {
    // A step that presented nothing writes no file, even when a shot was requested for it.
    if (!record.presented) return;
    if (auto shot = shots_.find(record.step); shot != shots_.end()) {
        const auto& img = hp_.LastPresented();
        WritePngRgb(shot->second, img.pixels.data(), img.width, img.height, img.width);
    }
}

void WorldWriter::StartedUp(Session& s, const StepRecord&) {
    std::ofstream w(path_);
    // The main state's world is written once, when the session has started up.
    w << WorldJson(s.Main()) << "\n";
}

VideoOutput::VideoOutput(platform::HeadlessPlatform& hp, const std::string& path, uint64_t recordedTicks)
    : hp_(hp), video_(OpenVideoWriter(path, platform::HeadlessPlatform::AudioRate)), recordedTicks_(recordedTicks) {}

void VideoOutput::Frame(int64_t ms) {
    const auto& img = hp_.LastPresented();
    video_->Frame(img.pixels.data(), img.width, img.height, ms);
}

void VideoOutput::Stepped(Session&, const StepRecord& record) {
    // Only steps 0, 30, 60 and so on flush the sound and redraw the progress line.
    if (record.step % 30 != 0) return;
    Audio();
    Progress(false);
}

void VideoOutput::Ended(Session&) {
    // The remaining sound is added before Finish, so the tail of the run is in the file.
    Audio();
    video_->Finish();
    Progress(true);
}

void VideoOutput::Audio() {
    const std::vector<int16_t> samples = hp_.TakeAudio();
    // Half the number of values is passed, so 1600 values go as 800 pairs.
    video_->Audio(samples.data(), samples.size() / 2);
}

// One line on standard error, rewritten as the video grows.
void VideoOutput::Progress(bool last) {
    const uint64_t tick = player_ ? player_->Ticks() : 0;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
    std::fprintf(stderr, "\rvideo: tick %llu of %llu (%d%%), %llu frames, %.1f frames/s%s",
                 static_cast<unsigned long long>(tick), static_cast<unsigned long long>(recordedTicks_),
                 recordedTicks_ ? static_cast<int>(tick * 100 / recordedTicks_) : 100,
                 static_cast<unsigned long long>(video_->Frames()),
                 seconds > 0 ? static_cast<double>(video_->Frames()) / seconds : 0.0, last ? "\n" : "");
}

}  // namespace skyrend::sim
