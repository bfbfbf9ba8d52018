// tools/sim/main.cpp — skyrend-sim: the real game on the headless back-end,
// step by step from a virtual clock and an input script, with a JSON trace,
// screenshots, the world dump and the mixed sound.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>

#include "harness/HeadlessReplay.h"
#include "harness/ScriptedInput.h"
#include "harness/SimArgs.h"
#include "harness/Trace.h"
#include "tools/sim/Outputs.h"
#include "tools/sim/ReplayRun.h"
#include "tools/sim/SoakReport.h"

namespace skyrend::sim {

namespace {

// The run arguments (--frames, --clock, --modes) and the rest.
struct Options : SimRunArgs {
    std::string dir = ".";
    bool dirGiven = false;   // a replay looks for its game files without it
    std::string input;
    std::string trace;
    std::map<int64_t, std::string> shots;
    std::string world;
    std::string audio;
    std::string record;   // the run written as a replay
    std::string replay;   // a replay run instead of a script
    bool verify = false;
    std::string video;
    int64_t soak = 0;     // steps between memory and step-time lines; 0: none
};

void PrintUsage(std::ostream& out) {
    out << "usage: skyrend-sim [--dir DIR] [--frames N] [--clock MS] [--input FILE]\n"
        << "                   [--trace FILE|-] [--shot STEP:FILE.png]... [--world FILE]\n"
        << "                   [--modes WxHxBITS,...] [--audio FILE.wav] [--record FILE] [--soak STEPS]\n"
        << "       skyrend-sim --replay FILE [--verify] [--video OUT.mp4] [--dir DIR]\n"
        << "                   [--trace FILE|-] [--shot TICK:FILE.png]... [--world FILE] [--audio FILE.wav]\n"
        << "A replay is played in --dir, else in the first folder holding the game files it was\n"
        << "recorded with: the current one, $XDG_DATA_HOME/skyrend (~/.local/share/skyrend),\n"
        << "the installed data.\n";
}

int Usage(const std::string& why) {
    std::cerr << "skyrend-sim: " << why << "\n";
    PrintUsage(std::cerr);
    return 2;
}

bool ParseArgs(int argc, char** argv, Options& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--dir" && value(o.dir)) {
            o.dirGiven = true;
            continue;
        }
        if (a == "--input" && value(o.input)) continue;
        if (a == "--trace" && value(o.trace)) continue;
        if (a == "--world" && value(o.world)) continue;
        if (a == "--audio" && value(o.audio)) continue;
        if (a == "--record" && value(o.record)) continue;
        if (a == "--replay" && value(o.replay)) continue;
        if (a == "--video" && value(o.video)) continue;
        if (a == "--verify") {
            o.verify = true;
            continue;
        }
        if ((a == "--frames" || a == "--clock" || a == "--modes") && value(v) && ParseSimRunArg(a, v, o)) continue;
        uint64_t n = 0;
        if (a == "--soak" && value(v) && ParseU64(v, n) && n >= 1 && n <= (1ull << 40)) {
            o.soak = static_cast<int64_t>(n);
            continue;
        }
        if (a == "--shot" && value(v)) {
            auto colon = v.find(':');
            if (colon != std::string::npos && ParseU64(v.substr(0, colon), n) && colon + 1 < v.size()) {
                o.shots[static_cast<int64_t>(n)] = v.substr(colon + 1);
                continue;
            }
        }
        error = "bad argument '" + a + "'";
        return false;
    }
    if (o.replay.empty() && (o.verify || !o.video.empty())) {
        error = "--verify and --video play a --replay";
        return false;
    }
    if (!o.replay.empty() && (o.frames || o.clock || !o.input.empty() || !o.modes.empty() || !o.record.empty())) {
        error = "a --replay brings its own frames, clock, input and modes";
        return false;
    }
    if (!o.replay.empty() && o.soak) {
        error = "--soak times a scripted run, not a --replay";
        return false;
    }
    return true;
}

bool ReadText(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    text = s.str();
    return true;
}

// The outputs both kinds of run share, added to a session in the order
// they are told: the trace, the pictures, the world, then (after a
// replay's verdict and video) the sound, and the step timing last.
class Outputs {
public:
    Outputs(const Options& o, std::ostream* trace, platform::HeadlessPlatform& hp) {
        if (trace) trace_.emplace(*trace);
        if (!o.shots.empty()) shots_.emplace(hp, o.shots);
        if (!o.world.empty()) world_.emplace(o.world);
        if (!o.audio.empty()) audio_.emplace(hp, o.audio);
        if (o.soak) soak_.emplace(std::cerr, o.soak);
    }
    void AddTo(Session& session, VideoOutput* video) {
        if (trace_) session.Observe(*trace_);
        if (shots_) session.Observe(*shots_);
        if (world_) session.Observe(*world_);
        if (video) session.Observe(*video);
        if (audio_) session.Observe(*audio_);
        if (soak_) session.Observe(*soak_);
    }

private:
    std::optional<TraceWriter> trace_;
    std::optional<ShotWriter> shots_;
    std::optional<WorldWriter> world_;
    std::optional<AudioWriter> audio_;
    std::optional<SoakReport> soak_;
};

