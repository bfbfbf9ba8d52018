// tests/scenario/TraceLine.cpp — reads only what the trace writes: one flat
// object whose values are numbers, booleans and lists of rows of numbers
// and strings (null stands for a real that is not finite, and is refused).

#include "tests/scenario/TraceLine.h"

#include <cctype>
#include <string>

namespace skyrend::test {

namespace {

constexpr size_t None = std::string_view::npos;

// A scalar has one type letter (i int, r real, b bool); a list names the
// letters of its rows (s a string), or of its bare elements when not rows.
struct Shape {
    std::string_view key;
    bool list;
    bool rows;
    std::string_view types;
};

const std::vector<Shape>& Shapes() {
    static const std::vector<Shape> shapes = [] {
        std::vector<Shape> s;
        auto scalars = [&s](char type, std::initializer_list<std::string_view> keys) {
            for (auto k : keys) s.push_back({k, false, false, type == 'i' ? "i" : type == 'r' ? "r" : "b"});
        };
        scalars('i', {"step"});
        scalars('b', {"ticked"});
        scalars('i', {"clock", "TickRate"});
        scalars('r', {"CameraX", "CameraY", "FarCameraX", "FarCameraY", "ShipHeading", "ShipTurnSpeed", "ShipSpeed"});
        scalars('i', {"Energy", "EnergyShown", "PlayerFireCooldown", "ExhaustCooldown", "NearStarTick", "FarStarTick",
                      "RadarTick", "RadarSweepFrame", "ExhaustTick", "EnemyShotTick", "PlayerShotTick",
                      "MenuOverlayShown", "MenuPage", "OptionsChoice", "ResolutionIndex", "EnemyCount",
                      "ScreenWidth", "ScreenHeight", "DisplayWidth", "DisplayHeight", "CueDeviceIndex"});
        s.push_back({"cues", true, true, "ii"});
        s.push_back({"text", true, true, "iis"});
        s.push_back({"errors", true, false, "s"});
        s.push_back({"exhaust", true, true, "rrii"});
        s.push_back({"playerShots", true, true, "rrii"});
        s.push_back({"enemyShots", true, true, "rriii"});
        s.push_back({"enemies", true, true, "rrrrrii"});
        s.push_back({"explosions", true, true, "rrii"});
        s.push_back({"bonus", true, true, "iii"});
        return s;
    }();
    return shapes;
}

bool Digit(char c) { return c >= '0' && c <= '9'; }

size_t SkipSpace(std::string_view s, size_t p) {
    while (p < s.size() && (s[p] == ' ' || s[p] == '\t' || s[p] == '\n' || s[p] == '\r')) ++p;
    return p;
}

size_t SkipDigits(std::string_view s, size_t p) {
    const size_t from = p;
    while (p < s.size() && Digit(s[p])) ++p;
    return p == from ? None : p;
}

// A JSON number: -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?; `integral`
// tells whether it has neither fraction nor exponent.
size_t SkipNumber(std::string_view s, size_t p, bool& integral) {
    integral = true;
    if (p < s.size() && s[p] == '-') ++p;
    if (p < s.size() && s[p] == '0') {
        ++p;
    } else if ((p = SkipDigits(s, p)) == None) {
        return None;
    }
    if (p < s.size() && s[p] == '.') {
        integral = false;
        if ((p = SkipDigits(s, p + 1)) == None) return None;
    }
    if (p < s.size() && (s[p] == 'e' || s[p] == 'E')) {
        integral = false;
        ++p;
        if (p < s.size() && (s[p] == '+' || s[p] == '-')) ++p;
        p = SkipDigits(s, p);
    }
    return p;
}

size_t SkipString(std::string_view s, size_t p) {
    for (++p; p < s.size(); ++p) {
        const unsigned char c = static_cast<unsigned char>(s[p]);
        if (c == '"') return p + 1;
        if (c < 0x20) return None;
        if (c != '\\') continue;
        if (++p >= s.size()) return None;
        if (s[p] == 'u') {
            for (int k = 0; k < 4; ++k)
                if (++p >= s.size() || !std::isxdigit(static_cast<unsigned char>(s[p]))) return None;
        } else if (std::string_view("\"\\/bfnrt").find(s[p]) == None) {
            return None;
        }
    }
    return None;
}

size_t SkipValue(std::string_view s, size_t p);

// Reads the array at p, each element with `element(position)`, which
// returns the position past it; returns the position past the array, None
// when it is not one.
template <typename F>
size_t EachElement(std::string_view s, size_t p, F element) {
    if (p >= s.size() || s[p] != '[') return None;
    p = SkipSpace(s, p + 1);
    if (p < s.size() && s[p] == ']') return p + 1;
    for (;;) {
        const size_t end = element(p);
        if (end == None) return None;
        p = SkipSpace(s, end);
        if (p >= s.size()) return None;
        if (s[p] == ']') return p + 1;
        if (s[p] != ',') return None;
        p = SkipSpace(s, p + 1);
    }
}

size_t SkipValue(std::string_view s, size_t p) {
    if (p >= s.size()) return None;
    const char c = s[p];
    bool integral;
    if (c == '-' || Digit(c)) return SkipNumber(s, p, integral);
    if (c == '"') return SkipString(s, p);
    if (c == '[') return EachElement(s, p, [s](size_t at) { return SkipValue(s, at); });
    for (std::string_view word : {"true", "false", "null"})
        if (s.substr(p, word.size()) == word) return p + word.size();
    return None;
}

bool OfType(std::string_view v, char type) {
    switch (type) {
        case 0: return false;
        case 'b': return v == "true" || v == "false";
        case 's': return v.front() == '"';
        case 'r': return v.front() == '-' || Digit(v.front());
        default: return (v.front() == '-' || Digit(v.front())) && v.find_first_of(".eE") == None;
    }
}

// One element of type `type` at p: its end, and whether it is of the type.
// Numbers, nearly all of a line, are read straight.
size_t ReadTyped(std::string_view s, size_t p, char type, bool& ok) {
    if ((type == 'i' || type == 'r') && p < s.size() && (s[p] == '-' || Digit(s[p]))) {
        bool integral;
        const size_t end = SkipNumber(s, p, integral);
        ok = ok && end != None && (integral || type == 'r');
        return end;
    }
    const size_t end = SkipValue(s, p);
    ok = ok && end != None && OfType(s.substr(p, end - p), type);
    return end;
}

// The list of `shape` at p, each element read once: its end and its
// entries, and the first row that is not of the shape.
size_t ReadList(std::string_view s, size_t p, const Shape& shape, TraceValue& value, std::string& problem) {
    return EachElement(s, p, [&](size_t at) {
        ++value.entries;
        bool ok = true;
        size_t end;
        if (!shape.rows) {
            end = ReadTyped(s, at, shape.types[0], ok);
        } else {
            size_t n = 0;
            end = EachElement(s, at, [&](size_t q) {
                const char type = n < shape.types.size() ? shape.types[n] : 0;  // 0: one value too many
                ++n;
                return ReadTyped(s, q, type, ok);
            });
            ok = ok && n == shape.types.size();
        }
        if (end == None) return None;
        if (!ok && problem.empty()) problem = std::string(shape.key) + " has the row " + std::string(s.substr(at, end - at));
        return end;
    });
}

// The value of `shape` at p: its end, and what is wrong with it.
size_t ReadValue(std::string_view s, size_t p, const Shape& shape, TraceValue& value, std::string& problem) {
    value.list = shape.list;
    size_t end;
    if (shape.list && p < s.size() && s[p] == '[') {
        end = ReadList(s, p, shape, value, problem);
    } else {
        end = SkipValue(s, p);
        if (end == None) return None;
        if (shape.list)
            problem = std::string(shape.key) + " is not a list";
        else if (!OfType(s.substr(p, end - p), shape.types[0]))
            problem = std::string(shape.key) + " is not " +
                      (shape.types == "i" ? "int" : shape.types == "r" ? "real" : "bool") + ": " +
                      std::string(s.substr(p, end - p));
    }
    if (end != None) value.text = s.substr(p, end - p);
    return end;
}

}  // namespace

const std::vector<std::string_view>& TraceKeys() {
    static const std::vector<std::string_view> keys = [] {
        std::vector<std::string_view> k;
        for (const Shape& s : Shapes()) k.push_back(s.key);
        return k;
    }();
    return keys;
}

std::string ParseTraceLine(std::string_view line, int64_t step, std::vector<TraceValue>& values) {
    const auto& shapes = Shapes();
    values.assign(shapes.size(), {});
    std::string problems;
    auto note = [&problems](const std::string& p) { problems += (problems.empty() ? "" : "; ") + p; };
    size_t p = 0;
    for (size_t k = 0; k < shapes.size(); ++k) {
        const std::string head = std::string(k == 0 ? "{\"" : ", \"") + std::string(shapes[k].key) + "\": ";
        if (line.substr(p, head.size()) != head) return "not the key " + std::string(shapes[k].key) + " at byte " + std::to_string(p);
        std::string problem;
        p = ReadValue(line, p + head.size(), shapes[k], values[k], problem);
        if (p == None) return "not JSON in " + std::string(shapes[k].key);
        if (!problem.empty()) note(problem);
    }
    if (line.substr(p) != "}") return "more than the trace's keys at byte " + std::to_string(p);
    if (values[0].text != std::to_string(step)) note("step " + std::string(values[0].text) + " on line " + std::to_string(step + 1));
    if (values.back().entries != 100) note("bonus lists " + std::to_string(values.back().entries) + " entries, not 100");
    return problems;
}

}  // namespace skyrend::test
