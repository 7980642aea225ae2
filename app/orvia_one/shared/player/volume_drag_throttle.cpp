/*
 * Thins out slider values by comparing each with the last one passed. A refused value leaves that
 * record untouched, so the interval keeps running from the last pass.
 */
#include "orvia_one/shared/player/volume_drag_throttle.h"

namespace orvia {

bool VolumeDragThrottle::passDrag(int value, Ms now)
{
    if (m_last && (value == *m_last || now - m_lastAt < m_dragInterval))
        return false;
    take(value, now);
    return true;
}

bool VolumeDragThrottle::passCommit(int value, Ms now)
{
    if (m_last && m_commitInterval && value == *m_last && now - m_lastAt < *m_commitInterval)
        return false;
    take(value, now);
    return true;
}

void VolumeDragThrottle::reset()
{
    // The time may stay: it is read only while a last value exists.
    m_last.reset();
}

void VolumeDragThrottle::take(int value, Ms now)
{
    m_last = value;
    m_lastAt = now;
}

} // namespace orvia