// The input script's run, in --dir. The mix always runs, so that voices
// finish as they would with --audio; its samples are kept only when asked
// for. Only screenshots look at the presented picture.
int RunScript(const Options& o, std::vector<ScriptEvent> events, std::ostream* trace) {
    if (chdir(o.dir.c_str()) != 0) return Usage("cannot enter " + o.dir);
    HeadlessGame game(o.clock);
    platform::HeadlessPlatform& hp = game.hp();
    if (!o.modes.empty()) hp.SetDisplayModes(o.modes);
    hp.EnableAudio(!o.audio.empty());
    hp.KeepScreen(!o.shots.empty());
    Session session;
    std::optional<SessionRecorder> recorder;
    if (!o.record.empty()) {
        try {
            recorder.emplace(hp, o.record);
        } catch (const std::exception& error) {
            std::cerr << "skyrend-sim: " << error.what() << "\n";
            return 2;
        }
        platform::SetCurrent(&recorder->Platform());
        session.Observe(*recorder);
    }
    ScriptedInput input(game, std::move(events));
    Outputs outputs(o, trace, hp);
    outputs.AddTo(session, nullptr);
    session.RunSteps(input, o.frames);
    return 0;
}

// A replay's run in --dir or where its files are found.
int RunReplay(const Options& o, std::ostream* trace) {
    platform::replay::ReplayFile file;
    try {
        file = platform::replay::LoadReplay(o.replay);
    } catch (const platform::replay::ReplayError& error) {
        std::cerr << "skyrend-sim: " << error.what() << "\n";
        return 2;
    }
    if (!EnterGameFolder(o.dirGiven ? o.dir : "", file)) return 2;
    if (!file.early.empty()) std::cerr << "skyrend-sim: " << file.early << "\n";
    // Cut before its first tick ended: there is nothing to play.
    if (file.ticks == 0 && !file.endedNormally) {
        if (o.verify) std::cout << "0 ticks, 0 frames, all identical\n";
        return 0;
    }
    try {
        platform::HeadlessPlatform hp;
        hp.EnableAudio(!o.audio.empty() || !o.video.empty());
        hp.KeepScreen(!o.shots.empty() || !o.video.empty());
        std::unique_ptr<VideoOutput> video;
        if (!o.video.empty()) video = std::make_unique<VideoOutput>(hp, o.video, file.ticks);
        HeadlessReplay* playing = nullptr;
        std::function<void()> onPresent;
        if (video) onPresent = [&] { video->Frame(static_cast<int64_t>(hp.Clock() - playing->StartClock())); };
        HeadlessReplay replay(hp, file, onPresent);
        playing = &replay;
        if (video) video->Follow(replay.Player());
        Session session;
        ReplayVerdict verdict(file, replay.Player(), o.verify);
        session.Observe(verdict);
        Outputs outputs(o, trace, hp);
        outputs.AddTo(session, video.get());
        replay.Play(session);
        return verdict.Status();
    } catch (const VideoError& error) {
        std::cerr << "skyrend-sim: " << error.what() << "\n";
        return 2;
    }
}

}  // namespace

int Main(int argc, char** argv) {
    if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
        PrintUsage(std::cout);
        return 0;
    }
    Options o;
    std::string error;
    if (!ParseArgs(argc, argv, o, error)) return Usage(error);
    std::vector<ScriptEvent> events;
    if (o.replay.empty() && !o.input.empty()) {
        std::string text;
        if (!ReadText(o.input, text)) return Usage("cannot read the input script " + o.input);
        if (!ParseInputScript(text, events, error)) return Usage(o.input + ": " + error);
    }
    std::ofstream traceFile;
    std::ostream* trace = nullptr;
    if (o.trace == "-") {
        trace = &std::cout;
    } else if (!o.trace.empty()) {
        traceFile.open(o.trace);
        if (!traceFile) return Usage("cannot write the trace " + o.trace);
        trace = &traceFile;
    }
    // Files are named relative to where the tool was started.
    for (std::string* path : {&o.world, &o.audio, &o.record, &o.replay, &o.video})
        if (!path->empty()) *path = std::filesystem::absolute(*path).string();
    for (auto& [step, path] : o.shots) path = std::filesystem::absolute(path).string();
    if (!o.replay.empty()) return RunReplay(o, trace);
    return RunScript(o, std::move(events), trace);
}

}  // namespace skyrend::sim

int main(int argc, char** argv) { return skyrend::sim::Main(argc, argv); }
