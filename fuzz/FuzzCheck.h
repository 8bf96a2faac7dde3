#pragma once
// What a fuzz target asserts: a broken promise stops the run like a crash, so
// libFuzzer keeps the input that broke it.

#include <cstdlib>

inline void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}
