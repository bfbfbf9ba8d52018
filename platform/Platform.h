// platform/Platform.h — the seam below the media layer.
//
// The media layer reaches the machine only through this interface: the
// window and its messages, the display, text rasterising, the clock, the
// keyboard and joystick, and sound voices. What it asks is data, in
// platform/Questions.h. Two back-ends implement it:
// platform/sdl (SDL2, SDL2_ttf, OpenAL Soft) for the real game, and
// platform/headless (memory surfaces, a virtual clock, scripted messages and
// an OpenAL loopback mix) for tests and the simulator. Files are plain POSIX
// and live in platform/Files.h.

#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace skyrend::platform {

// ---------------------------------------------------------------- messages

enum class MessageKind {
    KeyDown,     // key: a 16-bit virtual-key code
    MouseDown,   // x, y in display (surface) pixels; button 0 left, 1 right, 2 middle, 3.. side and further buttons
    Activate,    // the application has become the active application
    Deactivate,  // the application has lost the active state
    Close,       // the window system closes the main window
};

struct Message {
    MessageKind kind = MessageKind::KeyDown;
    uint16_t key = 0;
    int x = 0;
    int y = 0;
    int button = 0;
};

// ---------------------------------------------------------------- display

struct DisplayMode {
    int width = 0;
    int height = 0;
    int bitCount = 0;
    bool operator==(const DisplayMode&) const = default;
};

// A rectangle as left, top, right, bottom (right and bottom exclusive).
struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool operator==(const Rect&) const = default;
};

// A view of 32-bit pixels, 0x00RRGGBB, rows `pitch` pixels apart.
struct PixelView {
    uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int pitch = 0;
};

// Which way a text is drawn onto a surface.
struct TextStyle {
    uint32_t color = 0;        // 0x00RRGGBB
    int pointSize = 8;         // points at 96 dpi
    bool opaque = false;       // fill the text's box with `background` first
    uint32_t background = 0;   // 0x00RRGGBB
};

// ---------------------------------------------------------------- input

// A joystick's raw state as the multimedia joystick calls report it: each
// axis in min..max, and a button mask.
struct JoystickCaps {
    int xMin = 0, xMax = 65535;
    int yMin = 0, yMax = 65535;
    int zMin = 0, zMax = 65535;
    int buttonCount = 0;
};

struct JoystickPosition {
    int x = 0, y = 0, z = 0;
    uint32_t buttons = 0;
};

// ---------------------------------------------------------------- sound

// The "fmt " chunk of a wave, as far as a voice needs it.
struct WaveFormat {
    uint16_t formatTag = 0;      // 1 = PCM
    uint16_t channels = 0;
    uint32_t samplesPerSec = 0;
    uint32_t avgBytesPerSec = 0;
    uint16_t blockAlign = 0;
    uint16_t bitsPerSample = 0;
};

class Platform;

// One playing voice over shared sample data. What is done to it goes to the
// voice; what is asked of it goes through the platform that handed it out,
// so that a recording sees the answer.
class SoundVoice {
public:
    virtual ~SoundVoice() = default;
    virtual void Play(bool looping) = 0;
    virtual void Stop() = 0;
    virtual void SetPosition(uint32_t byteOffset) = 0;
    virtual void SetFrequency(int hertz) = 0;   // 0 = the wave's own rate
    virtual void SetPan(int pan) = 0;           // -10000 (left) .. 10000 (right)
    virtual void SetVolume(int volume) = 0;     // hundredths of dB, 0 = full, -10000 = silent
    bool IsPlaying();
    // A new voice sharing this voice's sample data; null when it cannot be made.
    std::unique_ptr<SoundVoice> Duplicate();

private:
    friend class Platform;
    friend class SoundDevice;
    Platform& Answerer();
    Platform* platform_ = nullptr;   // the platform that handed it out
};

// Why no voice came: the buffer could not be had at all (a format the mixer
// cannot play, a size it cannot hold, no buffer or voice left), or it was
// made but its sample data could not be put into it.
enum class VoiceFailure { None, NotMade, NotFilled };

struct VoiceError {
    VoiceFailure failure = VoiceFailure::None;
    std::string reason;  // for people; not part of any error text
};

class SoundDevice {
public:
    virtual ~SoundDevice() = default;
    virtual void SetCooperativeLevel(bool exclusive) = 0;
    bool CreatePrimaryBuffer();
    // Null with `error` set when no voice can be had.
    std::unique_ptr<SoundVoice> CreateVoice(const WaveFormat& format, const uint8_t* data, size_t size,
                                            VoiceError& error);
    // False once the output behind the device has gone away (unplugged, its
    // sink failing); its voices then play silently and never come back.
    bool Connected();

private:
    friend class Platform;
    Platform& Answerer();
    Platform* platform_ = nullptr;   // the platform that handed it out
};

