// platform/sdl/SdlPlatform.h — the real back-end: SDL2, SDL2_ttf and OpenAL Soft.
//
// Subsystems are started when first needed: the joystick calls work without
// a display, the window needs the video subsystem, and sound opens the one
// OpenAL output device of the process on the first sound device asked for.

#pragma once

#include <memory>

#include "platform/Questions.h"

namespace skyrend::platform {

class SdlPlatform final : public Platform {
public:
    SdlPlatform();
    ~SdlPlatform() override;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    // Throws std::runtime_error when SDL cannot make the window.
    void CreateMainWindow(const std::string& title) override;
    void ShowMainWindow() override;
    void WaitMessage() override;
    void WaitMessageUntil(uint32_t clock) override;
    void ShowErrorBox(const std::string& title, const std::string& text) override;
    void RestoreDisplayMode() override;
    void HashPresentedFrames(bool on) override;
    void DrawText(const PixelView& target, int x, int y, std::string_view utf8, const TextStyle& style,
                  int& width, int& height) override;
    void SleepMs(int milliseconds) override;

    void Answer(Question& q) override {
        std::visit([this](auto& asked) { On(asked); }, q);
    }

private:
    void On(ask::Poll& q);
    void On(ask::Clock& q);
    void On(ask::TimeOfDay& q);
    void On(ask::Foreground& q);
    void On(ask::Cursor& q);
    void On(ask::ClientSize& q);
    void On(ask::DisplayModes& q);
    void On(ask::SetDisplayMode& q);
    void On(ask::CanMakeSurface& q);
    void On(ask::CanMakePrimary& q) { q.ok = true; }
    void On(ask::Present& q);
    void On(ask::SurfacesLost& q);
    void On(ask::RestoreSurfaces& q);
    void On(ask::Keyboard& q);
    void On(ask::JoystickCount& q);
    void On(ask::JoystickCaps& q);
    void On(ask::JoystickPosition& q);
    void On(ask::SoundDevice& q);
    void On(ask::PrimaryBuffer& q);
    void On(ask::Voice& q);
    void On(ask::VoicePlaying& q);
    void On(ask::VoiceDuplicate& q);
    void On(ask::SoundConnected& q);

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace skyrend::platform
