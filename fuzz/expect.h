// How a fuzz target stops at a broken promise: it says which, and aborts so
// that the fuzzer keeps the input that broke it.
#pragma once

#include <cstdio>
#include <cstdlib>

namespace typeglass::fuzz {

inline void Expect(bool holds, const char *what)
{
    if (holds)
        return;
    std::fprintf(stderr, "broken: %s\n", what);
    std::abort();
}

} // namespace typeglass::fuzz
