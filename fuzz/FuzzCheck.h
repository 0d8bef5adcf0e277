#pragma once

// A failed check aborts, so libFuzzer keeps the input that shows it.

#include <cstdio>
#include <cstdlib>

namespace velmora::fuzz {

inline void check(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "fuzz check failed: %s\n", what);
        std::abort();
    }
}

} // namespace velmora::fuzz
