// platform/sdl/tests/SdlJoystickTest.cpp — the SDL back-end's joystick calls,
// driven by SDL's virtual joysticks and game controllers (no display or
// device needed).

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <tuple>
#include <utility>

#include "platform/sdl/SdlPlatform.h"

namespace skyrend::platform {
namespace {

// Checks SdlPlatform's joystick count, capabilities and positions against SDL's virtual sticks and
// pads, so no real device or display is needed. The fixture starts SDL's joystick subsystem for
// each test. Attach plugs in a device and opens a handle that the test moves with SDL's virtual
// axis and button setters. TearDown closes those handles and unplugs every virtual device before
// SDL_Quit. Each test builds its own SdlPlatform and compares what it reads with values worked out
// from SDL's ranges.
class SdlJoystick : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(SDL_Init(SDL_INIT_JOYSTICK), 0) << SDL_GetError(); }
    void TearDown() override {
        // Handles are closed before detaching, and devices are detached from the highest index
        // down, so indices not yet visited do not shift while the loop runs.
        for (SDL_Joystick* stick : handles_) SDL_JoystickClose(stick);
        for (int i = SDL_NumJoysticks() - 1; i >= 0; --i)
            if (SDL_JoystickIsVirtual(i)) SDL_JoystickDetachVirtual(i);
        SDL_Quit();
    }

    // Attaches a virtual stick (a game controller when `type` says so, with
    // SDL's own mapping) and returns its device number and a handle to move it.
    int Attach(int axes, int buttons, SDL_Joystick*& handle,
               SDL_JoystickType type = SDL_JOYSTICK_TYPE_FLIGHT_STICK) {
        // Returns the new device index, or a negative value on failure; EXPECT is used rather than
        // ASSERT because ASSERT cannot be used in a function that returns a value.
        const int index = SDL_JoystickAttachVirtual(type, axes, buttons, 0);
        EXPECT_GE(index, 0) << SDL_GetError();
        handle = SDL_JoystickOpen(index);
        EXPECT_NE(handle, nullptr) << SDL_GetError();
        handles_.push_back(handle);
        return index;
    }

    std::vector<SDL_Joystick*> handles_;
};

TEST_F(SdlJoystick, AxesAndButtonsReadLikeTheMultimediaCalls) {
    SdlPlatform platform;
    const int before = platform.JoystickCount();
    SDL_Joystick* handle = nullptr;
    const int index = Attach(3, 6, handle);
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(platform.JoystickCount(), before + 1);

    JoystickCaps caps;
    ASSERT_TRUE(platform.GetJoystickCaps(index, caps));
    // Axes are reported in 0..65535, and the button count is the one the stick was attached with.
    EXPECT_EQ(std::tie(caps.xMin, caps.xMax, caps.yMax, caps.zMax, caps.buttonCount),
              std::tuple(0, 65535, 65535, 65535, 6));

    JoystickPosition pos;
    ASSERT_TRUE(platform.GetJoystickPosition(index, pos));
    // The platform adds 32768 to SDL's value, so an axis at rest (0) reads 32768.
    EXPECT_EQ(std::tie(pos.x, pos.buttons), std::tuple(32768, 0u));

    for (auto [axis, value] : {std::pair(0, -32768), {1, 32767}, {2, -1000}})
        SDL_JoystickSetVirtualAxis(handle, axis, static_cast<Sint16>(value));
    for (int button : {0, 3, 5}) SDL_JoystickSetVirtualButton(handle, button, SDL_PRESSED);
    ASSERT_TRUE(platform.GetJoystickPosition(index, pos));
    // -32768 becomes 0, 32767 becomes 65535 and -1000 becomes 31768; buttons 0, 3 and 5 set bits
    // 0, 3 and 5, giving 0b101001.
    EXPECT_EQ(std::tie(pos.x, pos.y, pos.z, pos.buttons), std::tuple(0, 65535, 31768, 0b101001u));

    SDL_JoystickSetVirtualButton(handle, 0, SDL_RELEASED);
    ASSERT_TRUE(platform.GetJoystickPosition(index, pos));
    EXPECT_EQ(pos.buttons, 0b101000u);
}

