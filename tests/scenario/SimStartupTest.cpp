// tests/scenario/SimStartupTest.cpp — the simulator's start-up and its
// failure paths (the measured rate, the status line, errors from missing or
// bad files and what they leave behind), the script's order, and the mixed
// sound of held fire.

#include <cmath>
#include <utility>

#include "media/WaveCollection.h"
#include "tests/scenario/SimRun.h"

namespace skyrend::test {
namespace {

using SimStartupTest = SimRun;
using Errors = std::vector<std::string>;

bool Shows(const StepRecord& r, const std::string& text) {
    return std::any_of(r.text.begin(), r.text.end(), [&](auto& t) { return t.x == 0 && t.y == 0 && t.text == text; });
}

TEST_F(SimStartupTest, TheRateIsMeasuredAfterOneSecondAndTheStatusLineShowsIt) {
    FreshGame(60);
    const auto lines = Run(40);
    ASSERT_EQ(lines.size(), 41u);
    for (int i = 1; i <= 40; ++i) {
        EXPECT_EQ(lines[i].Int("TickRate"), i <= 30 ? 0 : 30) << i;
        EXPECT_TRUE(i > 30 || lines[i].record.ticked) << i;
    }
    EXPECT_TRUE(Shows(lines[1].record, "FPS: 0, Explosions0"));
    EXPECT_TRUE(Shows(lines[31].record, "FPS: 30, Explosions0"));
    for (const auto& l : lines) EXPECT_EQ(l.record.errors, Errors{});
    EXPECT_EQ(lines[40].Int("clock"), 40 * 33);
    for (auto [key, value] : {std::pair("clock", 0), {"DisplayWidth", 1024}, {"ScreenWidth", 1024},
                              {"MenuOverlayShown", 1}, {"EnemyCount", 60}})
        EXPECT_EQ(lines[0].Int(key), value) << key;
}

// schiffe.cfg missing: the new index is stored, the profile is not applied;
// the set-up stopped inside the activation, before the timer's own attach,
// so the display stays at its first mode and no frame runs.
TEST_F(SimStartupTest, BadOrMissingFilesStopTheSetUpWithTheirErrorBox) {
    FreshGame(60);
    Write("aufloesung.cfg", "2\n");
    fs::remove(game / "schiffe.cfg");
    auto lines = Run(2);
    EXPECT_EQ(lines[0].record.errors, Errors{"Datei nicht gefunden."});
    for (auto [key, value] : {std::pair("ResolutionIndex", 2), {"ScreenWidth", 0}, {"DisplayWidth", 1024}})
        EXPECT_EQ(lines[0].Int(key), value) << key;
    for (const auto& l : lines) EXPECT_FALSE(l.record.ticked);

    FreshGame(60);  // a trailing space is not an integer
    Write("aufloesung.cfg", "1 \n");
    EXPECT_EQ(Run(1)[0].record.errors, Errors{"'1 ' ist kein gültiger Integerwert."});

    FreshGame(60);  // a missing picture file stops the set-up at that file
    fs::remove(game / "gfx" / "enemy1.dxg");
    lines = Run(1);
    EXPECT_EQ(lines[0].record.errors, Errors{"Datei gfx\\enemy1.dxg kann nicht geöffnet werden."});
    for (const char* key : {"EnemyCount", "ScreenWidth"}) EXPECT_EQ(lines[0].Int(key), 0) << key;

    fs::create_directories(work / "empty");  // started where the files are not
    EXPECT_EQ(Run(1, "", {}, work / "empty")[0].record.errors,
              Errors{"Datei gfx\\star1.dxg kann nicht geöffnet werden."});
}

TEST_F(SimStartupTest, EventsReachTheGameAtTheirStepWhateverTheirOrderInTheScript) {
    FreshGame(60);
    std::vector<int64_t> shown;
    for (const auto& l : Run(6, "5 key Escape\n3 key Escape\n")) shown.push_back(l.Int("MenuOverlayShown"));
    EXPECT_EQ(shown, (std::vector<int64_t>{1, 1, 1, 0, 0, 1, 1}));
}

// Held fire plays the shot every 10 frames, on the eight devices in turn,
// and each shot in the mix starts where its cue was played, at its level.
TEST_F(SimStartupTest, HeldFireSoundsEveryTenFramesWhereItsCueWasPlayed) {
    FreshGame(0);
    std::vector<int64_t> cueSteps, expected, onsets;
    std::vector<int32_t> devices;
    for (const auto& l : Run(100, "1 key Escape\n1 hold Space\n")) {
        for (const auto& c : l.record.cues) {
            if (c.item == 0) cueSteps.push_back(l.record.step);
            devices.push_back(c.device);
        }
    }
    for (int64_t s = 1; s < 101; s += 10) expected.push_back(s);
    EXPECT_EQ(cueSteps, expected);
    EXPECT_EQ(devices, (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 0, 1}));

    const size_t frames = mix.size() / 2;
    EXPECT_EQ(frames, 100u * 33 * 44100 / 1000);  // the total follows the clock
    TWaveCollection sounds;
    sounds.LoadFromFile((game / "sfx" / "weapons.dxw").string());
    const TWave& shot = sounds.GetItem(0).Wave;
    const auto* shotSamples = reinterpret_cast<const int16_t*>(shot.Data().data());
    const size_t shotLength = shot.Data().size() / 2;
    int shotPeak = 0, mixPeak = 0;
    for (size_t i = 0; i < shotLength; ++i) shotPeak = std::max(shotPeak, std::abs(int(shotSamples[i])));
    for (size_t i = 0; i < frames; ++i) mixPeak = std::max(mixPeak, std::abs(int(mix[2 * i])));
    // Every 10 ms window of the left channel: loud while a shot sounds,
    // silent between shots.
    auto rms = [&](size_t from) {
        double sum = 0;
        for (size_t i = from; i < from + 441; ++i) sum += double(mix[2 * i]) * mix[2 * i];
        return std::sqrt(sum / 441);
    };
    double before = rms(0);
    for (size_t w = 1; (w + 1) * 441 < frames; before = rms(w * 441), ++w)
        if (rms(w * 441) > 300 && before < 30) onsets.push_back(static_cast<int64_t>(w * 10));
    ASSERT_EQ(onsets.size(), cueSteps.size());
    for (size_t i = 0; i < onsets.size(); ++i) {
        EXPECT_GE(onsets[i], 33 * cueSteps[i] - 10);
        EXPECT_LE(onsets[i], 33 * cueSteps[i] + 40);
    }
    // The shot's own length: ~0.26 s of sound, then silence before the next.
    const double lengthMs = 1000.0 * static_cast<double>(shotLength) / shot.Format().SamplesPerSec;
    EXPECT_GT(lengthMs, 150);
    EXPECT_LT(lengthMs, 330);
    EXPECT_GT(mixPeak, 0.3 * shotPeak);
    EXPECT_LT(mixPeak, 1.2 * shotPeak);
}

}  // namespace
}  // namespace skyrend::test
