// fuzz/input_script.cpp — any text as the simulator's input script: events
// or an error naming the line, never a crash.
//
// What parses is written back in the script's own words and must parse to
// the same events.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "harness/InputScript.h"

namespace {

using skyrend::EventKind;
using skyrend::ScriptEvent;

// Writes an event back as one script line ending in a newline. Keys are always written as decimal
// codes and coordinates as plain integers, so "3 key Space" comes back as "3 key 32", which
// ParseKeyName reads to the same key 32.
std::string Line(const ScriptEvent& e) {
    std::string line = std::to_string(e.step);
    switch (e.kind) {
        case EventKind::Hold:
            line += " hold";
            for (uint16_t key : e.keys) line += " " + std::to_string(key);
            break;
        case EventKind::Key:
            // at(0) would throw on an empty key list, but the entry point has already checked that
            // a Key event has exactly one key before Line is called.
            line += " key " + std::to_string(e.keys.at(0));
            break;
        case EventKind::Mouse:
        case EventKind::Click:
            line += e.kind == EventKind::Mouse ? " mouse " : " click ";
            line += std::to_string(e.x) + " " + std::to_string(e.y);
            break;
        case EventKind::Deactivate:
            line += " deactivate";
            break;
        case EventKind::Activate:
            line += " activate";
            break;
    }
    return line + "\n";
}

// Events match only when step, kind, the whole key list in order, and both coordinates are equal.
bool Same(const ScriptEvent& a, const ScriptEvent& b) {
    return a.step == b.step && a.kind == b.kind && a.keys == b.keys && a.x == b.x && a.y == b.y;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace skyrend;
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<ScriptEvent> events;
    std::string error;
    if (!ParseInputScript(text, events, error)) {
        // Any text may be rejected, but only with a message that begins "line ", as the parser's
        // fail lambda writes it. Any other error text stops the fuzzer.
        if (error.rfind("line ", 0) != 0) std::abort();
        return 0;
    }
    std::string again;
    for (const ScriptEvent& e : events) {
        // These are the two rules the parser enforces on what it accepts: the step is never
        // negative, and a Key event carries exactly one key.
        if (e.step < 0 || (e.kind == EventKind::Key && e.keys.size() != 1)) std::abort();
        again += Line(e);
    }
    std::vector<ScriptEvent> reread;
    // The rewritten text must parse without error and give exactly as many events. Each event must
    // then equal its original, position by position.
    if (!ParseInputScript(again, reread, error) || reread.size() != events.size()) std::abort();
    for (size_t i = 0; i < events.size(); ++i)
        if (!Same(events[i], reread[i])) std::abort();
    uint16_t key = 0;
    // The whole input is also tried as a key name. The result is ignored, so only a crash there
    // counts.
    ParseKeyName(text, key);
    return 0;
}
