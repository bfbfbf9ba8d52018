// tests/scenario/TraceLine.h — a simulator trace line taken apart into its
// values, each kept as the JSON text the trace wrote, with its shape
// checked: the keys in the writer's order, each value of its type, every
// row of a list of its width and types, the step number, all 100 bonus
// entries. Values are not judged here, only what a reader of the trace
// relies on.

#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace skyrend::test {

struct TraceValue {
    std::string_view text;  // the JSON as written, inside the line
    bool list = false;
    size_t entries = 0;     // a list's entries
};

// The trace's keys, in the order every line holds them.
const std::vector<std::string_view>& TraceKeys();

// Splits `line` (without its newline) into one value per key of
// TraceKeys(), in that order, so that the line is exactly `{"KEY": TEXT,
// ...}` of them. Returns what is wrong with the line, "" when nothing.
std::string ParseTraceLine(std::string_view line, int64_t step, std::vector<TraceValue>& values);

}  // namespace skyrend::test
