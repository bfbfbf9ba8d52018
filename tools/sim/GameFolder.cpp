// tools/sim/GameFolder.cpp — finding the folder a replay is played in.

#include "tools/sim/GameFolder.h"

#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>

namespace skyrend::sim {

namespace {

// The launcher's folder for the player; empty without a home.
std::string PlayerFolder() {
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data && data[0] == '/') return std::string(data) + "/skyrend";   // a relative value is ignored
    const char* home = std::getenv("HOME");
    return home && home[0] ? std::string(home) + "/.local/share/skyrend" : "";
}

// The installed pictures, sounds and default configuration files, found
// from where the program lies, as the launcher finds them.
std::string InstalledData() {
    char path[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return "";
    const std::filesystem::path program(std::string(path, static_cast<size_t>(n)));
    return (program.parent_path() / SKYREND_DATA_FROM_BIN).lexically_normal().string();
}

}  // namespace

std::vector<std::string> GameFolderCandidates() {
    std::vector<std::string> folders{"."};
    for (const std::string& folder : {PlayerFolder(), InstalledData()})
        if (!folder.empty()) folders.push_back(folder);
    return folders;
}

}  // namespace skyrend::sim
