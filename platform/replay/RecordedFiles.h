// platform/replay/RecordedFiles.h — the game files a replay was recorded
// with, each with its fingerprint, and whether a folder has them: without
// them a playback cannot follow the recording past its start.

#pragma once

#include <string>
#include <vector>

#include "platform/replay/ReplayReader.h"

namespace skyrend::platform::replay {

// The file's size and XXH3 hash; false when it cannot be read or is not a
// regular file.
bool HashFile(const std::string& path, uint64_t& size, uint64_t& hash);

// The files the recording read (as the game named them), leaving out those
// that were not there when it was made.
std::vector<std::string> RecordedFiles(const ReplayFile& file);

// The first of `names` that cannot be read in `folder`; empty when none.
std::string FirstMissing(const std::string& folder, const std::vector<std::string>& names);

}  // namespace skyrend::platform::replay
