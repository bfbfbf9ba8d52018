// tools/sim/GameFolder.h — where a replay is played: the folder that holds
// the game files it was recorded with.
//
// Named with --dir, that folder. Otherwise the first of: the current
// folder, the player's folder as the launcher makes it ($XDG_DATA_HOME/
// skyrend, else ~/.local/share/skyrend), the installed data; a folder holds
// the game files when every file the recording read can be read there.

#pragma once

#include <string>
#include <vector>

namespace skyrend::sim {

// The folders looked in without --dir, in order; "." first.
std::vector<std::string> GameFolderCandidates();

}  // namespace skyrend::sim
