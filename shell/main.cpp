// shell/main.cpp — the program entry: the application object, the main
// window with all its components, the unused second form, the message loop,
// run by the session driver on the live back-end. The only command-line
// options record or play back a session.

#include <memory>

#include "harness/Session.h"
#include "platform/sdl/SdlPlatform.h"
#include "shell/replay/ReplaySession.h"

namespace {

using namespace skyrend;

// The recorder or player hears the end of every tick, and the session's.
class ReplayOutput final : public SessionObserver {
public:
    explicit ReplayOutput(ReplaySession& replay) : replay_(replay) {}
    void TickEnded(Session&, const platform::replay::Cues& cues) override { replay_.EndTick(cues); }
    void Finished(Session&) override { status = replay_.Finish(); }
    int status = 0;

private:
    ReplaySession& replay_;
};

}  // namespace

int main(int argc, char** argv) {
    platform::SdlPlatform sdl;
    std::unique_ptr<ReplaySession> replay;
    if (int status = ReplaySession::Open(argc, argv, sdl, replay); status >= 0) return status;
    platform::SetCurrent(replay ? &replay->Platform() : &sdl);
    Session session;
    std::unique_ptr<ReplayOutput> output;
    if (replay) session.Observe(*(output = std::make_unique<ReplayOutput>(*replay)));
    const bool completed = session.RunMessageLoop();
    platform::SetCurrent(nullptr);
    return !completed ? 1 : output ? output->status : 0;
}
