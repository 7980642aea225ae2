/*
 * Limits the rate of volume sends with one timestamp, one waiting value and one timer.
 */
#include "orvia_one/app_state/volume/amp_volume_throttle.h"

#include <utility>

namespace orvia {

AmpVolumeThrottle::AmpVolumeThrottle(
    Clock &clock, std::chrono::milliseconds gap, QObject *context, std::function<void(int ui)> send)
    : m_clock(clock), m_gap(gap), m_context(context), m_send(std::move(send))
{ }

void AmpVolumeThrottle::send(int ui)
{
    const std::chrono::milliseconds now = m_clock.monotonicNow();
    // With a gap of 100 ms, values at 0, 30 and 60 ms go as follows: the first at once, the second
    // arms a 70 ms timer, the third replaces it and goes at 100 ms.
    if (!m_lastSentAt || now - *m_lastSentAt >= m_gap) {
        m_trailing.cancel();
        m_pending.reset();
        m_lastSentAt = now;
        m_send(ui);
        return;
    }
    m_pending = ui;
    if (m_trailing.isActive())
        return;
    m_trailing = m_clock.singleShot(m_gap - (now - *m_lastSentAt), m_context, [this] {
        const std::optional<int> pending = std::exchange(m_pending, std::nullopt);
        if (!pending)
            return;
        m_lastSentAt = m_clock.monotonicNow();
        m_send(*pending);
    });
}

void AmpVolumeThrottle::cancel()
{
    m_trailing.cancel();
}

} // namespace orvia
