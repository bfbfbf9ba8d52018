// tests/support/ScopedCurrent.h — a back-end that is the platform in use for
// as long as this lives. Declared after the back-end and before what uses it,
// it is installed before they are made and removed after they are gone.

#pragma once

#include "platform/Platform.h"

namespace skyrend::test {

struct ScopedCurrent {
    explicit ScopedCurrent(platform::Platform& platform) { platform::SetCurrent(&platform); }
    ~ScopedCurrent() { platform::SetCurrent(nullptr); }
    ScopedCurrent(const ScopedCurrent&) = delete;
    ScopedCurrent& operator=(const ScopedCurrent&) = delete;
};

}  // namespace skyrend::test
