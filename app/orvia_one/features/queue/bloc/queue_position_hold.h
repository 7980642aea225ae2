#pragma once

#include "core/clock.h"
#include "orvia_one/shared/queue/queue_state.h"
#include "usecases/queue_use_cases.h"

#include <QString>

#include <chrono>
#include <optional>

namespace orvia {

// Which row QueueBloc shows as playing while the streamer's position reports lag behind a play
// started here. An entry the user has just played stays current for 2 s against older reports;
// a recommended track played holds the current row for 2 s the same way.
class QueuePositionHold
{
public:
    // The playing row to show: its queue index and play type.
    struct Resolved
    {
        int position = -1;
        QString playType = {};
    };

    // `clock` must outlive the hold.
    explicit QueuePositionHold(Clock &clock);

    // The entry at `index` was just played (with `playType`, else the shown one).
    void hold(int index, std::optional<QString> playType);
    // The play failed or found nothing: reports count again.
    void release();
    // True within 2 s of hold().
    [[nodiscard]] bool isFresh() const;

    // A recommended track was just played.
    void holdRecommend();
    void releaseRecommend();
    // True within 2 s of holdRecommend(); the first read after that ends the hold.
    [[nodiscard]] bool isRecommendHold();

    // The playing row for `reported` (none: the streamer said nothing) over `state`. A report
    // of the held entry ends the entry hold.
    [[nodiscard]] Resolved resolve(
        const std::optional<QueuePosition> &reported, const QueueLoadedState &state);

private:
    using Ms = std::chrono::milliseconds;

    struct PositionHold
    {
        int index = -1;
        std::optional<QString> playType = {};
        Ms at = {};
    };

    [[nodiscard]] Ms now() const;

    Clock &m_clock;
    std::optional<PositionHold> m_hold;
    std::optional<Ms> m_recommendHeldAt;
};

} // namespace orvia
