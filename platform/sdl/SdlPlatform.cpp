// platform/sdl/SdlPlatform.cpp — the real back-end.

#include "platform/sdl/SdlPlatform.h"

#include <SDL.h>

#include <cstdio>
#include <ctime>
#include <stdexcept>

#include "platform/sdl/SdlJoysticks.h"
#include "platform/sdl/SdlKeys.h"
#include "platform/sdl/SdlLocale.h"
#include "platform/sdl/SdlScreen.h"
#include "platform/sdl/SdlTestControl.h"
#include "platform/sdl/SdlVideo.h"
#include "platform/sdl/StderrCapture.h"
#include "platform/common/AlSound.h"
#include "platform/common/FrameHash.h"
#include "platform/common/TextRasteriser.h"

namespace skyrend::platform {

// The video subsystem, given back after the window it served is gone.
struct VideoSubsystem {
    bool started = false;
    ~VideoSubsystem() {
        if (started) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

struct SdlPlatform::Impl {
    VideoSubsystem video;
    SdlJoysticks joysticks;
    // Only when a real-window test names its command file.
    std::unique_ptr<SdlTestControl> control = SdlTestControl::FromEnvironment();
    SdlScreen screen;
    TextRasteriser text;
    std::shared_ptr<AlCore> sound;
    uint32_t soundRefusedAt = 0;  // SDL ticks of the last failed open, 0 = none
    bool soundRefusalSaid = false;
    bool active = false;
    // SDL ticks until which focus changes belong to the error box just
    // closed, 0 = none; then the focus the window has decides.
    uint64_t boxSettlesBy = 0;
    uint64_t boxClosedAt = 0;
    bool closed = false;
    bool hashFrames = false;

    void StartVideo() {
        if (video.started) return;
        StartVideoOnDisplay();
        video.started = true;
    }

    std::shared_ptr<AlCore> OpenSound();
    bool Translate(const SDL_Event& event, Message& message);
    bool TranslateKey(const SDL_KeyboardEvent& key, Message& message);
    bool TranslateWindow(const SDL_WindowEvent& window, Message& message);
    bool Activation(bool nowActive, Message& message);
    void AfterErrorBox(bool wasActive);
    bool BoxSettled(Message& message, bool& reported);
};

namespace {

// After the error box has closed, the focus changes it caused are let pass
// for at least this long (SDL holds a window's focus changes back 200 ms
// before it reports them), and for at most the longer time while the main
// window has not got the focus back.
constexpr uint64_t BoxSettleMinMs = 400;
constexpr uint64_t BoxSettleMaxMs = 3000;

int SDLCALL DropFocusChange(void*, SDL_Event* event) {
    const bool focus = event->type == SDL_WINDOWEVENT && (event->window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                                                          event->window.event == SDL_WINDOWEVENT_FOCUS_LOST);
    return focus ? 0 : 1;
}

// A failed open is not tried again for this long: the eight sound devices of
// one new game make one attempt, and a later new game finds a device that
// has come back.
constexpr uint32_t SoundRetryMs = 2000;

// The library's own last complaint, as the reason for a failed open.
std::string LastComplaint(const std::string& said) {
    std::string last;
    size_t start = 0;
    while (start < said.size()) {
        size_t end = said.find('\n', start);
        if (end == std::string::npos) end = said.size();
        std::string line = said.substr(start, end - start);
        if (const size_t tag = line.find("(EE) "); tag != std::string::npos) line = line.substr(tag + 5);
        if (!line.empty()) last = line;
        start = end + 1;
    }
    return last;
}

}  // namespace

// Opens the one output device. The libraries' complaints while probing are
// kept back; the game says in one line, once, that it plays silently.
std::shared_ptr<AlCore> SdlPlatform::Impl::OpenSound() {
    const uint32_t now = static_cast<uint32_t>(SDL_GetTicks64()) | 1;
    if (soundRefusedAt && now - soundRefusedAt < SoundRetryMs) return nullptr;
    std::string error;
    StderrCapture capture;
    std::shared_ptr<AlCore> core = AlCore::OpenPlayback(error);
    const std::string said = capture.Release();
    if (core) {
        soundRefusedAt = 0;
        return core;
    }
    soundRefusedAt = now;
    if (!soundRefusalSaid) {
        soundRefusalSaid = true;
        const std::string why = LastComplaint(said);
        std::fprintf(stderr, "Skyrend: %s%s; the game plays silently\n", error.c_str(),
                     why.empty() ? "" : (" (" + why + ")").c_str());
    }
    return nullptr;
}

// Alt+Enter belongs to the platform: it switches full screen and a window.
bool SdlPlatform::Impl::TranslateKey(const SDL_KeyboardEvent& key, Message& message) {
    const bool enter = key.keysym.scancode == SDL_SCANCODE_RETURN || key.keysym.scancode == SDL_SCANCODE_KP_ENTER;
    if (enter && (key.keysym.mod & KMOD_ALT)) {
        if (!key.repeat) screen.ToggleFullScreen();
        return false;
    }
    const uint16_t code = MessageVirtualKey(key.keysym.scancode, key.keysym.sym);
    if (code == 0) return false;
    message = Message{.kind = MessageKind::KeyDown, .key = code};
    return true;
}

// Focus changes become activation changes, strictly alternating.
bool SdlPlatform::Impl::Activation(bool nowActive, Message& message) {
    if (nowActive == active) return false;
    active = nowActive;
    message = Message{.kind = nowActive ? MessageKind::Activate : MessageKind::Deactivate};
    return true;
}

// The error box is a window of the application: the focus it takes and gives
// back neither deactivates nor activates it. The main window asks for the
// focus back; once that has settled, the focus the window has is compared
// with the active state, so that a switch to another program while the box
// was up still deactivates the application, once.
void SdlPlatform::Impl::AfterErrorBox(bool wasActive) {
    if (!screen.Window()) return;
    if (wasActive) screen.TakeFocus();
    boxClosedAt = SDL_GetTicks64();
    boxSettlesBy = boxClosedAt + BoxSettleMaxMs;
}

// Whether the focus changes after the box are over; when they are, the state
// they leave is reported (at most one message, `reported`).
bool SdlPlatform::Impl::BoxSettled(Message& message, bool& reported) {
    reported = false;
    if (!boxSettlesBy) return true;
    const uint64_t now = SDL_GetTicks64();
    const bool focused = screen.HasFocus();
    const bool back = focused && now >= boxClosedAt + BoxSettleMinMs;
    if (!back && now < boxSettlesBy) return false;
    boxSettlesBy = 0;
    // The window's focus flag is the newest word; changes still queued are older.
    SDL_PumpEvents();
    SDL_FilterEvents(DropFocusChange, nullptr);
    reported = Activation(screen.HasFocus(), message);
    return true;
}

bool SdlPlatform::Impl::TranslateWindow(const SDL_WindowEvent& window, Message& message) {
    switch (window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_FOCUS_LOST:
            if (boxSettlesBy) {
                bool reported = false;
                BoxSettled(message, reported);
                return reported;
            }
            return Activation(window.event == SDL_WINDOWEVENT_FOCUS_GAINED, message);
        case SDL_WINDOWEVENT_CLOSE:
            if (closed) return false;
            closed = true;
            message = Message{.kind = MessageKind::Close};
            return true;
        default: return false;
    }
}

bool SdlPlatform::Impl::Translate(const SDL_Event& event, Message& message) {
    switch (event.type) {
        case SDL_KEYDOWN: return TranslateKey(event.key, message);
        case SDL_MOUSEBUTTONDOWN: {
            // Left, right and middle are 0, 1 and 2; the side buttons (X1, X2)
            // and any further ones follow from 3 in SDL's order.
            const int sdl = event.button.button;
            const int button = sdl == SDL_BUTTON_LEFT    ? 0
                               : sdl == SDL_BUTTON_RIGHT  ? 1
                               : sdl == SDL_BUTTON_MIDDLE ? 2
                                                          : sdl - 1;
            // The renderer has already turned the position into display pixels.
            message = Message{.kind = MessageKind::MouseDown, .x = event.button.x, .y = event.button.y,
                              .button = button};
            return true;
        }
        case SDL_WINDOWEVENT: return TranslateWindow(event.window, message);
        case SDL_QUIT:
            if (closed) return false;
            closed = true;
            message = Message{.kind = MessageKind::Close};
            return true;
        case SDL_RENDER_TARGETS_RESET: screen.MarkLost(false); return false;
        case SDL_RENDER_DEVICE_RESET: screen.MarkLost(true); return false;
        case SDL_JOYDEVICEREMOVED: joysticks.DeviceRemoved(event.jdevice.which); return false;
        default: return false;
    }
}

SdlPlatform::SdlPlatform() : impl_(std::make_unique<Impl>()) {
    UseUtf8CharacterType();
    // A stick the test plugs in before the start is there when the input
    // devices are set up.
    if (impl_->control) impl_->control->Run();
}

SdlPlatform::~SdlPlatform() = default;

void SdlPlatform::CreateMainWindow(const std::string& title) {
    impl_->StartVideo();
    impl_->screen.Create(title);
    // Keys arrive as key-downs only; no text composition is wanted.
    SDL_StopTextInput();
}

void SdlPlatform::ShowMainWindow() { impl_->screen.Show(); }

void SdlPlatform::On(ask::Poll& q) {
    if (impl_->control) impl_->control->Run();
    impl_->BoxSettled(q.message, q.got);
    SDL_Event event;
    while (!q.got && SDL_PollEvent(&event)) q.got = impl_->Translate(event, q.message);
}

// While the focus after an error box settles, the wait ends in time to look.
void SdlPlatform::WaitMessage() {
    if (impl_->boxSettlesBy)
        SDL_WaitEventTimeout(nullptr, static_cast<int>(BoxSettleMinMs / 4));
    else
        SDL_WaitEvent(nullptr);
}

void SdlPlatform::WaitMessageUntil(uint32_t clock) {
    constexpr int32_t PolledStretch = 1;  // milliseconds left to the caller's polling
    const int32_t left = static_cast<int32_t>(clock - static_cast<uint32_t>(SDL_GetTicks64()));
    if (left > PolledStretch) SDL_WaitEventTimeout(nullptr, left - PolledStretch);
}

void SdlPlatform::On(ask::Foreground& q) { q.ok = impl_->screen.HasFocus(); }

void SdlPlatform::On(ask::Cursor& q) { impl_->screen.CursorPos(q.x, q.y); }

void SdlPlatform::On(ask::ClientSize& q) { impl_->screen.ClientSize(q.x, q.y); }

void SdlPlatform::ShowErrorBox(const std::string& title, const std::string& text) {
    // Without a display there is nowhere to show a box (and a helper program
    // SDL would start for one only complains): the text is the one line.
    if (!impl_->video.started) {
        std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
        return;
    }
    const bool wasActive = impl_->active;
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), impl_->screen.Window()) != 0)
        std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
    impl_->AfterErrorBox(wasActive);
}

