// harness/SimArgs.cpp — the simulator's run arguments.

#include "harness/SimArgs.h"

#include <cerrno>
#include <cstdlib>
#include <sstream>

namespace skyrend {

// strtoull would take a leading '-' and wrap it to a huge value, so '-' is refused first. errno
// catches overflow, and the end check refuses trailing text: "12x" fails.
bool ParseU64(const std::string& s, uint64_t& v) {
    if (s.empty() || s[0] == '-') return false;
    char* end = nullptr;
    errno = 0;
    v = std::strtoull(s.c_str(), &end, 10);
    return errno == 0 && end && *end == 0;
}

// Each comma-separated item must be exactly WxHxB, for example "640x480x16". Items before a bad
// one stay appended to modes. The result is true only if modes is non-empty afterwards.
bool ParseModes(const std::string& text, std::vector<platform::DisplayMode>& modes) {
    std::stringstream in(text);
    for (std::string item; std::getline(in, item, ',');) {
        int w = 0, h = 0, b = 0;
        char x1 = 0, x2 = 0;
        std::istringstream m(item);
        if (!(m >> w >> x1 >> h >> x2 >> b) || x1 != 'x' || x2 != 'x' || w <= 0 || h <= 0 || b <= 0) return false;
        if (m.peek() != std::char_traits<char>::eof()) return false;  // nothing may follow the bit count
        modes.push_back({w, h, b});
    }
    return !modes.empty();
}

bool ParseSimRunArg(const std::string& name, const std::string& value, SimRunArgs& args) {
    uint64_t n = 0;
    // Frames are capped at 2^40, so the value always fits the int64_t cast. A larger value falls
    // through and the call returns false.
    if (name == "--frames" && ParseU64(value, n) && n <= (1ull << 40)) {
        args.frames = static_cast<int64_t>(n);
        return true;
    }
    if (name == "--clock" && ParseU64(value, n)) {
        args.clock = n;
        return true;
    }
    // Any other name, or a value the named argument cannot take, gives false.
    return name == "--modes" && ParseModes(value, args.modes);
}

}  // namespace skyrend