TEST_F(SdlJoystick, MissingAxesStayCentredAndButtonsStopAt32) {
    SdlPlatform platform;
    SDL_Joystick* handle = nullptr;
    const int index = Attach(2, 40, handle);
    ASSERT_NE(handle, nullptr);
    JoystickCaps caps;
    ASSERT_TRUE(platform.GetJoystickCaps(index, caps));
    // 40 buttons are reported as 32, the number that fits the bit mask.
    EXPECT_EQ(caps.buttonCount, 32);
    SDL_JoystickSetVirtualAxis(handle, 1, -32768);
    SDL_JoystickSetVirtualButton(handle, 31, SDL_PRESSED);
    SDL_JoystickSetVirtualButton(handle, 35, SDL_PRESSED);
    JoystickPosition pos;
    ASSERT_TRUE(platform.GetJoystickPosition(index, pos));
    // Axis 1 at -32768 reads 0, and the third axis the stick lacks reads its centre, 32768. Button
    // 31 sets the top bit, and button 35 is dropped.
    EXPECT_EQ(std::tie(pos.y, pos.z, pos.buttons), std::tuple(0, 32768, 0x80000000u));
}

TEST_F(SdlJoystick, DetachedOrUnknownSticksAnswerNothing) {
    SdlPlatform platform;
    JoystickPosition pos;
    EXPECT_FALSE(platform.GetJoystickPosition(-1, pos));
    EXPECT_FALSE(platform.GetJoystickPosition(platform.JoystickCount(), pos));
    SDL_Joystick* handle = nullptr;
    const int index = Attach(3, 2, handle);
    ASSERT_TRUE(platform.GetJoystickPosition(index, pos));
    const int count = platform.JoystickCount();
    ASSERT_EQ(SDL_JoystickDetachVirtual(index), 0);
    EXPECT_EQ(platform.JoystickCount(), count - 1);
    // The detached number goes invalid only when it was the last one; otherwise a later device has
    // moved down into it.
    if (index == count - 1) {
        EXPECT_FALSE(platform.GetJoystickPosition(index, pos));
    }
    JoystickCaps caps;
    EXPECT_FALSE(platform.GetJoystickCaps(platform.JoystickCount(), caps));

    // A stick attached at the freed number is opened afresh.
    SDL_Joystick* other = nullptr;
    // The 9 buttons show that the capabilities come from the new device, not from the 2-button
    // stick that held the number before.
    const int again = Attach(3, 9, other);
    ASSERT_TRUE(platform.GetJoystickCaps(again, caps));
    EXPECT_EQ(caps.buttonCount, 9);
}

