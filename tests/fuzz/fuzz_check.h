#pragma once

#include <cstdlib>

// A property of the target that must hold: libFuzzer keeps the input that breaks it.
inline void require(bool condition)
{
    if (!condition)
        std::abort();
}
