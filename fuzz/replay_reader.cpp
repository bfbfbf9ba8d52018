// fuzz/replay_reader.cpp — any bytes as a replay file: one ReplayError, or a
// file that a player can be asked through to its end, never a crash or a
// hang.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/replay/ReplayPlayer.h"
#include "platform/replay/ReplayReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace skyrend::platform::replay;
    ReplayFile file;
    try {
        file = ParseReplay("fuzz.skr", std::vector<uint8_t>(data, data + size));
    } catch (const ReplayError&) {
        return 0;
    }
    if (file.playEnd > file.bytes.size() || file.frames > file.bytes.size() || file.ticks > file.bytes.size())
        std::abort();
    // The questions of a game loop in turn; the player must run out (or
    // leave the recording) within a bounded number of them.
    ReplayPlayer player(file);
    namespace ask = skyrend::platform::ask;
    skyrend::platform::Message message;
    ask::Keyboard keyboard;
    ask::Foreground foreground;
    ask::Cursor cursor;
    ask::VoicePlaying playing;
    ask::Present frame;
    for (size_t round = 0; !player.Finished(); ++round) {
        if (round > 4 * file.bytes.size() + 16) std::abort();
        player.Poll(message);
        player.Clock();
        switch (round % 4) {
            case 0: player.Take(keyboard); break;
            case 1: player.Take(foreground); break;
            case 2: player.Take(cursor); break;
            default: player.Take(playing); break;
        }
        player.Take(frame);
        player.EndTick({});
    }
    return 0;
}
