// tests/sound/DeviceLifecycle.cpp — the order of a sound device's steps and
// notifications, its failures, and wave lists following it.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "media/Errors.h"
#include "tests/sound/SoundFixture.h"
#include "tests/support/ErrorOf.h"

namespace skyrend::testing {
namespace {

using Log = std::vector<std::string>;

// Adds helpers for watching a device; the `log`, `sound`, `form`, `world` and `list` they use come
// from SoundFixture, and every expected log below is written in the order `Watch` makes its
// entries.
class DeviceLifecycle : public SoundFixture {
protected:
    // Two listeners (A registered first) and all four events write to the log.
    void Watch(TDXSound& device) {
        // Listener A is registered before B, yet every expected log shows B's entry before A's for
        // each code, so notifications reach the newest listener first.
        for (const char* who : {"A", "B"})
            device.RegisterNotification([this, who](TDXSound*, int code) { log.push_back(who + std::to_string(code)); });
        // The four events log their names between the listener codes, which pins down where each
        // event fires relative to the notifications.
        device.OnInitializing = [this](TComponent*) { log.push_back("OnInitializing"); };
        device.OnInitialize = [this](TComponent*) { log.push_back("OnInitialize"); };
        device.OnRestore = [this](TComponent*) { log.push_back("OnRestore"); };
        device.OnFinalize = [this](TComponent*) { log.push_back("OnFinalize"); };
    }
    // The watched device's Initialize throws E with `text` once the listeners
    // heard it start and end, and leaves the device uninitialised.
    template <typename E>
    void ExpectInitializeFails(const std::string& text) {
        Watch(sound);
        // ErrorOf runs the lambda and yields the message of the thrown E, which must equal `text`.
        EXPECT_EQ(test::ErrorOf<E>([&] { sound.Initialize(); }), text);
        // A failed start logs code 1 and OnInitializing, then code 3 from both listeners; there is
        // no code 2, no code 4, no OnInitialize or OnRestore, and no OnFinalize.
        EXPECT_EQ(log, (Log{"B1", "A1", "OnInitializing", "B3", "A3"}));
        EXPECT_FALSE(sound.Initialized());
    }
};

// One heap device goes through start, restart, stop, a second stop and destruction, and the exact
// log is checked after each step.
TEST_F(DeviceLifecycle, InitializeFinalizeAndDestroyInOrderNewestListenerFirst) {
    // The device is made on the heap so that reset() can destroy it mid-test and its destruction
    // notifications can be checked.
    auto device = std::make_unique<TDXSound>(&form);
    Watch(*device);
    device->Initialize();
    EXPECT_TRUE(device->Initialized());
    // A successful start logs code 1, OnInitializing, code 2, OnInitialize, code 4 and finally
    // OnRestore.
    EXPECT_EQ(log, (Log{"B1", "A1", "OnInitializing", "B2", "A2", "OnInitialize", "B4", "A4", "OnRestore"}));

    log.clear();
    // On a started device, Initialize runs the whole stop sequence (OnFinalize, then code 3)
    // before the whole start sequence.
    device->Initialize();  // finalises first
    EXPECT_EQ(log, (Log{"OnFinalize", "B3", "A3", "B1", "A1", "OnInitializing", "B2", "A2", "OnInitialize", "B4",
                        "A4", "OnRestore"}));
    // devicesMade counts every platform device opened, one per Initialize, while devicesAlive
    // falls when one is released, so 2 made and 1 alive shows the restart released the first
    // device.
    EXPECT_EQ(world.devicesMade, 2);
    EXPECT_EQ(world.devicesAlive, 1);

    log.clear();
    device->Finalize();
    device->Finalize();  // nothing started: nothing to do
    // Two Finalize calls produce only one OnFinalize and one pair of code 3 entries.
    EXPECT_EQ(log, (Log{"OnFinalize", "B3", "A3"}));
    EXPECT_FALSE(device->Initialized());
    EXPECT_EQ(world.devicesAlive, 0);

    // A started device that is destroyed first stops (OnFinalize, code 3) and then sends code 0 to
    // both listeners.
    device->Initialize();
    log.clear();
    device.reset();
    EXPECT_EQ(log, (Log{"OnFinalize", "B3", "A3", "B0", "A0"}));
}

// An unstarted device that is destroyed sends only code 0, with no OnFinalize and no code 3.
TEST_F(DeviceLifecycle, DestroyingAnUninitialisedDeviceOnlySaysSo) {
    auto device = std::make_unique<TDXSound>(&form);
    Watch(*device);
    device.reset();
    EXPECT_EQ(log, (Log{"B0", "A0"}));
}

TEST_F(DeviceLifecycle, ListenersJoiningLateHearTheStateAtOnce) {
    sound.Initialize();
    Log late;
    // RegisterNotification returns an id; on an initialised device the new listener is sent codes
    // 2 and 4 at once, the codes a start sends after OnInitializing and after OnInitialize.
    int id = sound.RegisterNotification([&late](TDXSound*, int code) { late.push_back(std::to_string(code)); });
    EXPECT_EQ(late, (Log{"2", "4"}));
    // Unregistering sends that one listener code 3 before it is removed, as a Finalize would.
    sound.UnRegisterNotification(id);
    EXPECT_EQ(late, (Log{"2", "4", "3"}));
    sound.Restore();
    EXPECT_EQ(late.size(), 3u) << "an unregistered listener hears nothing";

    sound.Finalize();
    // After Finalize the device is uninitialised, so registering and unregistering send nothing
    // and `late` keeps its 3 entries.
    id = sound.RegisterNotification([&late](TDXSound*, int code) { late.push_back(std::to_string(code)); });
    sound.UnRegisterNotification(id);
    EXPECT_EQ(late.size(), 3u) << "an uninitialised device says nothing on (un)registering";
}

TEST_F(DeviceLifecycle, WithoutAFormNothingStarts) {
    // With a null form, Initialize throws before any notification or event, and before a platform
    // device is made.
    TDXSound orphan(nullptr);
    Watch(orphan);
    EXPECT_EQ(test::ErrorOf<EDXSoundError>([&] { orphan.Initialize(); }), "Form not found");
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(world.devicesMade, 0);
    // Loaded passes this error on: only a missing device is swallowed.
    EXPECT_THROW(orphan.Loaded(), EDXSoundError);
}

// With world.noDevice set, Initialize throws EDirectSoundError after the start and stop codes, and
// Loaded swallows this one error.
TEST_F(DeviceLifecycle, AMissingDeviceFinalisesAndThrowsUnlessLoading) {
    world.noDevice = true;
    ExpectInitializeFails<EDirectSoundError>("DirectSound cannot be initialized");

    log.clear();
    // Loaded tries a start here, logging the same five entries as the failed Initialize, but it
    // does not throw.
    EXPECT_NO_THROW(sound.Loaded());
    EXPECT_FALSE(sound.Initialized());
    EXPECT_EQ(log.size(), 5u);

    // With AutoInitialize off, Loaded does not start the device even though one could now be made,
    // so devicesMade stays 0.
    sound.AutoInitialize = false;
    world.noDevice = false;
    sound.Loaded();
    EXPECT_FALSE(sound.Initialized());
    EXPECT_EQ(world.devicesMade, 0);
}

// A primary buffer failure gives the same failure log and releases the device already made
// (devicesAlive 0).
TEST_F(DeviceLifecycle, APrimaryBufferFailureFreesTheDevice) {
    world.noPrimaryBuffer = true;
    ExpectInitializeFails<EDXSoundError>("Primary Buffer cannot be made");
    EXPECT_EQ(world.devicesAlive, 0);
    // Not a missing device: Loaded lets it through.
    EXPECT_THROW(sound.Loaded(), EDXSoundError);
}

// Ready and a play give the device a wave list with live voices, so there is something left to
// release when the handler throws.
TEST_F(DeviceLifecycle, AThrowingOnFinalizeStillReleasesEverything) {
    Ready({{.name = "shot"}});
    Item(0).Play(false);
    sound.OnFinalize = [](TComponent*) { throw Exception("finalize handler failed"); };
    // The handler's exception leaves Finalize, but only after the device is uninitialised, freed,
    // and code 3 has made the wave list drop its voices and items.
    EXPECT_THROW(sound.Finalize(), Exception);
    EXPECT_FALSE(sound.Initialized());
    EXPECT_EQ(world.devicesAlive, 0);
    EXPECT_EQ(world.Alive(), 0) << "the wave list heard 3 and dropped its voices";
    EXPECT_FALSE(Item(0).Initialized());
    // With the handler cleared, another Finalize on the stopped device does nothing and throws
    // nothing.
    sound.OnFinalize = nullptr;
    EXPECT_NO_THROW(sound.Finalize());
}

TEST_F(DeviceLifecycle, CooperationLevelFollowsTheWindow) {
    // Bits outside the known options, 0x100 here, are dropped by SetOptions.
    sound.SetOptions(soExclusive | soGlobalFocus | 0x100);
    EXPECT_EQ(sound.Options(), soExclusive | soGlobalFocus);
    sound.Initialize();
    // cooperativeLevels records one flag each time the level is set; these options record true,
    // and soStickyFocus alone records false below.
    EXPECT_EQ(world.cooperativeLevels, (std::vector<bool>{true}));
    form.Show();  // the window is made: the level is set again
    EXPECT_EQ(world.cooperativeLevels, (std::vector<bool>{true, true}));

    // Global focus stays as the device was opened; the rest follows at once.
    sound.SetOptions(soStickyFocus);
    // NowOptions shows the options in effect: soStickyFocus at once, plus soGlobalFocus kept from
    // the open device until it is finalised.
    EXPECT_EQ(sound.NowOptions(), soStickyFocus | soGlobalFocus);
    sound.Finalize();
    EXPECT_EQ(sound.NowOptions(), soStickyFocus);
    sound.Initialize();
    // Reopening with soStickyFocus alone sets the level flag to false.
    EXPECT_EQ(world.cooperativeLevels.back(), false);
}

// The device hooks its owner window only while it is initialised: once finalised, showing the
// window sets no new level, and a window destroyed first must not be touched when the device is
// destroyed.
TEST_F(DeviceLifecycle, TheWindowHookGoesWithTheDevice) {
    auto owner = std::make_unique<TForm>(nullptr);
    auto device = std::make_unique<TDXSound>(owner.get());
    device->Initialize();
    device->Finalize();
    owner->Show();
    EXPECT_EQ(world.cooperativeLevels.size(), 1u) << "a finalised device no longer hooks the window";
    device->Initialize();
    owner.reset();  // the window goes first; the device must not touch it later
    EXPECT_NO_THROW(device.reset());
}

TEST_F(DeviceLifecycle, AWaveListFollowsItsDevice) {
    // The three items are a one-shot, a looped one, and one with no sample frames; a list linked
    // to an unstarted device leaves them uninitialised.
    Load({{.name = "shot"}, {.name = "hum", .looped = true}, {.name = "empty", .frames = 0}});
    list.SetDXSound(&sound);
    EXPECT_FALSE(Item(0).Initialized());

    sound.Initialize();
    // Starting the device initialises every item, but the frameless item gets no main voice, so
    // only two platform voices are alive.
    EXPECT_TRUE(Item(0).Initialized() && Item(1).Initialized() && Item(2).Initialized());
    EXPECT_EQ(list.Items.DXSound(), &sound);
    EXPECT_NE(Item(0).Buffer(), nullptr);
    EXPECT_NE(Item(1).Buffer(), nullptr);
    EXPECT_EQ(Item(2).Buffer(), nullptr);
    EXPECT_EQ(world.Alive(), 2);

    // Moving the list to another initialised device: 3 from the old, 2 and 4
    // from the new.
    TDXSound other(&form);
    other.Initialize();
    Item(0).Play(false);
    // Moving the list drops the old voices, including item 0's duplicate, and makes main voices on
    // `other`, so the count stays 2 and item 0's play list is empty.
    list.SetDXSound(&other);
    EXPECT_EQ(list.Items.DXSound(), &other);
    EXPECT_EQ(world.Alive(), 2) << "old voices dropped, new main voices made";
    EXPECT_EQ(Item(0).PlayListCount(), 0u);

    // Only the list's current device affects it: finalising `sound` leaves the items initialised,
    // while finalising `other` uninitialises them and clears the list's device pointer.
    sound.Finalize();
    EXPECT_TRUE(Item(0).Initialized()) << "the old device no longer speaks to the list";
    other.Finalize();
    EXPECT_FALSE(Item(0).Initialized());
    EXPECT_EQ(list.Items.DXSound(), nullptr);
    EXPECT_EQ(world.Alive(), 0);
}

// A device destroyed before its wave list clears the list's pointer, so destroying the list
// afterwards does not reach the freed device.
TEST_F(DeviceLifecycle, ADeviceDestroyedBeforeItsListIsForgotten) {
    auto device = std::make_unique<TDXSound>(&form);
    auto waves = std::make_unique<TDXWaveList>(&form);
    device->Initialize();
    waves->SetDXSound(device.get());
    device.reset();
    EXPECT_EQ(waves->DXSound(), nullptr);
    EXPECT_NO_THROW(waves.reset());
}

TEST_F(DeviceLifecycle, LoadingReplacesTheItemsAndMakesTheirVoices) {
    // Two main voices plus one duplicate from the play make 3 voices alive before the reload.
    Ready({{.name = "a"}, {.name = "b"}});
    ASSERT_EQ(list.Items.Count(), 2);
    Item(0).Play(false);
    EXPECT_EQ(world.Alive(), 3);

    // Loading over existing items replaces them and releases their voices; the new main voice gets
    // the wave's data (20 bytes here) and its format.
    Load({{.name = "c", .looped = true, .maxPlayingCount = 7, .frames = 10}});
    ASSERT_EQ(list.Items.Count(), 1);
    EXPECT_EQ(Item(0).Name, "c");
    EXPECT_TRUE(Item(0).Looped());
    EXPECT_EQ(Item(0).MaxPlayingCount(), 7);
    EXPECT_EQ(Item(0).Wave.Data().size(), 20u);
    EXPECT_EQ(world.Alive(), 1) << "the old items' voices are gone, the new item has its main voice";
    EXPECT_EQ(world.voices.back()->data->size(), 20u);
    EXPECT_EQ((*world.voices.back()->data)[2], 1);
    EXPECT_EQ(world.voices.back()->format.samplesPerSec, 22050u);
}

// An output that went away (unplugged, its sink failing) is opened again when
// a wave list loads; while it stays away the device plays nothing and the
// next load tries again. A device refused from the start is left alone.
TEST_F(DeviceLifecycle, ALostOutputIsOpenedAgainWhenAListLoads) {
    // A device refused at Loaded stays uninitialised, and later loads do not reopen it because
    // this refusal is not treated as a lost output.
    world.noDevice = true;
    sound.Loaded();
    list.SetDXSound(&sound);
    Load({{.name = "a"}});
    EXPECT_FALSE(sound.Initialized());

    world.noDevice = false;
    Load({{.name = "a"}});
    EXPECT_EQ(world.devicesMade, 0) << "refused at the start: not asked again";
    // Once started by hand, the device is kept by later loads, so devicesMade stays 1.
    sound.Initialize();
    Load({{.name = "a"}});
    EXPECT_EQ(world.devicesMade, 1) << "connected: kept";

    // With the output gone, the next load uninitialises the device and releases every voice
    // without throwing; plays and further loads stay quiet while it is away.
    world.outputGone = world.noDevice = true;
    EXPECT_NO_THROW(Load({{.name = "a"}}));
    EXPECT_FALSE(sound.Initialized());
    EXPECT_EQ(world.Alive(), 0);
    EXPECT_NO_THROW(Item(0).Play(false));
    EXPECT_NO_THROW(Load({{.name = "a"}}));

    // When the output returns, the next load reopens the device (devicesMade 2) and gives the
    // loaded item its voice; the load after that opens nothing new.
    world.outputGone = world.noDevice = false;
    Load({{.name = "b"}});
    EXPECT_TRUE(sound.Initialized());
    EXPECT_EQ(world.devicesMade, 2);
    EXPECT_EQ(world.Alive(), 1) << "the loaded item has its voice on the reopened device";
    Load({{.name = "b"}});
    EXPECT_EQ(world.devicesMade, 2);
}

TEST_F(DeviceLifecycle, BadIndexesAndFilesFailWithTheirTexts) {
    Ready({{.name = "a"}, {.name = "b"}});
    // Error texts are compared word for word, including the German list and file messages.
    EXPECT_EQ(test::ErrorOf<EListError>([&] { list.Items.GetItem(2); }), "Listenindex überschreitet das Maximum (2)");
    EXPECT_THROW(list.Items.GetItem(-1), EListError);

    EXPECT_EQ(test::ErrorOf<EFOpenError>([&] { list.Items.LoadFromFile("sfx\\no-such-file.dxw"); }),
              "Datei sfx\\no-such-file.dxw kann nicht geöffnet werden");
    EXPECT_EQ(list.Items.Count(), 2) << "a file that cannot be opened leaves the items";

    // A stream whose first byte is overwritten is rejected with EInvalidStream, and unlike an
    // unopenable file it has already cleared the items.
    std::vector<uint8_t> bad = MakeDxw({{.name = "x"}});
    bad[0] = 0xFE;
    TMemoryStream stream(bad);
    EXPECT_THROW(list.Items.LoadFromStream(stream), EInvalidStream);
    EXPECT_EQ(list.Items.Count(), 0);
}

// A voice the platform does not make, and one it makes but cannot fill, give
// the text of the step that failed.
TEST_F(DeviceLifecycle, RefusedVoicesGiveTheTextOfTheStepThatFailed) {
    sound.Initialize();
    list.SetDXSound(&sound);
    struct Case {
        WaveSpec spec;
        bool refuseData;
        const char* text;
    };
    // The two format cases fail when the voice is made, and the third fails when its data is
    // filled.
    for (const Case& c : {Case{{.name = "float", .formatTag = 3}, false, "Sound Buffer cannot be made"},
                          Case{{.name = "24-bit", .bits = 24}, false, "Sound Buffer cannot be made"},
                          Case{{.name = "unfilled"}, true, "Sound Buffer cannot be locked"}}) {
        // refuseData is set in every case, so each case runs with its own value.
        world.refuseData = c.refuseData;
        EXPECT_EQ(test::ErrorOf<EDirectSoundBufferError>([&] { Load({c.spec}); }), c.text) << c.spec.name;
        // After a failed load the item is there without a main voice.
        EXPECT_EQ(Item(0).Buffer(), nullptr);
        EXPECT_NO_THROW(Item(0).Play(false)) << "a one-shot item without a main voice plays nothing";
    }
}

}  // namespace
}  // namespace skyrend::testing
