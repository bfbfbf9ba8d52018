// tests/platform/LoopbackSoundTest.cpp — voices mixed through the OpenAL Soft
// loopback device of the headless back-end.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <tuple>

#include "platform/headless/HeadlessPlatform.h"

namespace skyrend::platform {
namespace {

// Waves made at this rate map one sample to one output frame, which is why the tests compare the
// output index by index against the source.
constexpr int Rate = HeadlessPlatform::AudioRate;
// The pan that puts a mono voice wholly on the right: the left channel then stays at exactly zero,
// as the first test checks.
constexpr int FullRight = 10000;

// Block align is the bytes in one frame, for example 2 channels × 16 bits / 8 = 4, and the bytes
// per second are that times the rate. Format tag 1 is integer PCM. A rate of 0 gives zero bytes
// per second too, and the refused-format test relies on that.
WaveFormat Pcm(int channels, int bits, int rate = Rate) {
    return WaveFormat{.formatTag = 1,
                      .channels = static_cast<uint16_t>(channels),
                      .samplesPerSec = static_cast<uint32_t>(rate),
                      .avgBytesPerSec = static_cast<uint32_t>(rate * channels * bits / 8),
                      .blockAlign = static_cast<uint16_t>(channels * bits / 8),
                      .bitsPerSample = static_cast<uint16_t>(bits)};
}

// A mono 16-bit wave whose samples are all different and far from silence.
std::vector<int16_t> Ramp(int frames) {
    // Samples run 8000, 8007, 8014 and so on. Even at 1000 frames the last is 8000 + 6993 = 14993,
    // well inside int16. The step of 7 lets a frame shifted by one show up as a miss.
    std::vector<int16_t> s(frames);
    for (int i = 0; i < frames; ++i) s[i] = static_cast<int16_t>(8000 + 7 * i);
    return s;
}

// Callers pass the byte length themselves, as size() * 2, since each int16 sample is two bytes.
const uint8_t* Bytes(const std::vector<int16_t>& s) { return reinterpret_cast<const uint8_t*>(s.data()); }

class Loopback : public ::testing::Test {
protected:
    // Enabling audio makes RenderAudio keep the mix in Audio(). Without it the clock test below
    // finds Audio() empty. A fatal assertion here stops the test body from running when no device
    // can be made.
    void SetUp() override {
        p.EnableAudio(true);
        device = p.CreateSoundDevice();
        ASSERT_NE(device, nullptr) << "OpenAL Soft loopback device";
        EXPECT_TRUE(device->CreatePrimaryBuffer());
        device->SetCooperativeLevel(false);
    }

    // A voice of the samples, at the given pan (FullRight: all of it on the
    // right, at full level).
    std::unique_ptr<SoundVoice> Voice(const WaveFormat& format, const std::vector<int16_t>& samples, int pan = 0) {
        // Only EXPECT can be used here, because ASSERT needs a function returning void. Callers
        // must check for null themselves.
        VoiceError error;
        auto voice = device->CreateVoice(format, Bytes(samples), samples.size() * 2, error);
        EXPECT_NE(voice, nullptr) << error.reason;
        // A pan of 0 leaves the voice at its default, centred.
        if (voice && pan) voice->SetPan(pan);
        return voice;
    }

    // Renders `frames` and returns just those, left then right.
    std::vector<int16_t> Render(size_t frames) {
        // Audio() holds every frame rendered so far, interleaved left/right. Slicing from the old
        // size returns only this call's 2 × frames values.
        const size_t before = p.Audio().size();
        p.RenderAudio(frames);
        return {p.Audio().begin() + static_cast<long>(before), p.Audio().end()};
    }

    // Renders `playing` frames, after which the voice still plays, then on to
    // `ended` frames, by which it has stopped.
    void ExpectPlaysOutBetween(SoundVoice& voice, size_t playing, size_t ended) {
        // `ended` must not be below `playing`, since their difference is an unsigned count of
        // frames.
        Render(playing);
        EXPECT_TRUE(voice.IsPlaying()) << "after " << playing << " frames";
        Render(ended - playing);
        EXPECT_FALSE(voice.IsPlaying()) << "after " << ended << " frames";
    }

