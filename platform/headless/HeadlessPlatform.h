// platform/headless/HeadlessPlatform.h — the back-end for tests and the simulator.
//
// Nothing here touches the machine's window system or clock. The clock is
// virtual, messages, held keys, the cursor and joysticks are scripted, the
// screen is an image in memory that keeps the last presented picture, error
// boxes and text output are recorded, and sound is mixed by an OpenAL Soft
// loopback device one requested slice at a time, so every run is exactly
// repeatable. Text is drawn by the same rasteriser as the real back-end.

#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/Questions.h"
#include "platform/common/ScreenImage.h"
#include "platform/common/TextRasteriser.h"

namespace skyrend::platform {

class AlCore;
struct ScriptedSoundWorld;

struct TextRecord {
    int x = 0;
    int y = 0;
    std::string text;
};

// The last picture presented: display-mode size, 0x00RRGGBB, rows packed.
struct PresentedImage {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
};

class HeadlessPlatform final : public Platform {
public:
    static constexpr int AudioRate = 44100;

    HeadlessPlatform();
    ~HeadlessPlatform() override;
    HeadlessPlatform(const HeadlessPlatform&) = delete;
    HeadlessPlatform& operator=(const HeadlessPlatform&) = delete;

    // ------------------------------------------------ scripting
    // The virtual clock in milliseconds. Setting it restarts the sound's
    // timeline there; advancing it mixes the sound that is due (SyncAudio),
    // so voices play on and finish as virtual time passes.
    void SetClock(uint64_t milliseconds);
    void AdvanceClock(uint64_t milliseconds);
    uint64_t Clock() const { return clock_; }

    void Push(const Message& message);
    size_t PendingMessages() const { return messages_.size(); }
    // From now on exactly these virtual keys are down (codes 1..255 count).
    void SetHeldKeys(const std::vector<uint16_t>& keys);
    void SetCursor(int x, int y);
    void SetForeground(bool foreground);

    // The modes the display offers (default: the five profile sizes at 32 bits).
    void SetDisplayModes(const std::vector<DisplayMode>& modes);
    // The client size while no display mode is in force (default 1024 x 768).
    void SetDesktopSize(int width, int height);
    // Whether presenting keeps the picture for LastPresented (on at first).
    // Off, a present is checked and hashed as before but copies nothing: a
    // run that never looks at the screen spares its memory (9 MB at
    // 1920 x 1200) and the copy. Set it before the display is used.
    void KeepScreen(bool on);
    // Whether surfaces can be made in video memory and in system memory.
    void SetSurfaceMemory(bool video, bool system);
    // The surfaces are lost until RestoreSurfaces; `restorable` false makes
    // restoring fail.
    void LoseSurfaces(bool restorable = true);
    // Whether the screen's own surface cannot be made (off at first).
    void FailPrimarySurface(bool fail = true) { primaryFails_ = fail; }

    // Fake joysticks, numbered from 0 in the order added.
    int AddJoystick(const JoystickCaps& caps, const JoystickPosition& position = {});
    void SetJoystickPosition(int index, const JoystickPosition& position);
    void RemoveJoysticks();

    // ------------------------------------------------ what happened
    const std::string& WindowTitle() const { return title_; }
    bool WindowShown() const { return shown_; }
    bool HasDisplayMode() const { return hasMode_; }
    const DisplayMode& CurrentMode() const { return mode_; }
    // Taken from the screen image when asked for, so that presenting costs
    // one copy, as on a real screen.
    const PresentedImage& LastPresented() const;
    uint64_t PresentCount() const { return presentCount_; }
    // Where the last presented picture went on the screen.
    const Rect& LastPresentDest() const { return lastDest_; }
    // How often a display mode was asked for and given back, refused or not.
    int SetModeCalls() const { return setModeCalls_; }
    int RestoreModeCalls() const { return restoreModeCalls_; }
    // How often the game slept.
    int Sleeps() const { return sleeps_; }

    // Error box texts in the order shown, and the title of the last one.
    const std::vector<std::string>& ErrorBoxes() const { return errors_; }
    std::vector<std::string> TakeErrorBoxes();
    const std::string& LastErrorTitle() const { return errorTitle_; }
    // Every DrawText call, in order.
    const std::vector<TextRecord>& Texts() const { return texts_; }
    std::vector<TextRecord> TakeTexts();

