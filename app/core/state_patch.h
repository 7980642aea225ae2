#pragma once

#include <optional>

namespace orvia {

// The one rule of a state's copyWith: a patch entry that holds a value replaces the field, an
// empty one keeps it. Nothing here clears a field; to reset one, build a new state.

// Copies the value `change` holds into `field`.
template<typename T>
void take(T &field, const std::optional<T> &change)
{
    if (change)
        field = *change;
}

// For a field that may be absent: an entry that holds a value makes the field hold it too.
template<typename T>
void take(std::optional<T> &field, const std::optional<T> &change)
{
    if (change)
        field = *change;
}

} // namespace orvia
