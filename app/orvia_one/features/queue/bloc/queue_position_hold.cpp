/*
 * Decides which row counts as playing by setting two timed holds against the streamer's reports.
 * hold() and holdRecommend() stamp the monotonic clock, and resolve() compares those stamps with
 * the present on each call, so no timer runs. Reading can change the object: resolve() and
 * isRecommendHold() clear holds that are confirmed or expired.
 */
#include "orvia_one/features/queue/bloc/queue_position_hold.h"

namespace orvia {

namespace {
namespace ORVIA_UNIT {

constexpr std::chrono::milliseconds HoldDuration(2000);

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

QueuePositionHold::QueuePositionHold(Clock &clock) : m_clock(clock)
{ }

QueuePositionHold::Ms QueuePositionHold::now() const
{
    return m_clock.monotonicNow();
}

void QueuePositionHold::hold(int index, std::optional<QString> playType)
{
    m_hold = PositionHold{.index = index, .playType = std::move(playType), .at = now()};
}

void QueuePositionHold::release()
{
    m_hold.reset();
}

bool QueuePositionHold::isFresh() const
{
    // The limit itself is outside: held at 1000 ms, the hold is fresh at 2999 and over at 3000.
    return m_hold && now() - m_hold->at < HoldDuration;
}

void QueuePositionHold::holdRecommend()
{
    m_recommendHeldAt = now();
}

void QueuePositionHold::releaseRecommend()
{
    m_recommendHeldAt.reset();
}

bool QueuePositionHold::isRecommendHold()
{
    if (!m_recommendHeldAt)
        return false;
    if (now() - *m_recommendHeldAt < HoldDuration)
        return true;
    m_recommendHeldAt.reset();
    return false;
}

QueuePositionHold::Resolved QueuePositionHold::resolve(
    const std::optional<QueuePosition> &reported, const QueueLoadedState &s)
{
    // The recommend hold outranks both the entry hold and the report.
    if (isRecommendHold())
        return {s.currentPosition, s.currentPlayType};
    const QString reportedType = reported ? reported->playType : QString();
    if (isFresh()) {
        const PositionHold held = *m_hold;
        // With row 4 held, a report of row 2 or no report still gives 4.
        if (!reported || reported->position != held.index)
            return {held.index, held.playType.value_or(s.currentPlayType)};
        m_hold.reset();
        return {held.index,
            !reportedType.isEmpty() ? reportedType : held.playType.value_or(s.currentPlayType)};
    }
    m_hold.reset();
    return {reported ? reported->position : s.currentPosition,
        !reportedType.isEmpty() ? reportedType : s.currentPlayType};
}

} // namespace orvia