    // ------------------------------------------------ sound
    // Mixes exactly `frames` more stereo frames at 44100 Hz (silence while no
    // sound device exists); voices advance, and the samples are appended to
    // the audio buffer while keeping audio is enabled.
    void RenderAudio(size_t frames);
    // Mixes up to the clock, if behind: AudioFramesRendered() becomes
    // AudioFramesAt(clock - the clock's value at the last SetClock).
    void SyncAudio();
    uint64_t AudioFramesRendered() const { return audioFramesSinceStart_; }
    static uint64_t AudioFramesAt(uint64_t milliseconds) { return milliseconds * AudioRate / 1000; }
    // Whether mixed samples are kept in the audio buffer (default false: the
    // voices still play, the samples are dropped).
    void EnableAudio(bool keep) { keepAudio_ = keep; }
    // Interleaved 16-bit samples, left then right.
    const std::vector<int16_t>& Audio() const { return audio_; }
    std::vector<int16_t> TakeAudio();
    // The audio buffer as a 16-bit stereo 44100 Hz RIFF WAVE file.
    bool WriteAudio(const std::string& path) const;
    // Makes sound devices fail as if no loopback device could be opened.
    void DisableSound() { soundDisabled_ = true; }
    // Sound devices come from `world` (platform/headless/ScriptedSound.h),
    // whose voices record their calls and play for a set length of the
    // virtual clock, instead of the loopback mix.
    void UseScriptedSound(ScriptedSoundWorld& world) { scripted_ = &world; }

    // ------------------------------------------------ Platform
    void CreateMainWindow(const std::string& title) override;
    void ShowMainWindow() override;
    // The script is the only source of messages, and the virtual clock does
    // not move while the loop waits: waiting returns at once.
    void WaitMessage() override {}
    void WaitMessageUntil(uint32_t) override {}
    void ShowErrorBox(const std::string& title, const std::string& text) override;
    void RestoreDisplayMode() override;
    void HashPresentedFrames(bool on) override { hashFrames_ = on; }
    void DrawText(const PixelView& target, int x, int y, std::string_view utf8, const TextStyle& style,
                  int& width, int& height) override;
    // Sleeping advances the virtual clock at once.
    void SleepMs(int milliseconds) override;

    void Answer(Question& q) override {
        std::visit([this](auto& asked) { On(asked); }, q);
    }

private:
    void On(ask::Poll& q);
    void On(ask::Clock& q) { q.now = static_cast<uint32_t>(clock_); }
    void On(ask::TimeOfDay& q);
    void On(ask::Foreground& q) { q.ok = foreground_; }
    void On(ask::Cursor& q) { q.x = cursorX_; q.y = cursorY_; }
    void On(ask::ClientSize& q);
    void On(ask::DisplayModes& q) { q.modes = modes_; }
    void On(ask::SetDisplayMode& q);
    void On(ask::CanMakeSurface& q);
    void On(ask::CanMakePrimary& q) { q.ok = !primaryFails_; }
    void On(ask::Present& q);
    void On(ask::SurfacesLost& q) { q.ok = lost_; }
    void On(ask::RestoreSurfaces& q);
    void On(ask::Keyboard& q) { std::copy(std::begin(keys_), std::end(keys_), q.keys.begin()); }
    void On(ask::JoystickCount& q) { q.count = static_cast<int>(joysticks_.size()); }
    void On(ask::JoystickCaps& q);
    void On(ask::JoystickPosition& q);
    void On(ask::SoundDevice& q);
    void On(ask::PrimaryBuffer& q);
    void On(ask::Voice& q);
    void On(ask::VoicePlaying& q);
    void On(ask::VoiceDuplicate& q);
    void On(ask::SoundConnected& q);

    // Brings presented_ up to the screen before the screen changes.
    void KeepPresented() const;
    // A black screen of the mode in force (the desktop without one).
    void ResetScreen();

    struct FakeJoystick {
        JoystickCaps caps;
        JoystickPosition position;
    };

    uint64_t clock_ = 0;
    uint64_t audioStart_ = 0;
    uint64_t audioFramesSinceStart_ = 0;

    std::deque<Message> messages_;
    uint8_t keys_[256] = {};
    int cursorX_ = 0, cursorY_ = 0;
    bool foreground_ = true;

    std::string title_;
    bool shown_ = false;
    std::vector<DisplayMode> modes_;
    int desktopWidth_ = 1024, desktopHeight_ = 768;
    bool hasMode_ = false;
    DisplayMode mode_;
    bool videoSurfaces_ = true, systemSurfaces_ = true;
    bool lost_ = false, restorable_ = true;
    bool primaryFails_ = false;
    Rect lastDest_;
    int setModeCalls_ = 0, restoreModeCalls_ = 0, sleeps_ = 0;
    ScreenImage screen_;  // empty while the screen is not kept
    bool keepScreen_ = true;
    mutable PresentedImage presented_;
    mutable bool presentedBehind_ = false;  // the screen holds a newer picture
    uint64_t presentCount_ = 0;
    bool hashFrames_ = false;

    std::vector<std::string> errors_;
    std::string errorTitle_;
    std::vector<TextRecord> texts_;
    TextRasteriser text_;
    std::vector<FakeJoystick> joysticks_;

    std::shared_ptr<AlCore> sound_;
    bool soundDisabled_ = false;
    ScriptedSoundWorld* scripted_ = nullptr;
    bool keepAudio_ = false;
    std::vector<int16_t> discarded_;
    std::vector<int16_t> audio_;
};

}  // namespace skyrend::platform
