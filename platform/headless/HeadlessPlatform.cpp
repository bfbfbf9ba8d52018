// platform/headless/HeadlessPlatform.cpp — the scripted, deterministic back-end.

#include "platform/headless/HeadlessPlatform.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/headless/ScriptedSound.h"
#include "platform/headless/WaveFile.h"
#include "platform/common/AlCore.h"
#include "platform/common/AlSound.h"
#include "platform/common/FrameHash.h"

namespace skyrend::platform {

namespace {

// The modes a display mode switch can pick from until SetDisplayModes replaces the list; a
// requested mode that is not in it is refused.
const std::vector<DisplayMode> ProfileModes = {
    {1024, 768, 32}, {1280, 800, 32}, {1440, 900, 32}, {1680, 1050, 32}, {1920, 1200, 32}};

// The time of day is the scripted clock modulo this, so a clock of 90000000 answers 3600000, one
// hour past midnight.
constexpr uint64_t MillisecondsPerDay = 86400000;

// The scripted sound's answers while it is in use, else the mix's.
template <typename Q>
void AnswerSound(ScriptedSoundWorld* scripted, Q& q) {
    // The AL answers say no for a device or voice that the AL side did not make, so the two kinds
    // cannot be mixed within one answer.
    if (scripted)
        scripted->Answer(q);
    else
        AnswerAl(q);
}

}  // namespace

// Sizes the screen image from the desktop size, because no display mode is set yet.
HeadlessPlatform::HeadlessPlatform() : modes_(ProfileModes) { ResetScreen(); }

HeadlessPlatform::~HeadlessPlatform() = default;

// ---------------------------------------------------------------- scripting

void HeadlessPlatform::SetClock(uint64_t milliseconds) {
    clock_ = milliseconds;
    // Sets the audio baseline to the new time, so SyncAudio renders only what comes after this
    // point and not the whole jump.
    audioStart_ = milliseconds;
    audioFramesSinceStart_ = 0;
}

void HeadlessPlatform::AdvanceClock(uint64_t milliseconds) {
    // The clock moves first, so SyncAudio renders every frame that is due up to the new time.
    clock_ += milliseconds;
    if (scripted_) scripted_->Advance(milliseconds);
    SyncAudio();
}

void HeadlessPlatform::Push(const Message& message) { messages_.push_back(message); }

void HeadlessPlatform::SetHeldKeys(const std::vector<uint16_t>& keys) {
    // Clearing first makes every unlisted key up; key 0 and keys above 255 are dropped, and 0x80
    // is the down bit the keyboard question expects.
    std::memset(keys_, 0, sizeof keys_);
    for (uint16_t key : keys)
        if (key >= 1 && key <= 255) keys_[key] = 0x80;
}

void HeadlessPlatform::SetCursor(int x, int y) {
    cursorX_ = x;
    cursorY_ = y;
}

void HeadlessPlatform::SetForeground(bool foreground) { foreground_ = foreground; }

void HeadlessPlatform::SetDisplayModes(const std::vector<DisplayMode>& modes) { modes_ = modes; }

void HeadlessPlatform::SetDesktopSize(int width, int height) {
    desktopWidth_ = std::max(width, 1);
    desktopHeight_ = std::max(height, 1);
    // While a mode is set, the screen is sized by the mode, so a desktop change only matters after
    // RestoreDisplayMode.
    if (hasMode_) return;
    // Saves the last presented frame before ResetScreen replaces the image it lives in.
    KeepPresented();
    ResetScreen();
}

void HeadlessPlatform::KeepScreen(bool on) {
    keepScreen_ = on;
    ResetScreen();
}

void HeadlessPlatform::SetSurfaceMemory(bool video, bool system) {
    videoSurfaces_ = video;
    systemSurfaces_ = system;
}

// Every Present fails from here on until a RestoreSurfaces succeeds, and that can happen only when
// restorable is true.
void HeadlessPlatform::LoseSurfaces(bool restorable) {
    lost_ = true;
    restorable_ = restorable;
}

int HeadlessPlatform::AddJoystick(const JoystickCaps& caps, const JoystickPosition& position) {
    joysticks_.push_back({caps, position});
    // The returned index is what the joystick questions ask with; RemoveJoysticks makes every
    // index given out so far answer no.
    return static_cast<int>(joysticks_.size()) - 1;
}

void HeadlessPlatform::SetJoystickPosition(int index, const JoystickPosition& position) {
    // An index out of range is ignored.
    if (index >= 0 && index < static_cast<int>(joysticks_.size())) joysticks_[index].position = position;
}

void HeadlessPlatform::RemoveJoysticks() { joysticks_.clear(); }

// Each Take hands over what was collected and leaves the list empty, so the next call returns only
// what came after.
std::vector<std::string> HeadlessPlatform::TakeErrorBoxes() { return std::exchange(errors_, {}); }

std::vector<TextRecord> HeadlessPlatform::TakeTexts() { return std::exchange(texts_, {}); }

// ---------------------------------------------------------------- sound

void HeadlessPlatform::RenderAudio(size_t frames) {
    // With keepAudio_ off, the mix still runs but its samples go to a scratch vector that is
    // cleared at once.
    std::vector<int16_t>& out = keepAudio_ ? audio_ : discarded_;
    if (sound_)
        sound_->Render(frames, out);
    else
        out.insert(out.end(), frames * 2, 0);
    discarded_.clear();
    // Counted in either case, so SyncAudio never renders the same span twice.
    audioFramesSinceStart_ += frames;
}

void HeadlessPlatform::SyncAudio() {
    const uint64_t due = AudioFramesAt(clock_ - audioStart_);
    // Renders only the gap between the frames due and those already rendered; a second call with
    // no clock change renders nothing.
    if (due > audioFramesSinceStart_) RenderAudio(static_cast<size_t>(due - audioFramesSinceStart_));
}

std::vector<int16_t> HeadlessPlatform::TakeAudio() { return std::exchange(audio_, {}); }

bool HeadlessPlatform::WriteAudio(const std::string& path) const {
    return WriteWaveFile(path, audio_, 2, AudioRate);
}

// One loopback mix for all of this platform's sound devices, opened with the first.
void HeadlessPlatform::On(ask::SoundDevice& q) {
    // A device left null means no device can be opened.
    if (soundDisabled_) return;
    if (scripted_) {
        q.device = scripted_->MakeDevice();
        return;
    }
    // The loopback mix is opened once and shared by later devices; if opening fails, no device is
    // made and the next question tries again.
    if (!sound_) {
        std::string error;
        sound_ = AlCore::OpenLoopback(AudioRate, error);
        if (!sound_) return;
    }
    q.device = MakeAlSoundDevice(sound_);
}


void HeadlessPlatform::On(ask::PrimaryBuffer& q) { AnswerSound(scripted_, q); }
void HeadlessPlatform::On(ask::Voice& q) { AnswerSound(scripted_, q); }
void HeadlessPlatform::On(ask::VoicePlaying& q) { AnswerSound(scripted_, q); }
void HeadlessPlatform::On(ask::VoiceDuplicate& q) { AnswerSound(scripted_, q); }
void HeadlessPlatform::On(ask::SoundConnected& q) { AnswerSound(scripted_, q); }

// ---------------------------------------------------------------- window and messages

void HeadlessPlatform::CreateMainWindow(const std::string& title) { title_ = title; }

void HeadlessPlatform::ShowMainWindow() { shown_ = true; }

void HeadlessPlatform::On(ask::Poll& q) {
    // Messages come out in the order they were pushed.
    q.got = !messages_.empty();
    if (!q.got) return;
    q.message = messages_.front();
    messages_.pop_front();
}

void HeadlessPlatform::On(ask::ClientSize& q) {
    q.x = hasMode_ ? mode_.width : desktopWidth_;
    q.y = hasMode_ ? mode_.height : desktopHeight_;
}

void HeadlessPlatform::ShowErrorBox(const std::string& title, const std::string& text) {
    errors_.push_back(text);
    errorTitle_ = title;
}

// ---------------------------------------------------------------- display

void HeadlessPlatform::On(ask::SetDisplayMode& q) {
    // Counted even when the switch is refused.
    ++setModeCalls_;
    const DisplayMode& mode = q.mode;
    if (std::find(modes_.begin(), modes_.end(), mode) == modes_.end()) return;
    // The mode must be listed and have a positive size before it takes effect.
    if (mode.width <= 0 || mode.height <= 0) return;
    hasMode_ = true;
    mode_ = mode;
    KeepPresented();
    ResetScreen();
    q.ok = true;
}

void HeadlessPlatform::RestoreDisplayMode() {
    ++restoreModeCalls_;
    if (!hasMode_) return;
    hasMode_ = false;
    KeepPresented();
    ResetScreen();
}

void HeadlessPlatform::On(ask::CanMakeSurface& q) {
    q.ok = SurfaceSizeUsable(q.width, q.height) && (q.videoMemory ? videoSurfaces_ : systemSurfaces_);
}

// A frame that is not copied (surfaces lost, a source the screen refuses)
// is hashed apart.
void HeadlessPlatform::On(ask::Present& q) {
    // The hash is filled only while frames are hashed, and the copy is skipped while the surfaces
    // are lost.
    q.ok = !lost_ && screen_.CopyFrom(q.source, q.dest, hashFrames_ ? &q.hash : nullptr);
    // A frame that was not copied is hashed from its source alone.
    if (hashFrames_ && !q.ok) q.hash = HashFrame(q.source);
    if (!q.ok) return;
    // Marks presented_ as stale; KeepPresented copies the screen only when it is asked for.
    presentedBehind_ = true;
    ++presentCount_;
    lastDest_ = q.dest;
}

// Presenting onto an empty screen image still checks the source and takes
// its hash, and copies nothing.
void HeadlessPlatform::ResetScreen() {
    const int width = hasMode_ ? mode_.width : desktopWidth_;
    const int height = hasMode_ ? mode_.height : desktopHeight_;
    if (keepScreen_)
        screen_.Reset(width, height);
    else
        screen_ = ScreenImage();
}

void HeadlessPlatform::KeepPresented() const {
    // Copies at most once per new frame, so repeated LastPresented calls do not copy the pixels
    // again.
    if (!presentedBehind_) return;
    presentedBehind_ = false;
    presented_.width = screen_.Width();
    presented_.height = screen_.Height();
    presented_.pixels = screen_.Pixels();
}

const PresentedImage& HeadlessPlatform::LastPresented() const {
    KeepPresented();
    return presented_;
}

void HeadlessPlatform::On(ask::RestoreSurfaces& q) {
    // The answer is yes when nothing is lost, or when the loss can be restored, and only a yes
    // clears the lost state.
    q.ok = !lost_ || restorable_;
    if (q.ok) lost_ = false;
}

void HeadlessPlatform::DrawText(const PixelView& target, int x, int y, std::string_view utf8,
                                const TextStyle& style, int& width, int& height) {
    // Records the text and its position before drawing, for TakeTexts.
    texts_.push_back({x, y, std::string(utf8)});
    text_.Draw(target, x, y, utf8, style, width, height);
}

// ---------------------------------------------------------------- clock and input

void HeadlessPlatform::On(ask::TimeOfDay& q) { q.millisecond = static_cast<uint32_t>(clock_ % MillisecondsPerDay); }

void HeadlessPlatform::SleepMs(int milliseconds) {
    // Every call is counted, but only a positive sleep moves the clock, and with it the audio.
    ++sleeps_;
    if (milliseconds <= 0) return;
    AdvanceClock(static_cast<uint64_t>(milliseconds));
}

void HeadlessPlatform::On(ask::JoystickCaps& q) {
    // An index outside the added joysticks answers no and leaves the caps untouched.
    q.ok = q.index >= 0 && q.index < static_cast<int>(joysticks_.size());
    if (q.ok) q.caps = joysticks_[q.index].caps;
}

void HeadlessPlatform::On(ask::JoystickPosition& q) {
    q.ok = q.index >= 0 && q.index < static_cast<int>(joysticks_.size());
    if (q.ok) q.position = joysticks_[q.index].position;
}

}  // namespace skyrend::platform
