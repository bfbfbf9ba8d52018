// tests/sound/PlayRules.cpp — which voice a play of a wave item takes, and
// what is done to it.

#include <gtest/gtest.h>

#include "media/Errors.h"
#include "tests/sound/SoundFixture.h"
#include "tests/support/ErrorOf.h"

namespace skyrend::testing {
namespace {

using Calls = std::vector<std::string>;

// Adds nothing to SoundFixture; Voice(n) is the n-th platform voice made, counting from 1.
class PlayRules : public SoundFixture {};

// Voice 1 is the main voice of item 0 (made at load); duplicates follow.
TEST_F(PlayRules, UnlimitedOverlappingPlaysEachGetTheirOwnVoice) {
    Ready({{.name = "shot"}});
    ASSERT_EQ(world.voices.size(), 1u);
    // With no limit, five one-shot plays make five duplicates, voices 2 to 6.
    for (int i = 0; i < 5; ++i) Item(0).Play(false);
    EXPECT_EQ(Item(0).PlayListCount(), 5u);
    ASSERT_EQ(world.voices.size(), 6u);
    EXPECT_FALSE(Voice(1).playing) << "the main voice is for looped plays only";
    for (int serial = 2; serial <= 6; ++serial) {
        EXPECT_TRUE(Voice(serial).playing);
        EXPECT_FALSE(Voice(serial).looping);
        EXPECT_EQ(Voice(serial).data, Voice(1).data) << "a duplicate shares the main voice's data";
        // Each one-shot play stops and rewinds its voice, sets frequency, pan and volume (all 0
        // here), then plays it once.
        EXPECT_EQ(Voice(serial).calls, (Calls{"stop", "pos 0", "freq 0", "pan 0", "vol 0", "play once"}));
    }

    // After FinishAll, the next play reuses the first finished voice in the play list instead of
    // making a seventh voice.
    world.FinishAll();
    Item(0).Play(false);
    EXPECT_EQ(Item(0).PlayListCount(), 5u);
    EXPECT_EQ(world.voices.size(), 6u);
    EXPECT_EQ(Voice(2).starts, 2) << "the first finished voice is reused";
    for (int serial = 3; serial <= 6; ++serial) EXPECT_EQ(Voice(serial).starts, 1);
}

TEST_F(PlayRules, AtTheLimitTheOldestVoiceRestartsAndMovesToTheBack) {
    // With a limit of 2, the third play finds both voices busy and restarts voice 2, the oldest,
    // so its call list grows from 6 to 12.
    Ready({{.name = "shot", .maxPlayingCount = 2}});
    Item(0).Play(false);
    Item(0).Play(false);
    Item(0).Play(false);
    EXPECT_EQ(Item(0).PlayListCount(), 2u);
    ASSERT_EQ(world.voices.size(), 3u);
    EXPECT_EQ(Voice(2).starts, 2);
    EXPECT_EQ(Voice(3).starts, 1);
    EXPECT_EQ(Voice(2).calls.size(), 12u);
    EXPECT_EQ(Voice(2).calls[6], "stop") << "a restart stops the voice first";
    EXPECT_EQ(Voice(2).calls[7], "pos 0");

    // Voice 2 is now at the back: the next restart takes voice 3.
    Item(0).Play(false);
    EXPECT_EQ(Voice(2).starts, 2);
    EXPECT_EQ(Voice(3).starts, 2);

    // A finished voice wins over restarting one: front to back, first free.
    Voice(2).playing = false;
    // Voice 2 is finished even though it now sits behind voice 3, so it is reused and voice 3 is
    // not restarted.
    Item(0).Play(false);
    EXPECT_EQ(Voice(2).starts, 3);
    EXPECT_EQ(Voice(3).starts, 2);
}

TEST_F(PlayRules, MaxPlayingCountChangesFreeThePlayList) {
    Ready({{.name = "shot"}});
    TWaveCollectionItem& item = Item(0);
    for (int i = 0; i < 3; ++i) item.Play(false);
    item.SetMaxPlayingCount(0);  // the same value keeps the voices
    EXPECT_EQ(item.PlayListCount(), 3u);
    item.SetMaxPlayingCount(-4);  // stored as 0: still the same value
    EXPECT_EQ(item.MaxPlayingCount(), 0);
    EXPECT_EQ(item.PlayListCount(), 3u);

    // Changing the limit releases every duplicate but keeps main voice 1; the next plays make
    // voice 5, and the second play restarts it because the limit is 1.
    item.SetMaxPlayingCount(1);
    EXPECT_EQ(item.PlayListCount(), 0u);
    EXPECT_TRUE(Voice(2).destroyed && Voice(3).destroyed && Voice(4).destroyed);
    EXPECT_FALSE(Voice(1).destroyed) << "the main voice stays";
    item.Play(false);
    item.Play(false);
    EXPECT_EQ(item.PlayListCount(), 1u);
    EXPECT_EQ(Voice(5).starts, 2);
}

TEST_F(PlayRules, NegativeMaxPlayingCountFromTheFileMeansNoLimit) {
    // A negative limit read from the file is stored as 0, the unlimited case, so four plays get
    // four voices.
    Ready({{.name = "shot", .maxPlayingCount = -3}});
    EXPECT_EQ(Item(0).MaxPlayingCount(), 0);
    for (int i = 0; i < 4; ++i) Item(0).Play(false);
    EXPECT_EQ(Item(0).PlayListCount(), 4u);
}

TEST_F(PlayRules, LoopedItemsRestartTheMainVoiceFromTheStart) {
    Ready({{.name = "hum", .looped = true}});
    TWaveCollectionItem& item = Item(0);
    ASSERT_TRUE(item.Looped());
    // A looped play uses the main voice itself and makes no duplicates; each play stops it,
    // rewinds it and loops it.
    item.Play(false);
    Voice(1).position = 1234;  // the mix moved on
    item.Play(false);
    EXPECT_EQ(item.PlayListCount(), 0u);
    EXPECT_EQ(world.voices.size(), 1u);
    EXPECT_TRUE(Voice(1).playing);
    EXPECT_TRUE(Voice(1).looping);
    EXPECT_EQ(Voice(1).position, 0u);
    // Frequency, pan and volume appear only once, before the first play's stop, and are not
    // repeated for each looped play.
    EXPECT_EQ(Voice(1).calls, (Calls{"freq 0", "pan 0", "vol 0", "stop", "pos 0", "play loop", "stop", "pos 0",
                                     "play loop"}));

    // Switching to one-shot stops everything; one-shot plays then duplicate.
    item.SetLooped(false);
    EXPECT_FALSE(Voice(1).playing);
    item.Play(false);
    // The stop count of 4 is the two plays' stops plus one for each of the two changes of Looped.
    item.SetLooped(true);
    EXPECT_EQ(world.Playing(), 0);
    item.SetLooped(true);  // same value: nothing is stopped again
    EXPECT_EQ(Voice(1).stops, 4);
}

TEST_F(PlayRules, SettingsApplyAtEveryOneShotPlay) {
    Ready({{.name = "shot"}});
    TWaveCollectionItem& item = Item(0);
    // Settings are read at each one-shot play, so changing Pan affects voice 3 and leaves voice 2
    // at -2500.
    item.Frequency = 11025;
    item.Pan = -2500;
    item.Volume = -600;
    item.Play(false);
    EXPECT_EQ(Voice(2).calls, (Calls{"stop", "pos 0", "freq 11025", "pan -2500", "vol -600", "play once"}));
    item.Pan = 300;
    item.Play(false);
    EXPECT_EQ(Voice(3).pan, 300);
    EXPECT_EQ(Voice(2).pan, -2500);
}

TEST_F(PlayRules, WaitingSleepsInTenMillisecondStepsUntilTheVoiceEnds) {
    // A 45 ms play waits in five 10 ms sleeps, which leaves the clock at 50; a play that does not
    // wait adds no sleep and reuses finished voice 2.
    world.playLengthMs = 45;
    Ready({{.name = "shot"}});
    Item(0).Play(true);
    EXPECT_EQ(headless.Sleeps(), 5);
    EXPECT_EQ(headless.Clock(), 50u);
    EXPECT_FALSE(Voice(2).playing);
    Item(0).Play(false);
    EXPECT_EQ(headless.Sleeps(), 5);
    EXPECT_EQ(Voice(2).starts, 2);
}

TEST_F(PlayRules, AnItemWithoutSampleDataHasNoVoice) {
    // Items without frames get no voice: the one-shot item plays nothing, and the looped item
    // throws because it needs the main voice.
    Ready({{.name = "silent", .frames = 0}, {.name = "silent loop", .looped = true, .frames = 0}});
    EXPECT_TRUE(world.voices.empty());
    EXPECT_TRUE(Item(0).Initialized());
    EXPECT_EQ(Item(0).Buffer(), nullptr);
    Item(0).Play(false);
    EXPECT_EQ(Item(0).PlayListCount(), 0u);
    EXPECT_TRUE(world.voices.empty());
    EXPECT_EQ(test::ErrorOf<EDirectSoundBufferError>([&] { Item(1).Play(false); }), "IDirectSoundBuffer not made")
        << "a looped play without a main voice must fail";
}

TEST_F(PlayRules, WithoutADevicePlayDoesNothing) {
    world.noDevice = true;
    sound.Loaded();  // AutoInitialize: the missing device is not an error here
    EXPECT_FALSE(sound.Initialized());
    list.SetDXSound(&sound);
    Load({{.name = "shot"}, {.name = "hum", .looped = true}});
    // Items on a device that failed to open stay uninitialised, and their plays make no voice.
    EXPECT_FALSE(Item(0).Initialized());
    EXPECT_NO_THROW(Item(0).Play(false));
    EXPECT_NO_THROW(Item(1).Play(true));
    EXPECT_TRUE(world.voices.empty());
}

// A play before the device starts does nothing and opens no device; a later Initialize readies the
// items already loaded.
TEST_F(PlayRules, PlayBeforeTheDeviceIsInitialisedDoesNothing) {
    list.SetDXSound(&sound);
    Load({{.name = "shot"}});
    EXPECT_NO_THROW(Item(0).Play(false));
    EXPECT_EQ(world.devicesMade, 0);
    sound.Initialize();
    Item(0).Play(false);
    EXPECT_EQ(world.Playing(), 1) << "the device's initialisation made the item ready";
}

TEST_F(PlayRules, DuplicatesThePlatformRefusesAreReported) {
    Ready({{.name = "shot"}});
    // When the platform refuses duplicates, a one-shot play throws and its play list stays empty.
    world.refuseDuplicates = true;
    EXPECT_THROW(Item(0).Play(false), EDirectSoundBufferError);
    EXPECT_EQ(Item(0).PlayListCount(), 0u);
}

}  // namespace
}  // namespace skyrend::testing
