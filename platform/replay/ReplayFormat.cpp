// platform/replay/ReplayFormat.cpp — record kinds by name.

#include "platform/replay/ReplayFormat.h"

namespace skyrend::platform::replay {

bool KnownKind(uint8_t kind) {
    // With calls the lambda only for the matching record type and returns false when no type
    // matches, so the empty lambda serves only as that test.
    return Records::With(kind, [](auto) {});
}

const char* KindName(uint8_t kind) {
    const char* name = "an unknown record";
    Records::With(kind, [&name](auto type) { name = decltype(type)::type::name; });
    return name;
}

std::string CuesText(const Cues& cues) {
    std::string s = "[";
    for (size_t i = 0; i < cues.size(); ++i) {
        // The index picks the separator, so cues {0, 5} and {3, -1} give "[[0, 5], [3, -1]]".
        s.append(i ? ", [" : "[").append(std::to_string(cues[i].device));
        s.append(", ").append(std::to_string(cues[i].item)).append("]");
    }
    s.append("]");
    return s;
}

}  // namespace skyrend::platform::replay