TEST_F(SdlJoystick, APadPluggedInLaterFillsTheFreePositionAndReadsByPlace) {
    SdlPlatform platform;
    // The platform counts one position more than the devices plugged in, and the last one is free.
    const int free = platform.JoystickCount() - 1;
    JoystickCaps caps;
    JoystickPosition pos;
    ASSERT_TRUE(platform.GetJoystickCaps(free, caps));  // chosen at start-up with nothing plugged in
    EXPECT_EQ(caps.buttonCount, 32);
    // The free position has capabilities but no device to read.
    EXPECT_FALSE(platform.GetJoystickPosition(free, pos));

    SDL_Joystick* pad = nullptr;
    // The pad takes the next SDL device index, which is the free position.
    ASSERT_EQ(Attach(SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, pad, SDL_JOYSTICK_TYPE_GAMECONTROLLER), free);
    ASSERT_TRUE(platform.GetJoystickCaps(free, caps));
    // 23 buttons: SDL's pad buttons plus the two triggers, which come after them.
    EXPECT_EQ(std::tie(caps.xMin, caps.xMax, caps.zMax, caps.buttonCount), std::tuple(0, 65535, 65535, 23));
    ASSERT_TRUE(platform.GetJoystickPosition(free, pos));
    EXPECT_EQ(std::tie(pos.x, pos.z, pos.buttons), std::tuple(32768, 32768, 0u));  // both triggers at rest

    // The left stick; a d-pad direction overrides it on its own axis.
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, -32768);
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, 32767);
    ASSERT_TRUE(platform.GetJoystickPosition(free, pos));
    // Left stick X at -32768 reads 0, and Y at 32767 reads 65535.
    EXPECT_EQ(std::tie(pos.x, pos.y), std::tuple(0, 65535));
    // Right forces x to 65535; up and down cancel, so y keeps the stick's 65535. The buttons are
    // up, down and right, bits 11, 12 and 14 in SDL's order.
    for (SDL_GameControllerButton b : {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, SDL_CONTROLLER_BUTTON_DPAD_UP,
                                       SDL_CONTROLLER_BUTTON_DPAD_DOWN})
        SDL_JoystickSetVirtualButton(pad, b, SDL_PRESSED);
    ASSERT_TRUE(platform.GetJoystickPosition(free, pos));
    // Up and down together leave the stick.
    EXPECT_EQ(std::tie(pos.x, pos.y, pos.buttons), std::tuple(65535, 65535, 1u << 11 | 1u << 12 | 1u << 14));
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_RELEASED);
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, 0);
    ASSERT_TRUE(platform.GetJoystickPosition(free, pos));
    // With down released, up alone forces y to 0 even though the stick is now centred.
    EXPECT_EQ(pos.y, 0);

    // South is button 1 whatever the pad; the others in their fixed order,
    // the triggers last and on Z.
    for (SDL_GameControllerButton b : {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, SDL_CONTROLLER_BUTTON_DPAD_UP})
        SDL_JoystickSetVirtualButton(pad, b, SDL_RELEASED);
    for (SDL_GameControllerButton b : {SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_START,
                                       SDL_CONTROLLER_BUTTON_RIGHTSHOULDER})
        SDL_JoystickSetVirtualButton(pad, b, SDL_PRESSED);
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    ASSERT_TRUE(platform.GetJoystickPosition(free, pos));
    // With the d-pad released, x falls back to the stick's 0. South, start and right shoulder are
    // bits 0, 6 and 10; the right trigger sets bit 22 and pushes z to 65535.
    EXPECT_EQ(std::tie(pos.x, pos.buttons, pos.z), std::tuple(0, 1u | 1u << 6 | 1u << 10 | 1u << 22, 65535));
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767);
    ASSERT_TRUE(platform.GetJoystickPosition(free, pos));
    // Both triggers full cancel on z back to 32768, and they set bits 21 and 22.
    EXPECT_EQ(std::tuple(pos.z, pos.buttons >> 21), std::tuple(32768, 0b11u));
    // Once the pad fills the free position, a new free one follows it.
    EXPECT_EQ(platform.JoystickCount(), free + 2);
}

TEST_F(SdlJoystick, TheGameFoldersControllerDatabaseMapsAStick) {
    // A stick SDL does not know, and a database line that makes it a pad
    // whose south button is the stick's button 2.
    SDL_Joystick* stick = nullptr;
    const int index = Attach(2, 4, stick);
    SDL_JoystickGUID id = SDL_JoystickGetDeviceGUID(index);
    id.data[2] = id.data[3] = 0;  // a database's GUIDs leave out the name's checksum
    char guid[33];
    // 33 characters: 32 hex digits and the terminator.
    SDL_JoystickGetGUIDString(id, guid, sizeof guid);
    const std::filesystem::path home = std::filesystem::current_path();
    const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "pad_db";
    std::filesystem::remove_all(folder);
    // A folder where the file should be makes the database unreadable; the platform must say so in
    // one line on standard error and go on.
    std::filesystem::create_directories(folder / "gamecontrollerdb.txt");  // unreadable as a file
    // The temporary folder is made current to stand as the game folder; home is restored at the
    // end.
    std::filesystem::current_path(folder);
    // Pressed before the platform starts, so each platform reads it on its first query.
    SDL_JoystickSetVirtualButton(stick, 2, SDL_PRESSED);
    JoystickPosition pos;
    {
        ::testing::internal::CaptureStderr();
        SdlPlatform platform;
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_NE(said.find("gamecontrollerdb.txt"), std::string::npos) << said;
        ASSERT_TRUE(platform.GetJoystickPosition(index, pos));
        EXPECT_EQ(pos.buttons, 0b100u);  // still raw
    }
    std::filesystem::remove(folder / "gamecontrollerdb.txt");
    // The line maps the stick's button 2 to the pad's a (south), which the platform reports as bit
    // 0.
    std::ofstream(folder / "gamecontrollerdb.txt")
        << "# pads\n" << guid << ",Test Stick,a:b2,b:b0,leftx:a0,lefty:a1,platform:Linux,\n";
    {
        SdlPlatform platform;
        ASSERT_TRUE(platform.GetJoystickPosition(index, pos));
        EXPECT_EQ(pos.buttons, 1u);
    }
    std::filesystem::current_path(home);
}

}  // namespace
}  // namespace skyrend::platform
