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
#include "platform/replay/RecordedFiles.h"
#include "platform/replay/ReplayWriter.h"

namespace skyrend::platform::replay {

class RecordingPlatform final : public Platform {
public:
    // Throws std::runtime_error when the file cannot be written.
    RecordingPlatform(Platform& inner, const std::string& path) : inner_(inner), writer_(path) {
        SetFileOpenObserver([this](const std::string& name) { NoteFile(name); });
        inner_.HashPresentedFrames(true);
    }
    ~RecordingPlatform() override {
        inner_.HashPresentedFrames(false);
        SetFileOpenObserver(nullptr);
    }
    RecordingPlatform(const RecordingPlatform&) = delete;
    RecordingPlatform& operator=(const RecordingPlatform&) = delete;

    void EndTick(const Cues& cues) { writer_.Tick(cues); }
    // The session ended normally: the end record is written.
    void EndSession() { writer_.End(); }
    ReplayWriter& Writer() { return writer_; }

    void CreateMainWindow(const std::string& title) override { inner_.CreateMainWindow(title); }
    void ShowMainWindow() override { inner_.ShowMainWindow(); }
    void WaitMessage() override { inner_.WaitMessage(); }
    void WaitMessageUntil(uint32_t clock) override { inner_.WaitMessageUntil(clock); }
    void ShowErrorBox(const std::string& title, const std::string& text) override { inner_.ShowErrorBox(title, text); }
    void RestoreDisplayMode() override { inner_.RestoreDisplayMode(); }
    // The back-end hashes the frames for as long as the recording lasts.
    void HashPresentedFrames(bool) override {}
    void DrawText(const PixelView& target, int x, int y, std::string_view utf8, const TextStyle& style,
                  int& width, int& height) override {
        inner_.DrawText(target, x, y, utf8, style, width, height);
    }
    void SleepMs(int milliseconds) override { inner_.SleepMs(milliseconds); }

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
        if (!HashFile(MapPath(name), file.size, file.hash)) file.size = file.hash = 0;
        const auto known = files_.find(name);
        if (known != files_.end() && known->second == std::make_pair(file.size, file.hash)) return;
        files_[name] = {file.size, file.hash};
        writer_.Record(file);
    }

    Platform& inner_;
    ReplayWriter writer_;
    std::map<std::string, std::pair<uint64_t, uint64_t>> files_;   // name -> size, hash
};

}  // namespace skyrend::platform::replay
