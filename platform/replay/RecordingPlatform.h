// platform/replay/RecordingPlatform.h — the game's platform, recorded.
//
// Wraps the real back-end: what the game tells it goes through unchanged;
// every question is answered by the back-end and then written as its field
// list says (platform/Questions.h), with a hash of every presented frame
// and the files the game opened. The shell reports the end of each tick
// with its sound cues (EndTick).

#pragma once

#include <map>
#include <string>
#include <utility>

#include "platform/Files.h"
#include "platform/replay/ReplayWriter.h"

namespace skyrend::platform::replay {

class RecordingPlatform final : public RelayPlatform {
public:
    // Throws std::runtime_error when the file cannot be written.
    RecordingPlatform(Platform& inner, const std::string& path) : RelayPlatform(inner), writer_(path) {
        SetFileOpenObserver([this](const std::string& name) { NoteFile(name); });
    }
    ~RecordingPlatform() override { SetFileOpenObserver(nullptr); }

    void EndTick(const Cues& cues) { writer_.Tick(cues); }
    // The session ended normally: the end record is written.
    void EndSession() { writer_.End(); }
    ReplayWriter& Writer() { return writer_; }

    void Answer(Question& q) override {
        inner_.Answer(q);
        std::visit([this](auto& answered) { writer_.Record(answered); }, q);
    }

private:
    // Each file the game opens goes in with its size and hash, so that playing
    // it back with other files can say which differ; one read again as it was
    // is noted once.
    void NoteFile(const std::string& name) {
        FileSeen file{name};
        if (!FingerprintFile(name, file.size, file.hash)) file.size = file.hash = 0;
        const auto known = files_.find(name);
        if (known != files_.end() && known->second == std::make_pair(file.size, file.hash)) return;
        files_[name] = {file.size, file.hash};
        writer_.Record(file);
    }

    ReplayWriter writer_;
    std::map<std::string, std::pair<uint64_t, uint64_t>> files_;   // name -> size, hash
};

}  // namespace skyrend::platform::replay
