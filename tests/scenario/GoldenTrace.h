// tests/scenario/GoldenTrace.h — a scenario's trace held against its
// golden, which a person can read and a failure names field by field.
//
// The golden is text, one block a step, from its `step=N` line: a
// `KEY=VALUE` line for each trace value that changed since the step before
// (step 0: all), VALUE the JSON the trace wrote. A list whose JSON runs past
// 80 characters (a fleet, the 100 bonus entries) stands as `COUNT HASH`,
// its entries and the XXH3-64 of its exact JSON text, so that every value
// of every line stays pinned while a step of 3000 ships takes one line.
//
// NAME.frames pins the pictures presented at a few steps: a line `STEP
// WIDTHxHEIGHT HASH` (the XXH3-64 of the picture's 8-bit RGB pixels, row by
// row) or `STEP none` when the step presented nothing.

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace skyrend::test {

class GoldenTrace {
public:
    // `golden` is the golden file's text, none when the run is not held
    // against one; `name` starts every problem.
    GoldenTrace(std::string name, std::optional<std::string_view> golden);

    // Takes the run's next trace line (without its newline): its shape is
    // checked and, up to the first step that differs, its values against
    // the golden's.
    void Take(std::string_view line);
    // After the last line: the problems found, each a sentence; none when
    // the run matches its golden.
    std::vector<std::string> Finish();
    // The run taken so far, written as a golden.
    const std::string& Written() const { return written_; }

private:
    using Values = std::vector<std::string>;  // one per trace key
    std::string name_;
    bool compare_;  // whether there is a golden
    std::vector<std::vector<std::pair<size_t, std::string>>> steps_;  // the golden's blocks
    std::vector<std::string> problems_;
    Values expected_, last_;
    int64_t step_ = 0;
    bool differed_ = false;
    std::string written_;

    void Read(std::string_view golden);
    void Compare(const Values& now);
    void Problem(std::string text);
};

// A line of NAME.frames for `step`: the presented picture's size and hash
// (pixels as 0x00RRGGBB), or "none" when `pixels` is null.
std::string FrameLine(int64_t step, const uint32_t* pixels, int width, int height);

}  // namespace skyrend::test
