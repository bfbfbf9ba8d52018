// tests/replay/ReplayFileTest.cpp — replay files written and read back: the
// folding of the idle polling, the player's answers and what it notices,
// and every way a file can be refused, each with its exact one-line error.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "platform/Files.h"
#include "platform/replay/ReplayReader.h"
#include "platform/replay/ReplayPlayer.h"
#include "platform/replay/ReplayWriter.h"
#include "tests/support/ErrorOf.h"

namespace skyrend::platform::replay {
namespace {

// A replay written by the writer into a temporary file, and its bytes.
class ReplayFileTest : public ::testing::Test {
protected:
    // One file per test: CTest runs the tests side by side.
    std::string path_ = ::testing::TempDir() + "replay-test-" +
                        ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".skr";
    // Each test writes its own file, and it is removed after the test.
    void TearDown() override { std::remove(path_.c_str()); }

    // The tests always read the file after the writer has been destroyed: WriteSession's writer
    // goes at return, and the others live in braces.
    std::vector<uint8_t> Bytes() {
        std::ifstream in(path_, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    static ask::Cursor At(int x, int y) {
        ask::Cursor a;
        a.x = x, a.y = y;
        return a;
    }
    static ask::Poll Got(const Message& message) {
        ask::Poll a;
        a.got = true, a.message = message;
        return a;
    }
    // A presented frame's hash against the recorded one; the recorded success.
    static bool Present(ReplayPlayer& player, uint64_t hash) {
        ask::Present frame;
        frame.hash = hash;
        // Take compares the hash given with the recorded one and fills `ok` from the recording.
        player.Take(frame);
        return frame.ok;
    }

    // Two ticks: the loop spinning on the clock, a cursor, a frame, cues.
    void WriteSession(bool end) {
        ReplayWriter w(path_);
        // The first tick reads the clock 33 × 50 = 1650 times behind empty polls, with the time
        // rising one millisecond every 50 reads.
        w.Clock(1000);
        for (int ms = 1; ms <= 33; ++ms)
            for (int spin = 0; spin < 50; ++spin) {
                w.EmptyPoll();
                w.Clock(1000 + ms);
            }
        w.Record(At(3, 4));
        ask::Present frame;
        frame.ok = true;
        frame.hash = 0x1234;
        // The hash 0x1234 is the one the playback tests present again.
        w.Record(frame);
        w.Tick({{0, 0}});
        w.EmptyPoll();
        // In the second tick the clock jumps from 1033 to 1040 after a single empty poll.
        w.Clock(1040);
        // The same cursor as before, which the writer keeps as a repeat of the last.
        w.Record(At(3, 4));
        w.Record(frame);
        w.Tick({});
        // Leaving out the end gives a file that stops early, for the truncation test.
        if (end) w.End();
    }

    // The name "f.skr" begins every error message checked below.
    ReplayFile Parse(std::vector<uint8_t> bytes) { return ParseReplay("f.skr", std::move(bytes)); }
};

TEST_F(ReplayFileTest, SpinningOnTheClockFoldsIntoIdleStepsAndPlaysBackWithoutTheRepeats) {
    WriteSession(true);
    const ReplayFile file = Parse(Bytes());
    EXPECT_TRUE(file.endedNormally);
    EXPECT_EQ(file.ticks, 2u);
    EXPECT_EQ(file.frames, 2u);
    // 10 header bytes, then a few bytes a tick although the clock was read 1650 times.
    EXPECT_LT(file.bytes.size(), 50u);

    ReplayPlayer player(file);
    Message m;
    EXPECT_EQ(player.Clock(), 1000u);
    // The 50 polls of each millisecond play back as one empty Poll, after which the clock is one
    // millisecond later.
    for (uint32_t ms = 1; ms <= 33; ++ms) {
        EXPECT_FALSE(player.Poll(m));
        EXPECT_EQ(player.Clock(), 1000 + ms);
    }
    ask::Cursor a;
    ASSERT_TRUE(player.Take(a));
    EXPECT_EQ(a.x, 3);
    EXPECT_TRUE(Present(player, 0x1234));
    player.EndTick({{0, 0}});
    EXPECT_FALSE(player.Poll(m));
    EXPECT_EQ(player.Clock(), 1040u);
    EXPECT_EQ(player.RecordedClock(), 1040u);
    ASSERT_TRUE(player.Take(a));   // written as "same as the last"
    EXPECT_EQ(a.y, 4);
    Present(player, 0x1234);
    player.EndTick({});
    // Both frames matched their recorded hashes, so no difference was noted.
    EXPECT_FALSE(player.FirstDifference());
    // After the last tick, Poll gives Close so that the game shuts down.
    ASSERT_TRUE(player.Poll(m));
    EXPECT_EQ(m.kind, MessageKind::Close);
    EXPECT_EQ(player.Ticks(), 2u);
}

// Every button of the window system's mouse is kept, the side buttons too.
TEST_F(ReplayFileTest, MouseDownsKeepTheirButton) {
    // Buttons beyond the first three, up to 254, survive the round trip, and so does the negative
    // x.
    const int buttons[] = {0, 4, 254};
    {
        ReplayWriter w(path_);
        w.Clock(1000);
        for (int button : buttons) {
            ask::Poll a = Got(Message{.kind = MessageKind::MouseDown, .x = -3, .y = 7, .button = button});
            w.Record(a);
        }
        w.End();
    }
    const ReplayFile file = Parse(Bytes());
    ReplayPlayer player(file);
    EXPECT_EQ(player.Clock(), 1000u);
    for (int button : buttons) {
        Message m;
        ASSERT_TRUE(player.Poll(m));
        EXPECT_EQ(m.kind, MessageKind::MouseDown);
        EXPECT_EQ(m.button, button);
        EXPECT_EQ(m.x, -3);
    }
}

TEST_F(ReplayFileTest, ThePlayerNotesTheFirstDifferenceAndLeavesAtAWrongQuestion) {
    WriteSession(true);
    const ReplayFile file = Parse(Bytes());
    ReplayPlayer player(file);
    Message m;
    player.Clock();
    // Reading the clock through the idle steps, without polling, still matches the recording.
    for (int ms = 1; ms <= 33; ++ms) player.Clock();   // the idle steps' polls may be left out
    ask::Cursor a;
    player.Take(a);
    // Present still returns the recorded success while the hash differs.
    EXPECT_TRUE(Present(player, 0x9999));
    player.EndTick({{1, 0}});
    ASSERT_TRUE(player.FirstDifference());
    EXPECT_EQ(player.FirstDifference()->tick, 1u);
    // Both hashes appear as 16 hex digits, and the frame is named by its tick.
    EXPECT_EQ(player.FirstDifference()->what, "frame 1 differs (hash 0000000000009999, recorded 0000000000001234)");

    ReplayPlayer wrong(file);
    wrong.Clock();
    ask::Keyboard keyboard;
    // The first request does not match the recording, so playback finishes and the next Poll only
    // gives Close.
    EXPECT_FALSE(wrong.Take(keyboard));
    EXPECT_TRUE(wrong.Finished());
    EXPECT_EQ(wrong.FirstDifference()->what,
              "the game asked for the keyboard where the recording has an idle step (recording byte 13)");
    ASSERT_TRUE(wrong.Poll(m));
    EXPECT_EQ(m.kind, MessageKind::Close);
}

TEST_F(ReplayFileTest, AMessageAfterEmptyPollsComesToTheNextPollAndEndlessPollingEndsThePlayback) {
    {
        ReplayWriter w(path_);
        w.EmptyPoll();
        w.EmptyPoll();
        ask::Poll key = Got(Message{.kind = MessageKind::KeyDown, .key = 27});
        w.Record(key);
        w.EmptyPoll();
        w.Clock(5);
        w.Tick({});
        w.End();
    }
    const ReplayFile file = Parse(Bytes());
    ReplayPlayer player(file);
    Message m;
    // A message recorded after empty polls comes to the first Poll at once: the empty ones are not
    // replayed.
    ASSERT_TRUE(player.Poll(m));
    EXPECT_EQ(m.key, 27);
    EXPECT_EQ(player.Clock(), 5u);
    player.EndTick({});
    EXPECT_FALSE(player.FirstDifference());

    // A game that only polls where the recording reads the clock waits for ever.
    ReplayPlayer waiting(file);
    waiting.Poll(m);
    uint64_t polls = 0;
    while (!waiting.Poll(m)) ++polls;
    EXPECT_EQ(polls, ReplayPlayer::MaxStalledPolls);
    EXPECT_EQ(m.kind, MessageKind::Close);
    ASSERT_TRUE(waiting.FirstDifference());
    EXPECT_EQ(waiting.FirstDifference()->what,
              "the game waits for a message where the recording has the clock (recording byte 17)");
}

TEST_F(ReplayFileTest, FilesThatDifferFromTheRecordedOnesAreNamed) {
    const std::string same = ::testing::TempDir() + "replay-same.cfg";
    const std::string other = ::testing::TempDir() + "replay-other.cfg";
    std::ofstream(same) << "60\r\n";
    std::ofstream(other) << "61\r\n";
    {
        ReplayWriter w(path_);
        for (const std::string& name : {same, other}) {
            FileSeen file;
            file.file = name;
            // A size and a hash are recorded for each file.
            ASSERT_TRUE(FingerprintFile(name, file.size, file.hash));
            w.Record(file);
        }
        w.Tick({});
        w.End();
    }
    // "62" is the same size as "61", so only the hash can show the change.
    std::ofstream(other) << "62\r\n";
    const ReplayFile file = Parse(Bytes());
    ReplayPlayer player(file);
    Message m;
    player.Poll(m);
    // By the first Poll, only the changed file is named.
    EXPECT_EQ(player.DifferingFiles(), std::set<std::string>{other});
    std::remove(same.c_str());
    std::remove(other.c_str());
}

TEST_F(ReplayFileTest, AFileThatStopsEarlyPlaysItsWholeTicks) {
    WriteSession(false);
    std::vector<uint8_t> bytes = Bytes();
    ReplayFile whole = Parse(bytes);
    EXPECT_EQ(whole.ticks, 2u);
    // Two whole ticks were written and there is no end, so both ticks play and a note gives the
    // end byte.
    EXPECT_EQ(whole.early, "f.skr: the recording stops after tick 2 at byte " + std::to_string(bytes.size()) +
                               " without its end (the session did not end normally)");
    // Cut inside the second tick's frame hash.
    bytes.resize(bytes.size() - 5);
    ReplayFile cut = Parse(bytes);
    EXPECT_EQ(cut.ticks, 1u);
    EXPECT_EQ(cut.frames, 1u);
    EXPECT_EQ(cut.early, "f.skr: the recording ends inside tick 2 at byte " + std::to_string(bytes.size()) +
                             " (the session did not end normally); played up to tick 1");
    EXPECT_LT(cut.playEnd, bytes.size());
}

// Each row: how the good file is spoiled, and the error it must give.
struct Spoiled {
    // A row's label, shown when its check fails.
    const char* name;
    // Changes a copy of the good file in place.
    void (*spoil)(std::vector<uint8_t>& bytes);
    // The exact one-line error, with the file name and the byte offset.
    const char* error;
};

// Byte 8 is the version and byte 10 starts the first record. The last row appends at the old end,
// so the good file is 41 bytes long.
const Spoiled SpoiledFiles[] = {
    {"bad magic", [](std::vector<uint8_t>& b) { b[0] = 'X'; }, "f.skr: not a Skyrend replay (no SKYRPLAY mark) at byte 0"},
    {"empty", [](std::vector<uint8_t>& b) { b.clear(); }, "f.skr: not a Skyrend replay (no SKYRPLAY mark) at byte 0"},
    {"cut header", [](std::vector<uint8_t>& b) { b.resize(9); }, "f.skr: the replay ends inside its header at byte 9"},
    {"newer version", [](std::vector<uint8_t>& b) { b[8] = 2; },
     "f.skr: replay format version 2 is newer than this program's (1) at byte 8"},
    {"version 0", [](std::vector<uint8_t>& b) { b[8] = 0; }, "f.skr: unknown replay format version 0 at byte 8"},
    {"unknown kind", [](std::vector<uint8_t>& b) { b[10] = 0x3f; }, "f.skr: corrupt replay: an unknown record kind 63 at byte 10"},
    {"repeat never given", [](std::vector<uint8_t>& b) { b[10] = 0x87; },
     "f.skr: corrupt replay: a repeat of the cursor that was never given at byte 10"},
    {"bad yes/no", [](std::vector<uint8_t>& b) { b[10] = 6, b[11] = 2; }, "f.skr: corrupt replay: a yes/no byte of 2 at byte 10"},
    {"number too long", [](std::vector<uint8_t>& b) { b.insert(b.begin() + 11, 10, 0xff); },
     "f.skr: corrupt replay: a number too long at byte 10"},
    {"record after the end", [](std::vector<uint8_t>& b) { b.push_back(6), b.push_back(1); },
     "f.skr: corrupt replay: a record after the end of the session at byte 41"},
};

TEST_F(ReplayFileTest, SpoiledFilesGiveOneErrorNamingTheFileAndTheByte) {
    WriteSession(true);
    const std::vector<uint8_t> good = Bytes();
    for (const Spoiled& s : SpoiledFiles) {
        // Every row starts from a fresh copy, so one row's change never affects the next.
        std::vector<uint8_t> bytes = good;
        s.spoil(bytes);
        // The text of the ReplayError thrown while parsing must equal the row's error exactly.
        EXPECT_EQ(test::ErrorOf<ReplayError>([&] { Parse(bytes); }), s.error) << s.name;
    }
}

TEST_F(ReplayFileTest, AMissingFileIsAnErrorAtByteZero) {
    // The system's own reason appears in parentheses, and the offset is byte 0.
    EXPECT_EQ(test::ErrorOf<ReplayError>([&] { LoadReplay(path_ + ".none"); }),
              path_ + ".none: cannot be read (No such file or directory) at byte 0");
}

}  // namespace
}  // namespace skyrend::platform::replay
