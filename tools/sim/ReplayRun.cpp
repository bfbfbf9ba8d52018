// tools/sim/ReplayRun.cpp — the replay's folder and verdict.

#include "tools/sim/ReplayRun.h"

#include <unistd.h>

#include <iostream>

#include "platform/Files.h"
#include "tools/sim/GameFolder.h"

namespace skyrend::sim {

using namespace platform::replay;

bool EnterGameFolder(const std::string& dir, const ReplayFile& file) {
    const std::vector<std::string> names = RecordedFiles(file);
    // An explicit --dir is the only folder tried; otherwise the candidates are tried in order.
    const std::vector<std::string> folders = dir.empty() ? GameFolderCandidates() : std::vector{dir};
    for (const std::string& folder : folders) {
        // A folder is chosen only when every file the recording read can be found there.
        if (!platform::FirstMissing(folder, names).empty()) continue;
        // A failed chdir ends the search and falls through to the error messages below.
        if (chdir(folder.c_str()) != 0) break;
        if (dir.empty() && folder != ".") std::cerr << "skyrend-sim: playing in " << folder << "\n";
        return true;
    }
    // If the first folder holds every file, the loop reached it and chdir failed, so the failure
    // is reported as "cannot enter".
    const std::string missing = platform::FirstMissing(folders.front(), names);
    if (missing.empty()) {
        std::cerr << "skyrend-sim: cannot enter " << folders.front() << "\n";
        return false;
    }
    std::string where;
    // Lists the folders tried, joined by ", ".
    for (const std::string& folder : folders) where += (where.empty() ? "" : ", ") + folder;
    std::cerr << "skyrend-sim: " << file.path << ": the game files it was recorded with are not in " << where
              << " (" << missing << " is missing); name their folder with --dir\n";
    return false;
}

// Every output says when the playback could not go on to the recording's
// end; --verify also when any frame or tick differed.
void ReplayVerdict::Ended(Session&) {
    const auto& d = player_.FirstDifference();
    const bool cut = player_.Ticks() != file_.ticks;
    std::string why;
    // A recorded difference is reported when verifying or when playback stopped short; a
    // full-length run without --verify ignores it.
    if (d && (verify_ || cut)) {
        why = "tick " + std::to_string(d->tick) + " differs: " + d->what;
    } else if (cut) {
        // Cut short with no recorded difference, the next tick is named: ending after tick 120 of
        // 300 reports tick 121.
        why = "tick " + std::to_string(player_.Ticks() + 1) + " differs: the playback ended after tick " +
              std::to_string(player_.Ticks()) + " of " + std::to_string(file_.ticks);
    }
    if (why.empty()) {
        if (verify_) std::cout << player_.Ticks() << " ticks, " << player_.Frames() << " frames, all identical\n";
        // Status 0 means the replay passed; 1 below means it failed.
        status_ = 0;
        return;
    }
    // Notes that the game files differ from the recording's, as a likely cause of the failure.
    if (!player_.DifferingFiles().empty()) why += " (the game files differ from the recording's)";
    std::cerr << "skyrend-sim: " << file_.path << ": " << why << "\n";
    status_ = 1;
}

}  // namespace skyrend::sim
