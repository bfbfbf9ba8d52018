// platform/replay/RecordedFiles.h — the game files a replay was recorded
// with, and whether a folder has them: without them a playback cannot
// follow the recording past its start.

#pragma once

#include <string>
#include <vector>

#include "platform/replay/ReplayReader.h"

namespace skyrend::platform::replay {

// The files the recording read (as the game named them), leaving out those
// that were not there when it was made.
std::vector<std::string> RecordedFiles(const ReplayFile& file);

// The first of `names` that cannot be read in `folder`; empty when none.
std::string FirstMissing(const std::string& folder, const std::vector<std::string>& names);

}  // namespace skyrend::platform::replay
