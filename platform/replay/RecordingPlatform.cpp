// platform/replay/RecordingPlatform.cpp — the files the game opens, noted.

#include "platform/replay/RecordingPlatform.h"

#include "platform/Files.h"
#include "platform/replay/RecordedFiles.h"

namespace skyrend::platform::replay {

RecordingPlatform::RecordingPlatform(Platform& inner, const std::string& path) : inner_(inner), writer_(path) {
    SetFileOpenObserver([this](const std::string& name) { NoteFile(name); });
    inner_.HashPresentedFrames(true);
}

RecordingPlatform::~RecordingPlatform() {
    inner_.HashPresentedFrames(false);
    SetFileOpenObserver(nullptr);
}

// Each file the game opens goes in with its size and hash, so that playing
// it back with other files can say which differ.
void RecordingPlatform::NoteFile(const std::string& name) {
    FileSeen file{name};
    if (!HashFile(MapPath(name), file.size, file.hash)) file.size = file.hash = 0;
    // A file read again as it was is noted once.
    const auto known = files_.find(name);
    if (known != files_.end() && known->second == std::make_pair(file.size, file.hash)) return;
    files_[name] = {file.size, file.hash};
    writer_.Record(file);
}

}  // namespace skyrend::platform::replay
