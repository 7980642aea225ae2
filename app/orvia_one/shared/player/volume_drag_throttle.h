#pragma once

#include <chrono>
#include <optional>

namespace orvia {

// Filters the values of one slider drag before they are sent. A drag value passes when it
// differs from the last passed value and at least the drag interval has gone since it. A commit
// (the value at the release) passes unless it equals the last passed value and comes within the
// commit interval; without a commit interval every commit passes. A passed value becomes the
// last value, stamped with the time it passed.
class VolumeDragThrottle
{
public:
    using Ms = std::chrono::milliseconds;

    explicit VolumeDragThrottle(Ms dragInterval, std::optional<Ms> commitInterval = std::nullopt)
        : m_dragInterval(dragInterval), m_commitInterval(commitInterval)
    { }

    // `now` is a monotonic time.
    [[nodiscard]] bool passDrag(int value, Ms now);
    [[nodiscard]] bool passCommit(int value, Ms now);
    // Forgets the last passed value.
    void reset();

private:
    void take(int value, Ms now);

    Ms m_dragInterval;
    std::optional<Ms> m_commitInterval;
    std::optional<int> m_last;
    Ms m_lastAt{};
};

} // namespace orvia
