// tests/support/ScratchFolder.h — a fresh folder of a test's own in the
// temporary folder, made the working folder while it lives when asked, and
// removed with all it holds (the old working folder back) when it goes.

#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

namespace skyrend::test {

struct ScratchFolder {
    explicit ScratchFolder(const std::string& tag, bool enter = false)
        : path(std::filesystem::temp_directory_path() / ("skyrend-" + tag + "-" + std::to_string(getpid()))) {
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
        if (enter) std::filesystem::current_path(path);
    }
    ~ScratchFolder() {
        std::filesystem::current_path(start);
        std::filesystem::remove_all(path);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path start = std::filesystem::current_path();
    const std::filesystem::path path;
};

}  // namespace skyrend::test