void SdlPlatform::On(ask::DisplayModes& q) {
    impl_->StartVideo();
    q.modes = impl_->screen.Modes();
}

void SdlPlatform::On(ask::SetDisplayMode& q) { q.ok = impl_->screen.SetMode(q.mode); }

void SdlPlatform::RestoreDisplayMode() { impl_->screen.RestoreMode(); }

// All surfaces live in main memory; "video memory" is as good as any.
void SdlPlatform::On(ask::CanMakeSurface& q) { q.ok = SurfaceSizeUsable(q.width, q.height); }

// A frame the screen could not hash as it copied it (not presented, or not
// covering the screen) is hashed apart.
void SdlPlatform::On(ask::Present& q) {
    bool hashed = false;
    q.ok = impl_->screen.Present(q.source, q.dest, q.waitVBlank, impl_->hashFrames ? &q.hash : nullptr, hashed);
    if (impl_->hashFrames && !hashed) q.hash = HashFrame(q.source);
}

void SdlPlatform::HashPresentedFrames(bool on) { impl_->hashFrames = on; }

void SdlPlatform::On(ask::SurfacesLost& q) {
    SDL_PumpEvents();
    // A reset waiting in the queue counts as well as one already seen.
    if (SDL_HasEvent(SDL_RENDER_DEVICE_RESET)) impl_->screen.MarkLost(true);
    if (SDL_HasEvent(SDL_RENDER_TARGETS_RESET)) impl_->screen.MarkLost(false);
    SDL_FlushEvents(SDL_RENDER_TARGETS_RESET, SDL_RENDER_DEVICE_RESET);
    q.ok = impl_->screen.Lost();
}

