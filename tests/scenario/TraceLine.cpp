// tests/scenario/TraceLine.cpp — reads only what the trace writes: one flat
// object whose values are numbers, booleans and lists of rows of numbers
// and strings (null stands for a real that is not finite, and is refused).

#include "tests/scenario/TraceLine.h"

#include <cctype>
#include <cstring>
#include <string>

namespace skyrend::test {

namespace {

constexpr size_t None = std::string_view::npos;

// Each key with its type: i int, r real, b bool; "[" and the letters of a
// list's rows (s a string), or "*" and the letter of its bare elements.
constexpr std::string_view Layout =
    "step i ticked b clock i TickRate i CameraX r CameraY r FarCameraX r FarCameraY r ShipHeading r "
    "ShipTurnSpeed r ShipSpeed r Energy i EnergyShown i PlayerFireCooldown i ExhaustCooldown i NearStarTick i "
    "FarStarTick i RadarTick i RadarSweepFrame i ExhaustTick i EnemyShotTick i PlayerShotTick i "
    "MenuOverlayShown i MenuPage i OptionsChoice i ResolutionIndex i EnemyCount i ScreenWidth i ScreenHeight i "
    "DisplayWidth i DisplayHeight i CueDeviceIndex i cues [ii text [iis errors *s exhaust [rrii "
    "playerShots [rrii enemyShots [rriii enemies [rrrrrii explosions [rrii bonus [iii";

struct Shape {
    std::string_view key, types;
    bool list, rows;
};

const std::vector<Shape>& Shapes() {
    static const std::vector<Shape> shapes = [] {
        std::vector<Shape> s;
        for (size_t p = 0; p < Layout.size();) {
            const size_t space = Layout.find(' ', p), end = std::min(Layout.find(' ', space + 1), Layout.size());
            const std::string_view type = Layout.substr(space + 1, end - space - 1);
            const bool list = type[0] == '[' || type[0] == '*';
            s.push_back({Layout.substr(p, space - p), list ? type.substr(1) : type, list, type[0] == '['});
            p = end + 1;
        }
        return s;
    }();
    return shapes;
}

bool Digit(char c) { return c >= '0' && c <= '9'; }

// Whether a value of kind `got` is one of type `want`: an int is a real too.
bool Fits(char want, char got) { return got == want || (want == 'r' && got == 'i'); }

// JSON values in a line; each reader returns the position past the value,
// None when it is not one, and its kind (i, r, b, s, n null, l list).
struct Json {
    std::string_view s;
    char At(size_t p) const { return p < s.size() ? s[p] : '\0'; }
    size_t Space(size_t p) const {
        while (At(p) == ' ' || At(p) == '\t' || At(p) == '\n' || At(p) == '\r') ++p;
        return p;
    }
    size_t Digits(size_t p) const {
        const size_t from = p;
        while (Digit(At(p))) ++p;
        return p == from ? None : p;
    }
    // -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?, an int without fraction and exponent.
    size_t Number(size_t p, char& kind) const {
        kind = 'i';
        if (At(p) == '-') ++p;
        p = At(p) == '0' ? p + 1 : Digits(p);
        if (p != None && At(p) == '.') kind = 'r', p = Digits(p + 1);
        if (p != None && (At(p) == 'e' || At(p) == 'E')) {
            kind = 'r';
            p = Digits(At(p + 1) == '+' || At(p + 1) == '-' ? p + 2 : p + 1);
        }
        return p;
    }
    size_t String(size_t p) const {
        for (++p; p < s.size(); ++p) {
            const unsigned char c = static_cast<unsigned char>(s[p]);
            if (c == '"') return p + 1;
            if (c < 0x20) return None;
            if (c != '\\') continue;
            const char escape = At(++p);
            if (escape == 'u') {
                for (int k = 0; k < 4; ++k)
                    if (!std::isxdigit(static_cast<unsigned char>(At(++p)))) return None;
            } else if (escape == '\0' || !std::strchr("\"\\/bfnrt", escape)) {
                return None;
            }
        }
        return None;
    }
    // The list at p, each element read by `element(position)`.
    template <typename F>
    size_t List(size_t p, F element) const {
        if (At(p) != '[') return None;
        p = Space(p + 1);
        if (At(p) == ']') return p + 1;
        for (;;) {
            if ((p = element(p)) == None) return None;
            p = Space(p);
            if (At(p) == ']') return p + 1;
            if (At(p) != ',') return None;
            p = Space(p + 1);
        }
    }
    size_t Value(size_t p, char& kind) const {
        const char c = At(p);
        if (c == '-' || Digit(c)) return Number(p, kind);
        kind = c == '"' ? 's' : c == '[' ? 'l' : c == 'n' ? 'n' : 'b';
        if (c == '"') return String(p);
        if (c == '[') return List(p, [this](size_t q) { char k; return Value(q, k); });
        for (std::string_view word : {"true", "false", "null"})
            if (s.substr(p, word.size()) == word) return p + word.size();
        return None;
    }
};

// The value of `shape` at p: its end, and the first thing wrong with it.
size_t ReadValue(const Json& json, size_t p, const Shape& shape, TraceValue& value, std::string& problem) {
    value.list = shape.list;
    char kind;
    size_t end;
    if (shape.list && json.At(p) == '[') {
        end = json.List(p, [&](size_t at) {
            ++value.entries;
            bool ok;
            size_t row;
            if (!shape.rows) {
                row = json.Value(at, kind);
                ok = Fits(shape.types[0], kind);
            } else {
                size_t n = 0;
                ok = true;
                row = json.List(at, [&](size_t q) {
                    char k;
                    const size_t e = json.Value(q, k);
                    ok = ok && Fits(n < shape.types.size() ? shape.types[n] : '\0', k);  // '\0': one too many
                    ++n;
                    return e;
                });
                ok = ok && n == shape.types.size();
            }
            if (row != None && !ok && problem.empty())
                problem = std::string(shape.key) + " has the row " + std::string(json.s.substr(at, row - at));
            return row;
        });
    } else if ((end = json.Value(p, kind)) == None) {
        return None;
    } else if (shape.list) {
        problem = std::string(shape.key) + " is not a list";
    } else if (!Fits(shape.types[0], kind)) {
        problem = std::string(shape.key) + " is not " +
                  (shape.types == "i" ? "int" : shape.types == "r" ? "real" : "bool") + ": " +
                  std::string(json.s.substr(p, end - p));
    }
    if (end != None) value.text = json.s.substr(p, end - p);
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
    const Json json{line};
    values.assign(shapes.size(), {});
    std::string problems;
    auto note = [&problems](const std::string& p) { problems += (problems.empty() ? "" : "; ") + p; };
    size_t p = 0;
    for (size_t k = 0; k < shapes.size(); ++k) {
        const std::string head = std::string(k == 0 ? "{\"" : ", \"") + std::string(shapes[k].key) + "\": ";
        if (line.substr(p, head.size()) != head) return "not the key " + std::string(shapes[k].key) + " at byte " + std::to_string(p);
        std::string problem;
        p = ReadValue(json, p + head.size(), shapes[k], values[k], problem);
        if (p == None) return "not JSON in " + std::string(shapes[k].key);
        if (!problem.empty()) note(problem);
    }
    if (line.substr(p) != "}") return "more than the trace's keys at byte " + std::to_string(p);
    if (values[0].text != std::to_string(step)) note("step " + std::string(values[0].text) + " on line " + std::to_string(step + 1));
    if (values.back().entries != 100) note("bonus lists " + std::to_string(values.back().entries) + " entries, not 100");
    return problems;
}

}  // namespace skyrend::test