    // The platform is declared before the device, so members are destroyed in reverse order and
    // the device goes first.
    HeadlessPlatform p;
    std::unique_ptr<SoundDevice> device;
};

TEST_F(Loopback, VoicePlaysItsSamplesFromTheNextFrame) {
    const auto wave = Ramp(1000);
    auto voice = Voice(Pcm(1, 16), wave, FullRight);
    ASSERT_NE(voice, nullptr);
    // A newly made voice is idle, and 100 frames rendered before Play are pure silence.
    EXPECT_FALSE(voice->IsPlaying());
    const auto silence = Render(100);
    for (int16_t s : silence) ASSERT_EQ(s, 0);

    // The first frame rendered after Play already carries wave[0]: there is no startup delay.
    voice->Play(false);
    EXPECT_TRUE(voice->IsPlaying());
    const auto out = Render(1200);
    for (int i = 0; i < 1000; ++i) {
        ASSERT_EQ(out[2 * i], 0) << i;
        // The tolerance of 1 allows for rounding in the mixer.
        ASSERT_NEAR(out[2 * i + 1], wave[i], 1) << i;
    }
    // Frames past the 1000-sample wave are silent, and the one-shot voice has stopped by itself.
    for (int i = 1000; i < 1200; ++i) ASSERT_EQ(out[2 * i + 1], 0) << i;
    EXPECT_FALSE(voice->IsPlaying());
}

TEST_F(Loopback, VolumeIsHundredthsOfADecibel) {
    const auto wave = Ramp(400);
    auto voice = Voice(Pcm(1, 16), wave, FullRight);
    // Volume in hundredths of a decibel: -600 is -6 dB, a gain of 10^(-600/2000) = 10^-0.3 ≈
    // 0.501.
    voice->SetVolume(-600);  // -6 dB: about half
    voice->Play(false);
    const auto out = Render(400);
    const double gain = std::pow(10.0, -600 / 2000.0);
    for (int i = 0; i < 400; ++i) ASSERT_NEAR(out[2 * i + 1], wave[i] * gain, 1.5) << i;

    // -10000 is -100 dB, a gain of 10^-5. A sample near 8000 then becomes about 0.08 and rounds to
    // 0.
    voice->SetVolume(-10000);
    // Stop, rewinding and Play are needed before the voice plays again, since the one-shot wave
    // has ended.
    voice->Stop();
    voice->SetPosition(0);
    voice->Play(false);
    for (int16_t s : Render(400)) ASSERT_EQ(s, 0);
}

TEST_F(Loopback, CentredMonoIsEvenOnBothSides) {
    const auto wave = Ramp(300);
    auto voice = Voice(Pcm(1, 16), wave);
    voice->Play(false);
    const auto out = Render(300);
    // The centre gain is measured from the first frame rather than fixed. Any pan law between half
    // level and full level on each side passes.
    const double ratio = static_cast<double>(out[1]) / wave[0];
    EXPECT_GT(ratio, 0.5);
    EXPECT_LE(ratio, 1.0);
    for (int i = 0; i < 300; ++i) {
        // Both channels are identical, and each is the source scaled by that same gain.
        ASSERT_EQ(out[2 * i], out[2 * i + 1]) << i;
        ASSERT_NEAR(out[2 * i], wave[i] * ratio, 1.5) << i;
    }
}

TEST_F(Loopback, StereoAndEightBitWaves) {
    std::vector<int16_t> stereo(2 * 200);
    // An interleaved stereo wave: left rises from 1000, right falls from -3000.
    for (int i = 0; i < 200; ++i) {
        stereo[2 * i] = static_cast<int16_t>(1000 + i);
        stereo[2 * i + 1] = static_cast<int16_t>(-3000 - 5 * i);
    }
    auto voice = Voice(Pcm(2, 16), stereo);
    voice->Play(false);
    const auto out = Render(200);
    // A stereo wave at its own rate comes out as is, all 400 interleaved values.
    for (int i = 0; i < 400; ++i) ASSERT_NEAR(out[i], stereo[i], 1) << i;

    // 8-bit samples are unsigned around 128.
    const std::vector<uint8_t> bytes = {128, 192, 64, 255, 0, 128};
    VoiceError error;
    auto eight = device->CreateVoice(Pcm(1, 8), bytes.data(), bytes.size(), error);
    ASSERT_NE(eight, nullptr) << error.reason;
    eight->SetPan(FullRight);
    eight->Play(false);
    const auto out8 = Render(6);
    // Each expected value is (byte - 128) × 256. So 192 gives 16384, 0 gives -32768 and 255 gives
    // 32512.
    const int expected[] = {0, 64 * 256, -64 * 256, 127 * 256, -128 * 256, 0};
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(out8[2 * i + 1], expected[i], 1) << i;
}

TEST_F(Loopback, DuplicatesShareTheDataAndPlayOnTheirOwn) {
    const auto wave = Ramp(600);
    auto voice = Voice(Pcm(1, 16), wave, FullRight);
    voice->SetVolume(-600);
    // The copy is taken after SetVolume, so it starts with the original's -6 dB and full-right
    // pan.
    auto copy = voice->Duplicate();
    ASSERT_NE(copy, nullptr);
    voice->Play(false);
    // The original is 200 frames into its wave when the copy starts.
    Render(200);
    copy->Play(false);
    EXPECT_TRUE(voice->IsPlaying());
    // The original goes away; the copy keeps the shared samples alive.
    voice.reset();
    const auto out = Render(700);
    const double gain = std::pow(10.0, -600 / 2000.0);  // the copy took the original's settings
    for (int i = 0; i < 600; ++i) ASSERT_NEAR(out[2 * i + 1], wave[i] * gain, 1.5) << i;
    // 700 frames cover the whole 600-frame wave, so the copy has stopped.
    EXPECT_FALSE(copy->IsPlaying());

    // Two copies started together add up.
    auto a = copy->Duplicate();
    auto b = copy->Duplicate();
    // Both are set back to full volume, since the copies inherit -6 dB.
    a->SetVolume(0);
    b->SetVolume(0);
    a->SetPan(FullRight);
    b->SetPan(FullRight);
    a->Play(false);
    Render(100);
    // a is 100 frames ahead, so in this render a gives wave[100 + i] and b gives wave[i]. At i = 0
    // that is 8700 + 8000 = 16700, with no clipping anywhere in the range. The tolerance of 2
    // allows one rounding per voice.
    b->Play(false);
    const auto mixed = Render(100);
    for (int i = 0; i < 100; ++i) ASSERT_NEAR(mixed[2 * i + 1], wave[100 + i] + wave[i], 2) << i;
}

TEST_F(Loopback, LoopingRepeatsUntilStopped) {
    const auto wave = Ramp(100);
    auto voice = Voice(Pcm(1, 16), wave, FullRight);
    voice->Play(true);
    const auto out = Render(350);
    // 350 frames are three and a half passes of the 100-frame wave, each frame matching wave[i %
    // 100].
    for (int i = 0; i < 350; ++i) ASSERT_NEAR(out[2 * i + 1], wave[i % 100], 1) << i;
    EXPECT_TRUE(voice->IsPlaying());
    // Stop takes effect at once: IsPlaying is false before any rendering, and what follows is
    // silent.
    voice->Stop();
    EXPECT_FALSE(voice->IsPlaying());
    for (int16_t s : Render(200)) ASSERT_EQ(s, 0);
}

TEST_F(Loopback, StopKeepsThePositionAndPlayingAgainGoesOn) {
    const auto wave = Ramp(1000);
    auto voice = Voice(Pcm(1, 16), wave, FullRight);
    voice->Play(false);
    Render(150);
    voice->Stop();
    for (int16_t s : Render(50)) ASSERT_EQ(s, 0);
    voice->Play(false);
    auto out = Render(10);
    // After 150 frames, a stop and 50 silent frames, playback resumes at wave[150], not at the
    // start.
    EXPECT_NEAR(out[1], wave[150], 1);
    // Play on a voice that plays changes nothing.
    voice->Play(false);
    out = Render(10);
    // The 10 frames before this began at 150, so the next one is wave[160].
    EXPECT_NEAR(out[1], wave[160], 1);
    // From the start again, as the sound layer replays a voice.
    voice->Stop();
    voice->SetPosition(0);
    voice->Play(false);
    out = Render(10);
    EXPECT_NEAR(out[1], wave[0], 1);
    // A position past the end is refused.
    voice->SetPosition(5000);
    out = Render(10);
    EXPECT_NEAR(out[1], wave[10], 1);
}

// Eight devices' worth of one-shot voices can play at once.
TEST_F(Loopback, ManyVoicesAtOnce) {
    const auto wave = Ramp(100);
    auto voice = Voice(Pcm(1, 16), wave);
    std::vector<std::unique_ptr<SoundVoice>> copies;
    // 1000 duplicates plus the original all play at the same time.
    for (int i = 0; i < 1000; ++i) {
        copies.push_back(voice->Duplicate());
        ASSERT_NE(copies.back(), nullptr) << i;
        copies.back()->Play(false);
    }
    Render(10);
    for (auto& copy : copies) ASSERT_TRUE(copy->IsPlaying());
    Render(100);
    // 110 frames in all pass the 100-frame wave, so every copy has stopped.
    for (auto& copy : copies) ASSERT_FALSE(copy->IsPlaying());
}

TEST_F(Loopback, IsPlayingEndsWithTheWave) {
    const auto wave = Ramp(500);
    auto voice = Voice(Pcm(1, 16), wave);
    voice->Play(false);
    // A 500-frame wave still plays after 499 frames and has stopped after 501, so IsPlaying tracks
    // the end to within a frame.
    ExpectPlaysOutBetween(*voice, 499, 501);
}

TEST_F(Loopback, FrequencySetsTheRate) {
    const auto wave = Ramp(1000);
    auto voice = Voice(Pcm(1, 16), wave, FullRight);
    // Twice the output rate steps two samples per frame: output frame i is wave[2i].
    voice->SetFrequency(2 * Rate);
    voice->Play(false);
    const auto out = Render(400);
    for (int i = 0; i < 400; ++i) ASSERT_NEAR(out[2 * i + 1], wave[2 * i], 1) << i;
    // 400 frames have used 800 samples. The remaining 200 take 100 more frames, and the extra
    // frame is there to see the end.
    Render(101);
    EXPECT_FALSE(voice->IsPlaying());  // done in half the time

    // A wave recorded at half the rate plays at its own rate: twice as long.
    auto slow = Voice(Pcm(1, 16, Rate / 2), wave);
    // A frequency of 0 returns the voice to its wave's own rate. At Rate / 2 the 1000 samples last
    // about 2000 output frames.
    slow->SetFrequency(0);
    slow->Play(false);
    ExpectPlaysOutBetween(*slow, 1990, 2010);
}

// A refused voice says which step failed: a format the mixer cannot play and
// a mixer out of voices mean no buffer is made; data that cannot be put into
// a made buffer means it cannot be filled.
TEST_F(Loopback, RefusedVoicesSayWhetherTheyWereNotMadeOrNotFilled) {
    const auto wave = Ramp(100);
    VoiceError error;
    WaveFormat floats = Pcm(1, 32);
    floats.formatTag = 3;
    WaveFormat misaligned = Pcm(2, 16);
    misaligned.blockAlign = 2;
    // In turn these are float samples, 24 bits, 3 channels, a rate of 0, and a block align of 2
    // where 2 channels × 16 bits / 8 = 4.
    for (WaveFormat bad : {floats, Pcm(1, 24), Pcm(3, 16), Pcm(1, 16, 0), misaligned}) {
        // The error is cleared on each pass, so each format's failure is checked on its own.
        error = {};
        EXPECT_EQ(device->CreateVoice(bad, Bytes(wave), 200, error), nullptr);
        EXPECT_EQ(error.failure, VoiceFailure::NotMade);
        EXPECT_NE(error.reason.find("unsupported wave format"), std::string::npos) << error.reason;
    }
    error = {};
    // A null data pointer with 200 bytes is refused as NotFilled, not as NotMade.
    EXPECT_EQ(device->CreateVoice(Pcm(1, 16), nullptr, 200, error), nullptr);
    EXPECT_EQ(error.failure, VoiceFailure::NotFilled) << error.reason;

    auto voice = Voice(Pcm(1, 16), wave);
    std::vector<std::unique_ptr<SoundVoice>> copies;
    // The loop duplicates until the mixer refuses or 10000 copies exist. The original voice holds
    // one slot as well.
    for (auto copy = voice->Duplicate(); copy && copies.size() < 10000; copy = voice->Duplicate())
        copies.push_back(std::move(copy));
    ASSERT_LT(copies.size(), 10000u) << "the mixer has a limit of voices";
    error = {};
    EXPECT_EQ(device->CreateVoice(Pcm(1, 16), Bytes(wave), 200, error), nullptr);
    EXPECT_EQ(error.failure, VoiceFailure::NotMade) << error.reason;
    // Freeing one copy gives back its slot, so the next voice can be made.
    copies.pop_back();
    EXPECT_NE(device->CreateVoice(Pcm(1, 16), Bytes(wave), 200, error), nullptr) << "a freed voice can be had again";
}

TEST_F(Loopback, EmptyAndRaggedData) {
    VoiceError error;
    // Zero bytes of data make a valid voice. It plays nothing and has stopped within 10 frames.
    auto empty = device->CreateVoice(Pcm(1, 16), nullptr, 0, error);
    ASSERT_NE(empty, nullptr) << error.reason;
    empty->Play(false);
    Render(10);
    EXPECT_FALSE(empty->IsPlaying());
    // A trailing half frame is left out.
    const auto wave = Ramp(10);
    // 19 bytes are nine whole 16-bit frames and one stray byte. Frame 8 is the last heard, and
    // frame 9 is silent.
    auto ragged = device->CreateVoice(Pcm(1, 16), Bytes(wave), 19, error);
    ASSERT_NE(ragged, nullptr) << error.reason;
    ragged->SetPan(FullRight);
    ragged->Play(false);
    const auto out = Render(12);
    EXPECT_NEAR(out[2 * 8 + 1], wave[8], 1);
    EXPECT_EQ(out[2 * 9 + 1], 0);
}

TEST(LoopbackClock, AudioFollowsTheVirtualClock) {
    HeadlessPlatform p;
    p.EnableAudio(true);
    // SetClock only sets the starting time. Frames are counted from the time that passes after it.
    p.SetClock(5000);
    for (int step = 1; step <= 30; ++step) {
        p.AdvanceClock(33);
        // The count comes from the total time, not from summing steps. One 33 ms step gives 1455
        // frames, because 1455.3 is truncated. Thirty steps (990 ms) give 43659 frames, not 30 ×
        // 1455 = 43650.
        EXPECT_EQ(p.AudioFramesRendered(), uint64_t(step) * 33 * 44100 / 1000);
        p.SyncAudio();  // already there: nothing more
        EXPECT_EQ(p.AudioFramesRendered(), uint64_t(step) * 33 * 44100 / 1000);
    }
    EXPECT_EQ(p.Audio().size(), 2 * HeadlessPlatform::AudioFramesAt(990));
    // Sleeping advances the virtual clock too, to 1000 ms, which is exactly 44100 frames.
    p.SleepMs(10);
    EXPECT_EQ(p.AudioFramesRendered(), HeadlessPlatform::AudioFramesAt(1000));
    // TakeAudio hands over the whole mix so far and leaves Audio() empty.
    EXPECT_EQ(p.TakeAudio().size(), 2u * 44100);
    EXPECT_TRUE(p.Audio().empty());
    // Frames rendered ahead of the clock are not rendered again.
    p.RenderAudio(100);
    p.AdvanceClock(10);
    EXPECT_EQ(p.AudioFramesRendered(), HeadlessPlatform::AudioFramesAt(1010));
    EXPECT_EQ(p.Audio().size(), 2 * (HeadlessPlatform::AudioFramesAt(1010) - 44100));
}

TEST(LoopbackClock, VoicesFinishAsTimePassesEvenWhenTheMixIsDropped) {
    HeadlessPlatform p;
    auto device = p.CreateSoundDevice();
    ASSERT_NE(device, nullptr);
    // 4410 frames at 44100 frames a second.
    const auto wave = Ramp(4410);  // 100 ms
    VoiceError error;
    auto voice = device->CreateVoice(Pcm(1, 16), Bytes(wave), wave.size() * 2, error);
    ASSERT_NE(voice, nullptr) << error.reason;
    voice->Play(false);
    // Without EnableAudio the voice still advances with the clock: playing after 66 ms, stopped
    // after 132 ms.
    p.AdvanceClock(66);
    EXPECT_TRUE(voice->IsPlaying());
    p.AdvanceClock(66);
    EXPECT_FALSE(voice->IsPlaying());
    EXPECT_TRUE(p.Audio().empty());
    EXPECT_EQ(p.AudioFramesRendered(), HeadlessPlatform::AudioFramesAt(132));
}

TEST(LoopbackClock, WithoutSoundTheMixIsSilent) {
    HeadlessPlatform p;
    p.EnableAudio(true);
    p.DisableSound();
    // With sound disabled no device can be made.
    EXPECT_EQ(p.CreateSoundDevice(), nullptr);
    // Rendering still works and gives silence: 1455 frames are 2910 zero samples.
    p.RenderAudio(1455);
    ASSERT_EQ(p.Audio().size(), 2u * 1455);
    for (int16_t s : p.Audio()) ASSERT_EQ(s, 0);
}

TEST_F(Loopback, WritesTheMixAsAWaveFile) {
    const auto wave = Ramp(50);
    auto voice = Voice(Pcm(1, 16), wave, FullRight);
    voice->Play(false);
    p.RenderAudio(1456);
    const std::string path = ::testing::TempDir() + "/skyrend_mix.wav";
    ASSERT_TRUE(p.WriteAudio(path));
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::remove(path.c_str());
    // A 44-byte header, then 1456 stereo 16-bit frames of 4 bytes each.
    ASSERT_EQ(file.size(), 44u + 1456 * 4);
    // Both readers are little-endian, as the wave header stores its numbers.
    auto u32 = [&](size_t at) { return file[at] | file[at + 1] << 8 | file[at + 2] << 16 | uint32_t(file[at + 3]) << 24; };
    auto u16 = [&](size_t at) { return uint16_t(file[at] | file[at + 1] << 8); };
    auto text = [&](size_t at, size_t n) { return std::string(file.begin() + at, file.begin() + at + n); };
    EXPECT_EQ(text(0, 4) + text(8, 8) + text(36, 4), "RIFFWAVEfmt data");
    // The sizes, PCM, stereo, the rate and 16 bits.
    EXPECT_EQ(std::make_tuple(u32(4), u16(20), u16(22), u32(24), u16(34), u32(40)),
              std::make_tuple(36u + 1456 * 4, 1, 2, 44100u, 16, 1456u * 4));
    // Frame 3 starts at 44 + 4 × 3, and its right sample is the second two bytes.
    EXPECT_NEAR(static_cast<int16_t>(u16(44 + 4 * 3 + 2)), wave[3], 1);  // frame 3, right
}

}  // namespace
}  // namespace skyrend::platform
