#pragma once

#include "core/clock.h"

#include <QDateTime>

#include <atomic>

namespace orvia {

// What every event of EventController shares. Events are plain structs that hold one as their
// last member (`AppEvent appEvent = {};`), not as a base, so designated initializers of the
// event stay warning-free.
struct AppEvent
{
    // Which event this is: each event made gets a new number, copies keep it. An event that
    // must never compare equal to a separately made one, however alike, compares it.
    quint64 occurrence = nextOccurrence();

    // The current local time, read from `clock` on every call; nothing is stored.
    [[nodiscard]] QDateTime timestamp(const Clock &clock) const { return clock.now(); }

    [[nodiscard]] static quint64 nextOccurrence()
    {
        // Process-wide: no two events the process makes may share an occurrence number.
        static std::atomic<quint64> counter{0};
        return ++counter;
    }

    friend bool operator==(const AppEvent &, const AppEvent &) = default;
};

} // namespace orvia
