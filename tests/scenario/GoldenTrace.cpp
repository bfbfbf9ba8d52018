// tests/scenario/GoldenTrace.cpp — the golden read into its blocks, each
// trace line turned into the golden's values and compared with the values
// the golden holds at that step.

#include "tests/scenario/GoldenTrace.h"

#include <xxhash.h>

#include <algorithm>
#include <cstdio>

#include "tests/scenario/TraceLine.h"

namespace skyrend::test {

namespace {

// The limit is compared with the byte length of the JSON, so a list of exactly 80 characters stays
// as its text and one of 81 becomes COUNT HASH.
constexpr size_t ShortList = 80;      // the longest list JSON kept as it is
// Problem keeps only the first eight sentences and drops every later one, including the step-count
// sentence from Finish when eight are already held.
constexpr size_t MostProblems = 8;    // a broken run need not list every line
constexpr const char* Header =
    "# One block a step, from its step=N line: the trace values that changed\n"
    "# since the step before (step 0: all). A list whose JSON runs past 80\n"
    "# characters stands as its entry count and the XXH3-64 of that JSON.\n";

// The result always has 16 lowercase hex digits, zero-padded; for example, 255 gives
// 00000000000000ff. The buffer holds those 16 digits plus the terminator.
std::string Hex(uint64_t v) {
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
    return buf;
}

// How a value stands in the golden.
std::string GoldenValue(const TraceValue& v) {
    // A scalar is never hashed, however long it is. For example, a bonus list of 100 entries whose
    // JSON runs to 500 characters becomes "100 " followed by the 16-digit hash of that exact JSON
    // text.
    if (!v.list || v.text.size() <= ShortList) return std::string(v.text);
    return std::to_string(v.entries) + " " + Hex(XXH3_64bits(v.text.data(), v.text.size()));
}

// A long list's "COUNT HASH"; a scalar or a short list is its JSON.
bool Hashed(const std::string& value) {
    // The two forms are told apart by shape: a short list begins with '[', a hashed one begins
    // with its count, and a space separates the count from the hash. An empty value is never taken
    // as hashed.
    return !value.empty() && value.front() != '[' && value.find(' ') != std::string::npos;
}

// A golden value in a sentence: "3000 entries, hash 0123...".
std::string Describe(const std::string& value) {
    // For example, "100 00ab…" becomes "100 entries, hash 00ab…"; any other value comes back
    // unchanged.
    if (!Hashed(value)) return value;
    const size_t space = value.find(' ');
    return value.substr(0, space) + " entries, hash " + value.substr(space + 1);
}

size_t KeyIndex(std::string_view key) {
    const auto& keys = TraceKeys();
    // An unknown key yields TraceKeys().size(), which Read takes as "not a trace key".
    return static_cast<size_t>(std::find(keys.begin(), keys.end(), key) - keys.begin());
}

}  // namespace

GoldenTrace::GoldenTrace(std::string name, std::optional<std::string_view> golden)
    : name_(std::move(name)), compare_(golden.has_value()), expected_(TraceKeys().size()), last_(TraceKeys().size()),
      written_(Header) {
    if (golden) Read(*golden);
}

void GoldenTrace::Read(std::string_view golden) {
    size_t number = 0;
    // Lines are numbered from 1, counting blank lines and comment lines, so a problem names the
    // line of the file; a last line without a newline is still read.
    for (size_t p = 0; p < golden.size();) {
        size_t end = golden.find('\n', p);
        if (end == std::string_view::npos) end = golden.size();
        const std::string_view line = golden.substr(p, end - p);
        p = end + 1;
        ++number;
        if (line.empty() || line.front() == '#') continue;
        const size_t eq = line.find('=');
        const size_t key = eq == std::string_view::npos ? TraceKeys().size() : KeyIndex(line.substr(0, eq));
        // A line without '=', a key that is not a trace key, or a value that comes before any
        // step= line is reported and kept out of the blocks.
        if (key == TraceKeys().size() || (key != 0 && steps_.empty())) {
            Problem(name_ + ".golden line " + std::to_string(number) + " is not a value of a step: " + std::string(line));
            continue;
        }
        if (key == 0) steps_.emplace_back();
        // The value is everything after the first '=', so it may itself contain '='.
        steps_.back().emplace_back(key, std::string(line.substr(eq + 1)));
    }
}

void GoldenTrace::Problem(std::string text) {
    if (problems_.size() < MostProblems) problems_.push_back(std::move(text));
}

void GoldenTrace::Take(std::string_view line) {
    std::vector<TraceValue> values;
    const std::string wrong = ParseTraceLine(line, step_, values);
    if (!wrong.empty()) {
        // Step numbers keep advancing below, so later lines are still checked against their own
        // step numbers; only the comparison with the golden stops.
        differed_ = true;  // the golden's values are no longer followed
        Problem(name_ + " step " + std::to_string(step_) + ": the trace line is not in the trace's format: " + wrong);
    } else {
        Values now(values.size());
        for (size_t k = 0; k < values.size(); ++k) {
            now[k] = GoldenValue(values[k]);
            // Only values that changed are written. For example, if Energy is 100 at step 0 and at
            // step 1, "Energy=100" appears only in step 0's block.
            if (step_ == 0 || now[k] != last_[k]) written_ += std::string(TraceKeys()[k]) + "=" + now[k] + "\n";
        }
        Compare(now);
        last_ = std::move(now);
    }
    ++step_;
}

void GoldenTrace::Compare(const Values& now) {
    // Steps beyond the golden are skipped here; Finish reports the difference in count.
    if (differed_ || static_cast<size_t>(step_) >= steps_.size()) return;
    // The block overwrites only its own keys, and the others keep their earlier values, which
    // rebuilds the full state the same way Written leaves it out.
    for (const auto& [key, value] : steps_[static_cast<size_t>(step_)]) expected_[key] = value;
    const std::string where = name_ + " step " + std::to_string(step_) + ": ";
    for (size_t k = 0; k < now.size(); ++k) {
        if (now[k] == expected_[k]) continue;
        // Every key that differs at the first differing step is named, and later steps are not
        // compared, so a single drift does not produce a problem at every step after it.
        differed_ = true;
        const std::string key(TraceKeys()[k]);
        if (Hashed(now[k]) || Hashed(expected_[k]))
            Problem(where + key + " differs (" + Describe(now[k]) + ", golden " +
                    Describe(expected_[k]) + ")");
        else
            Problem(where + key + " is " + now[k] + ", golden " + expected_[k]);
    }
}

std::vector<std::string> GoldenTrace::Finish() {
    // A run that is shorter or longer is reported only when there is a golden; for example, 6
    // steps against 7 blocks.
    if (compare_ && static_cast<size_t>(step_) != steps_.size())
        Problem(name_ + ": the run has " + std::to_string(step_) + " steps, the golden " + std::to_string(steps_.size()));
    return problems_;
}

std::string FrameLine(int64_t step, const uint32_t* pixels, int width, int height) {
    if (!pixels) return std::to_string(step) + " none";
    // The size is computed in size_t so that width times height times 3 does not overflow int. The
    // pixels are read as width*height consecutive values.
    std::vector<uint8_t> rgb(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
    for (size_t i = 0; i < rgb.size() / 3; ++i) {
        // The top byte of each 0x00RRGGBB pixel is dropped; for example, 0x00FF8000 gives the
        // bytes FF 80 00.
        rgb[3 * i] = static_cast<uint8_t>(pixels[i] >> 16);
        rgb[3 * i + 1] = static_cast<uint8_t>(pixels[i] >> 8);
        rgb[3 * i + 2] = static_cast<uint8_t>(pixels[i]);
    }
    return std::to_string(step) + " " + std::to_string(width) + "x" + std::to_string(height) + " " +
           Hex(XXH3_64bits(rgb.data(), rgb.size()));
}

}  // namespace skyrend::test
