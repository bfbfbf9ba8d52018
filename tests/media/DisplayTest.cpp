// Tests of the display control: option rules, mode selection, the order of
// events and broadcasts, presenting, and the failure texts.

#include <gtest/gtest.h>

#include "media/DXDraws.h"
#include "media/Errors.h"
#include "platform/headless/HeadlessPlatform.h"
#include "tests/support/ScopedCurrent.h"

namespace skyrend {
namespace {

class DisplayTest : public ::testing::Test {
protected:
    platform::HeadlessPlatform headless;
    test::ScopedCurrent current{headless};
    TForm form{nullptr};
    std::vector<std::string> log;

    // Builds the display under test with a 1024 x 768, 32-bit request, the bit count and ratio
    // held but the size free, so the mode search may move to a larger mode. Each of the six events
    // is bound through a pointer to member, so one loop can fit every handler that logs its own
    // name.
    std::unique_ptr<TDXDraw> MakeDraw() {
        auto d = std::make_unique<TDXDraw>(&form);
        d->SetOptions(0x3E8D);
        d->Display.SetWidth(1024);
        d->Display.SetHeight(768);
        d->Display.SetBitCount(32);
        d->Display.FixedBitCount = true;
        d->Display.FixedRatio = true;
        d->Display.FixedSize = false;
        using D = TDXDraw;
        for (auto [event, name] : {std::pair{&D::OnInitializing, "OnInitializing"}, {&D::OnInitialize, "OnInitialize"},
                                   {&D::OnInitializeSurface, "OnInitializeSurface"}, {&D::OnFinalize, "OnFinalize"},
                                   {&D::OnFinalizeSurface, "OnFinalizeSurface"}, {&D::OnRestoreSurface, "OnRestoreSurface"}})
            (*d).*event = [this, name](TComponent*) { log.push_back(name); };
        return d;
    }
    // Runs Initialize and returns the exception text, or an empty string when the start succeeds,
    // so failure texts can be compared as plain strings.
    std::string Error(TDXDraw& d) {
        try {
            d.Initialize();
        } catch (const Exception& e) {
            return e.what();
        }
        return "";
    }
    // Members are built in declaration order, so form and log exist before MakeDraw runs and its
    // handlers capture this. The display is also destroyed before the form and the platform.
    std::unique_ptr<TDXDraw> d = MakeDraw();
};

TEST_F(DisplayTest, OptionRules) {
    EXPECT_EQ(d->NowOptions(), 0x268D);
    d->SetOptions(doDefaultOptions);  // not full screen
    // Without doFullScreen, the full-screen options and doHardware are dropped from the effective
    // set.
    EXPECT_EQ(d->NowOptions(), doDefaultOptions & ~doFullScreenOptions & ~doHardware);
    d->SetOptions(doFullScreen | doSystemMemory | doFlip);
    // With doSystemMemory also asked for, doFlip does not stay in the effective set.
    EXPECT_EQ(d->NowOptions(), doFullScreen | doSystemMemory);
    d->SetOptions(0x3E8D);
    d->Initialize();
    // While initialised only doWaitVBlank, doStretch and doCenter change.
    d->SetOptions(doFullScreen | doStretch | do3D);
    // While initialised, the bits in doFixedWhileInitialized keep their earlier values, and only
    // doStretch comes from the new request.
    EXPECT_EQ(d->NowOptions(), (0x268D & doFixedWhileInitialized) | doStretch);
    d->Finalize();
    // The whole last request is kept and takes effect once the display is finalised.
    EXPECT_EQ(d->NowOptions(), doFullScreen | doStretch | do3D);
}

TEST_F(DisplayTest, ModeSearchPrefersTheRatioThenTheSmallestLargerMode) {
    // 1280 x 800 asked for among the modes offered, and the mode it gets.
    const struct {
        std::vector<platform::DisplayMode> modes;
        int32_t width, height;
    } cases[] = {
        {{{1440, 900, 32}, {1280, 1024, 32}, {800, 600, 32}}, 1440, 900},
        {{{1280, 1024, 32}, {1600, 1200, 32}, {1440, 900, 16}}, 1280, 1024},
    };
    for (const auto& c : cases) {
        headless.SetDisplayModes(c.modes);
        d->Display.SetWidth(1280);
        d->Display.SetHeight(800);
        d->Initialize();
        EXPECT_EQ(d->Display.Width(), c.width);
        EXPECT_EQ(d->Display.Height(), c.height);
        // The surface size follows the mode that was chosen, not the one asked for.
        EXPECT_EQ(d->SurfaceWidth(), c.width);
        EXPECT_EQ(d->SurfaceHeight(), c.height);
    }
}

TEST_F(DisplayTest, ModeSearchBitCountRules) {
    // A display setting of its own, searched directly. FixedSize leaves 640 x 480 as the only size
    // that can be used.
    TDXDrawDisplay display;
    display.SetWidth(640);
    display.SetHeight(480);
    display.SetBitCount(16);
    display.FixedSize = true;
    headless.SetDisplayModes({{640, 480, 8}, {640, 480, 24}, {640, 480, 32}});
    TDXDrawDisplayMode m;
    ASSERT_TRUE(display.FindMode(false, m));
    EXPECT_EQ(m.BitCount, 32);  // the last acceptable one at the smallest size
    headless.SetDisplayModes({{640, 480, 8}, {640, 480, 24}, {640, 480, 32}, {640, 480, 16}});
    // Clears the stored mode list so the next search reads the modes the platform now offers.
    display.ClearModes();
    ASSERT_TRUE(display.FindMode(false, m));
    EXPECT_EQ(m.BitCount, 16);  // the exact bit count wins
    display.FixedBitCount = true;
    display.SetBitCount(8);
    display.ClearModes();
    ASSERT_TRUE(display.FindMode(false, m));
    EXPECT_EQ(m.BitCount, 8);
    // 15 is refused with an exception, and the bit count stays at its earlier value.
    EXPECT_THROW(display.SetBitCount(15), EDirectDrawError);
    EXPECT_EQ(display.BitCount(), 8);
}

// A mode the display could not be asked for again is never chosen: the
// search goes on to the next size, and a start that succeeds can be repeated
// with the mode it stored.
TEST_F(DisplayTest, ModesOfUnusableBitCountsAreNoCandidates) {
    d->Display.FixedBitCount = false;
    d->Display.SetBitCount(16);
    // With the bit count free, the 15-bit mode is still passed over, so the search goes on to the
    // next size, 1280 x 1024 at 16 bits.
    headless.SetDisplayModes({{1024, 768, 15}, {1280, 1024, 16}});
    d->Initialize();
    EXPECT_EQ(headless.CurrentMode(), (platform::DisplayMode{1280, 1024, 16}));
    EXPECT_EQ(d->Display.Width(), 1280);
    EXPECT_EQ(d->Display.Height(), 1024);
    EXPECT_EQ(d->Display.BitCount(), 16);
    d->Initialize();
    EXPECT_TRUE(d->Initialized());
    headless.SetDisplayModes({{1024, 768, 15}});
    d->Display.SetWidth(1024);
    d->Display.SetHeight(768);
    // The error text names the requested size and the stored bit count of 16, not the 15 bits that
    // were offered.
    EXPECT_EQ(Error(*d), "Display mode cannot be changed (1024x768 16bit)");
}

TEST_F(DisplayTest, InitializeTwiceFinalizesFirstAndBroadcastsNewestFirst) {
    // Registering a listener sends it code 7 at once, as the first two log entries show.
    d->RegisterNotification([this](TCustomDXDraw*, TDXDrawNotifyType c) { log.push_back("A" + std::to_string(c)); });
    d->RegisterNotification([this](TCustomDXDraw*, TDXDrawNotifyType c) { log.push_back("B" + std::to_string(c)); });
    EXPECT_EQ(log, (std::vector<std::string>{"A7", "B7"}));
    log.clear();
    d->Initialize();
    // Events run before the broadcast of the same step, except OnInitializing, which comes before
    // code 1. Listeners hear each code newest first.
    EXPECT_EQ(log, (std::vector<std::string>{"OnInitializing", "B1", "A1", "B7", "A7", "B2", "A2", "OnInitialize",
                                             "B3", "A3", "OnInitializeSurface", "B6", "A6", "OnRestoreSurface"}));
    log.clear();
    d->Initialize();
    ASSERT_GE(log.size(), 4u);
    // A second Initialize first finalises: the surface event and code 5, then OnFinalize and code
    // 4, before the start runs again.
    EXPECT_EQ(std::vector<std::string>(log.begin(), log.begin() + 6),
              (std::vector<std::string>{"OnFinalizeSurface", "B5", "A5", "OnFinalize", "B4", "A4"}));
    log.clear();
    // A listener registered while initialised hears 7, 2, 3 and 6 at once.
    d->RegisterNotification([this](TCustomDXDraw*, TDXDrawNotifyType c) { log.push_back("C" + std::to_string(c)); });
    EXPECT_EQ(log, (std::vector<std::string>{"C7", "C2", "C3", "C6"}));
}

TEST_F(DisplayTest, UnregisterAndFinalizeWhenNotInitialized) {
    int id = d->RegisterNotification([this](TCustomDXDraw*, TDXDrawNotifyType c) { log.push_back(std::to_string(c)); });
    d->Initialize();
    log.clear();
    // Unregistering while initialised sends only that listener 5 and then 4, so it can let go of
    // what it built.
    d->UnRegisterNotification(id);
    EXPECT_EQ(log, (std::vector<std::string>{"5", "4"}));
    d->Finalize();
    log.clear();
    d->Finalize();  // safe and silent
    d->Flip();      // does nothing
    EXPECT_TRUE(log.empty());
    // No frame was presented, since Flip ran only after Finalize.
    EXPECT_EQ(headless.PresentCount(), 0u);
}

TEST_F(DisplayTest, FailureTexts) {
    d->Display.SetWidth(0);
    d->Display.SetHeight(0);
    // No mode of 0 x 0 exists, so the start fails and the display stays uninitialised.
    EXPECT_EQ(Error(*d), "Display mode cannot be changed (0x0 32bit)");
    EXPECT_FALSE(d->Initialized());
    d->Display.SetWidth(-5);
    // Negative widths are clamped to 0.
    EXPECT_EQ(d->Display.Width(), 0);
    d->Display.SetWidth(333);
    d->Display.SetHeight(222);
    d->Display.FixedSize = true;
    // With FixedSize set, 333 x 222 must be offered exactly, and it is not.
    EXPECT_EQ(Error(*d), "Display mode cannot be changed (333x222 32bit)");
    d->Display.SetWidth(1024);
    d->Display.SetHeight(768);
    headless.SetSurfaceMemory(false, true);
    // The first surface memory is refused and the second is allowed. The start still succeeds and
    // reports doSystemMemory among the effective options.
    EXPECT_EQ(Error(*d), "");
    EXPECT_TRUE(d->NowOptions() & doSystemMemory);
    headless.SetSurfaceMemory(false, false);
    EXPECT_EQ(Error(*d), "Surface cannot be made");
    headless.FailPrimarySurface();
    EXPECT_EQ(Error(*d), "Primary Surface cannot be made");
    EXPECT_FALSE(d->Initialized());
    // The orphan is built without error; the missing form is only found at Initialize.
    TDXDraw orphan(nullptr);
    EXPECT_EQ(Error(orphan), "Form not found");
}

// The display's first start fails when the main form is shown: the error
// box shows it and the message loop still delivers what follows.
TEST_F(DisplayTest, AFailedFirstStartIsShownAndTheLoopGoesOn) {
    // The form is hooked so the display starts when the form is shown, here inside Run.
    d->HookForm();
    headless.FailPrimarySurface();
    std::vector<uint16_t> keys;
    form.OnKeyDown = [&](TComponent*, uint16_t& key, TShiftState) { keys.push_back(key); };
    headless.Push({.kind = platform::MessageKind::KeyDown, .key = 27});
    headless.Push({.kind = platform::MessageKind::Close});
    Application().SetMainForm(&form);
    Application().Run();
    // Clears the main form so later tests do not reach a form that dies with this fixture.
    Application().SetMainForm(nullptr);
    // The error box text ends with a full stop, which the exception text lacks.
    EXPECT_EQ(headless.ErrorBoxes(), std::vector<std::string>{"Primary Surface cannot be made."});
    EXPECT_EQ(keys, std::vector<uint16_t>{27});
    EXPECT_FALSE(d->Initialized());
}

TEST_F(DisplayTest, TheDisplayModeIsGivenBackWhenNoLongerWanted) {
    headless.FailPrimarySurface();
    EXPECT_EQ(Error(*d), "Primary Surface cannot be made");
    EXPECT_EQ(headless.SetModeCalls(), 1);
    // Even a failed start gives back the mode it had already set.
    EXPECT_EQ(headless.RestoreModeCalls(), 1);  // the mode was set before the primary surface failed
    headless.FailPrimarySurface(false);
    d->Initialize();
    // Initialised again in the mode in force: it stays, not given back and
    // set again; another mode is set over it.
    d->Initialize();
    // Repeating the start in the mode already in force neither sets the mode again nor gives it
    // back.
    EXPECT_EQ(headless.SetModeCalls(), 2);
    EXPECT_EQ(headless.RestoreModeCalls(), 1);
    d->Display.SetWidth(1280);
    d->Display.SetHeight(800);
    d->Initialize();
    // A different size is set over the current mode without giving the current one back first.
    EXPECT_EQ(headless.SetModeCalls(), 3);
    EXPECT_EQ(headless.CurrentMode(), (platform::DisplayMode{1280, 800, 32}));
    d->Finalize();
    EXPECT_EQ(headless.RestoreModeCalls(), 2);
}

TEST_F(DisplayTest, FlipCentresTheSurfaceAndHonoursTheSkipFlag) {
    // With AutoSize off, the 1000 x 700 surface stays smaller than the 1024 x 768 display.
    d->AutoSize = false;
    d->SetSurfaceWidth(1000);
    d->SetSurfaceHeight(700);
    d->Initialize();
    d->Flip();
    ASSERT_EQ(headless.PresentCount(), 1u);
    // Centred: (1024 - 1000) / 2 = 12 and (768 - 700) / 2 = 34.
    EXPECT_EQ(headless.LastPresentDest(), (platform::Rect{12, 34, 1012, 734}));
    d->FrameSkipFlag = true;
    d->Flip();
    EXPECT_EQ(headless.PresentCount(), 1u);
    // A skipped frame clears the flag, so only one frame is skipped.
    EXPECT_FALSE(d->FrameSkipFlag);
    d->SetOptions(d->Options() | doStretch);
    d->Flip();
    // With doStretch, the destination is the whole display.
    EXPECT_EQ(headless.LastPresentDest(), (platform::Rect{0, 0, 1024, 768}));
}

TEST_F(DisplayTest, LostSurfacesAreRestoredBeforePresenting) {
    d->Initialize();
    d->Surface()->Fill(0x123456);
    log.clear();
    headless.LoseSurfaces();
    d->Flip();
    // Flip restores lost surfaces before presenting, which fires OnRestoreSurface.
    EXPECT_EQ(log, (std::vector<std::string>{"OnRestoreSurface"}));
    // The restored surface is cleared, so the earlier fill is gone.
    EXPECT_EQ(d->Surface()->Pixels()[0], 0u);
    EXPECT_EQ(headless.PresentCount(), 1u);
    headless.LoseSurfaces(false);
    d->Flip();
    EXPECT_EQ(headless.PresentCount(), 1u);
}

TEST_F(DisplayTest, RestoreRunsItsListenersAndEventUnderUpdating) {
    std::vector<bool> updating;
    // Both the restore listener and the restore event record whether the display is updating while
    // they run.
    d->RegisterNotification([&](TCustomDXDraw* s, TDXDrawNotifyType c) {
        if (c == dxntRestore) updating.push_back(s->Updating());
    });
    d->OnRestoreSurface = [&](TComponent*) {
        updating.push_back(d->Updating());
        d->Flip();  // nothing is presented while a restore runs
    };
    d->Initialize();
    EXPECT_EQ(updating, (std::vector<bool>{true, true}));
    EXPECT_EQ(headless.PresentCount(), 0u);
    EXPECT_FALSE(d->Updating());
    d->OnRestoreSurface = [](TComponent*) { throw EDXDrawError("x"); };
    EXPECT_THROW(d->Restore(), EDXDrawError);
    // Updating is reset even when the restore event throws, and the exception still reaches the
    // caller.
    EXPECT_FALSE(d->Updating());
}

TEST_F(DisplayTest, FlipRestoresLostSurfacesEvenWhenTheFrameIsSkipped) {
    d->Initialize();
    log.clear();
    headless.LoseSurfaces();
    d->FrameSkipFlag = true;
    d->Flip();
    EXPECT_EQ(log, (std::vector<std::string>{"OnRestoreSurface"}));
    EXPECT_FALSE(headless.SurfacesLost());
    EXPECT_EQ(headless.PresentCount(), 0u);
    // The skip flag is cleared even though the frame was only restored and not presented.
    EXPECT_FALSE(d->FrameSkipFlag);
}

TEST_F(DisplayTest, CanvasTakesTheSurfaceOnlyWhenDrawing) {
    d->Initialize();
    auto& canvas = d->Surface()->Canvas();
    // Drawing text takes the surface, so Fill fails until the canvas is released again.
    canvas.Release();
    EXPECT_TRUE(d->Surface()->Fill(0));
    canvas.TextOut(0, 0, "x");
    EXPECT_FALSE(d->Surface()->Fill(0));
    canvas.Release();
    EXPECT_TRUE(d->Surface()->Fill(0));
}

}  // namespace
}  // namespace skyrend