void SdlPlatform::On(ask::RestoreSurfaces& q) { q.ok = impl_->screen.Restore(); }

void SdlPlatform::DrawText(const PixelView& target, int x, int y, std::string_view utf8, const TextStyle& style,
                           int& width, int& height) {
    impl_->text.Draw(target, x, y, utf8, style, width, height);
}

void SdlPlatform::On(ask::Clock& q) { q.now = static_cast<uint32_t>(SDL_GetTicks64()); }

void SdlPlatform::On(ask::TimeOfDay& q) {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    q.millisecond = static_cast<uint32_t>((now.tv_sec % 86400) * 1000 + now.tv_nsec / 1000000);
}

void SdlPlatform::SleepMs(int milliseconds) {
    if (milliseconds > 0) SDL_Delay(static_cast<Uint32>(milliseconds));
}

void SdlPlatform::On(ask::Keyboard& q) {
    int count = 0;
    if (impl_->video.started) SDL_PumpEvents();
    const Uint8* state = impl_->video.started ? SDL_GetKeyboardState(&count) : nullptr;
    TranslateKeyboardState(state, count, q.keys.data());
}

void SdlPlatform::On(ask::JoystickCount& q) { q.count = impl_->joysticks.Count(); }

void SdlPlatform::On(ask::JoystickCaps& q) { q.ok = impl_->joysticks.Caps(q.index, q.caps); }

void SdlPlatform::On(ask::JoystickPosition& q) { q.ok = impl_->joysticks.Position(q.index, q.position); }

// Every sound device of the game is a logical device over the one output.
// An output that went away is let go (voices still on it keep it until they
// go) and opened again, under the same backoff as a first open.
void SdlPlatform::On(ask::SoundDevice& q) {
    if (impl_->sound && !impl_->sound->Connected()) {
        impl_->sound.reset();
        impl_->soundRefusalSaid = false;
        std::fprintf(stderr, "Skyrend: the sound output went away; it is looked for again at each new game\n");
    }
    if (!impl_->sound) impl_->sound = impl_->OpenSound();
    if (impl_->sound) q.device = MakeAlSoundDevice(impl_->sound);
}

void SdlPlatform::On(ask::PrimaryBuffer& q) { AnswerAl(q); }
void SdlPlatform::On(ask::Voice& q) { AnswerAl(q); }
void SdlPlatform::On(ask::VoicePlaying& q) { AnswerAl(q); }
void SdlPlatform::On(ask::VoiceDuplicate& q) { AnswerAl(q); }
void SdlPlatform::On(ask::SoundConnected& q) { AnswerAl(q); }

}  // namespace skyrend::platform