// A device or voice that plays nothing: where a recording had one that this
// run's back-end cannot make, its playback goes on with this.
void MakeSilent(std::unique_ptr<SoundDevice>& device);
void MakeSilent(std::unique_ptr<SoundVoice>& voice);

// ---------------------------------------------------------------- platform

struct Question;   // platform/Questions.h

// Two halves: what the game TELLS the platform (the window, waiting, text,
// error boxes, sleeping) are plain calls, never recorded; what it ASKS is a
// Question, answered by one Answer() that each back-end implements with one
// On() per question (platform/Questions.h). The named calls below build the
// question and return its answer.
class Platform {
public:
    virtual ~Platform() = default;

    // ---- told
    virtual void CreateMainWindow(const std::string& title) = 0;
    virtual void ShowMainWindow() = 0;
    virtual void WaitMessage() = 0;                   // blocks until a message is queued
    // Blocks until a message is queued or the clock (as TimeGetTime counts)
    // is a moment short of `clock`, so that polling takes the last stretch.
    // The back-end reads its own clock for this; the game is given nothing.
    virtual void WaitMessageUntil(uint32_t clock) = 0;
    virtual void ShowErrorBox(const std::string& title, const std::string& text) = 0;
    virtual void RestoreDisplayMode() = 0;
    // A recording asks the back-end to hash every frame in the pass in which
    // it is presented (platform/common/FrameHash.h): ask::Present's hash.
    virtual void HashPresentedFrames(bool on) = 0;
    // Text onto a surface; returns the size of the drawn box.
    virtual void DrawText(const PixelView& target, int x, int y, std::string_view utf8,
                          const TextStyle& style, int& width, int& height) = 0;
    virtual void SleepMs(int milliseconds) = 0;

    // ---- asked
    virtual void Answer(Question& question) = 0;
    // Asks one question and returns it answered.
    template <typename Q>
    Q Ask(Q question);

    bool PollMessage(Message& message);   // false when the queue is empty
    bool IsForeground();                  // the main window has the focus
    void GetCursorPos(int& x, int& y);    // display pixels
    void GetClientSize(int& width, int& height);
    // Display. The primary surface is the size of the mode in force.
    std::vector<DisplayMode> GetDisplayModes();
    bool SetDisplayMode(const DisplayMode& mode);
    // Whether a surface of this size can be made (in video memory or not).
    bool CanMakeSurface(int width, int height, bool videoMemory);
    // Whether the screen's own surface can be made.
    bool CanMakePrimarySurface();
    // Copies `source` to the primary surface at `dest` (scaled when the sizes
    // differ, clipped to the screen) and shows it, after the vertical blank
    // when asked to.
    bool Present(const PixelView& source, const Rect& dest, bool waitVBlank);
    bool SurfacesLost();
    bool RestoreSurfaces();
    uint32_t TimeGetTime();          // milliseconds, wraps at 2^32
    uint32_t UtcMillisecondOfDay();  // 0 .. 86399999
    // Keyboard: 256 virtual-key entries, bit 7 set = down.
    void GetKeyboardState(uint8_t keys[256]);
    // Joysticks, numbered from 0.
    int JoystickCount();
    bool GetJoystickCaps(int index, JoystickCaps& caps);
    bool GetJoystickPosition(int index, JoystickPosition& position);
    // Sound: null when no device can be opened. A device asked for after the
    // output went away is made on the output opened anew.
    std::unique_ptr<SoundDevice> CreateSoundDevice();
};

// A platform in front of another (a recording, a playback): what the game
// tells goes through to the one behind; the questions are its own business.
class RelayPlatform : public Platform {
public:
    explicit RelayPlatform(Platform& inner) : inner_(inner) { inner_.HashPresentedFrames(true); }
    ~RelayPlatform() override { inner_.HashPresentedFrames(false); }
    RelayPlatform(const RelayPlatform&) = delete;
    RelayPlatform& operator=(const RelayPlatform&) = delete;

    void CreateMainWindow(const std::string& title) override { inner_.CreateMainWindow(title); }
    void ShowMainWindow() override { inner_.ShowMainWindow(); }
    void WaitMessage() override { inner_.WaitMessage(); }
    void WaitMessageUntil(uint32_t clock) override { inner_.WaitMessageUntil(clock); }
    void ShowErrorBox(const std::string& title, const std::string& text) override { inner_.ShowErrorBox(title, text); }
    void RestoreDisplayMode() override { inner_.RestoreDisplayMode(); }
    // The one behind hashes every frame for as long as this one stands.
    void HashPresentedFrames(bool) override {}
    void DrawText(const PixelView& target, int x, int y, std::string_view utf8, const TextStyle& style,
                  int& width, int& height) override {
        inner_.DrawText(target, x, y, utf8, style, width, height);
    }
    void SleepMs(int milliseconds) override { inner_.SleepMs(milliseconds); }

protected:
    Platform& inner_;
};

// The back-end in use; set once by the program (or a test) before the media
// layer is used.
Platform& Current();
void SetCurrent(Platform* platform);

}  // namespace skyrend::platform


