// harness/SimArgs.h — the simulator's run arguments (--frames, --clock,
// --modes), read the same way by the simulator and by the golden scenarios
// that hold them.

#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Platform.h"

namespace skyrend {

struct SimRunArgs {
    int64_t frames = 0;
    uint64_t clock = 0;
    std::vector<platform::DisplayMode> modes;
};

// A plain decimal number: no sign, nothing after it, no overflow.
bool ParseU64(const std::string& s, uint64_t& v);

// "WxHxBITS,..." appended to `modes`; every size and depth positive.
bool ParseModes(const std::string& text, std::vector<platform::DisplayMode>& modes);

// One of the run arguments and its value into `args`; false for another
// argument or a value it does not take.
bool ParseSimRunArg(const std::string& name, const std::string& value, SimRunArgs& args);

}  // namespace skyrend
