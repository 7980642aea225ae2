/*
 * Turns measured widths into an overflowing flag and a running flag for the QML animation. Setters
 * whose value affects overflow call reconsider(), which stops the run or schedules a start on the
 * clock; gap and velocity only change the cycle's length. m_start holds the pending start, and
 * stop() cancels it together with the run.
 */
#include "ui_kit/marquee_controller.h"

#include "ui_kit/app_clock.h"

#include <cmath>

namespace orvia {

MarqueeController::MarqueeController(QObject *parent) : QObject(parent)
{ }

MarqueeController::MarqueeController(Clock &clock, QObject *parent)
    : QObject(parent), m_clock(&clock)
{ }

MarqueeController::~MarqueeController() = default;

Clock &MarqueeController::clock()
{
    return clockFor(*this, m_clock);
}

void MarqueeController::setContentWidth(qreal width)
{
    // NaN never equals itself, so without the second test a repeated NaN would signal a change
    // each time.
    if (m_contentWidth == width || (std::isnan(m_contentWidth) && std::isnan(width)))
        return;
    m_contentWidth = width;
    Q_EMIT inputsChanged();
    reconsider();
}

void MarqueeController::setAvailableWidth(qreal width)
{
    if (m_availableWidth == width)
        return;
    m_availableWidth = width;
    Q_EMIT inputsChanged();
    reconsider();
}

void MarqueeController::setGap(qreal gap)
{
    if (m_gap == gap)
        return;
    m_gap = gap;
    Q_EMIT inputsChanged();
}

void MarqueeController::setVelocity(qreal velocity)
{
    if (m_velocity == velocity)
        return;
    m_velocity = velocity;
    Q_EMIT inputsChanged();
}

void MarqueeController::setTolerance(qreal tolerance)
{
    if (m_tolerance == tolerance)
        return;
    m_tolerance = tolerance;
    Q_EMIT inputsChanged();
    reconsider();
}

void MarqueeController::setContentKey(const QVariant &key)
{
    if (m_contentKey == key)
        return;
    m_contentKey = key;
    Q_EMIT inputsChanged();
    // The old line's run is over whatever the new one needs; the next check starts it again.
    stop();
    Q_EMIT restarted();
    reconsider();
}

int MarqueeController::cycleMs() const
{
    const qreal travel = distance();
    // Written as negated comparisons so that NaN also gives 0.
    if (!(travel > 0) || !(m_velocity > 0))
        return 0;
    // Content 300 with gap 50 at velocity 35 gives 350 / 35 * 1000 = 10000 ms.
    return int(std::lround(travel / m_velocity * 1000.0));
}

void MarqueeController::reconsider()
{
    // With a room of 100 and a tolerance of 0.5, content of 100.5 still fits and 100.6 overflows.
    const bool overflowing = std::isfinite(m_availableWidth) && std::isfinite(m_contentWidth)
        && m_contentWidth > m_availableWidth + m_tolerance;
    if (overflowing != m_overflowing) {
        m_overflowing = overflowing;
        Q_EMIT overflowingChanged();
    }
    if (!overflowing) {
        stop();
        return;
    }
    // One start is enough: further width changes while it is pending or running must not restart
    // the line.
    if (m_running || m_start.isActive())
        return;
    m_start = clock().singleShot(std::chrono::milliseconds(0), this, [this] {
        // Inputs may have changed since the timer was set, so the conditions are checked again.
        if (!m_overflowing || m_running || cycleMs() <= 0)
            return;
        m_running = true;
        Q_EMIT restarted();
        Q_EMIT runningChanged();
    });
}

void MarqueeController::stop()
{
    m_start.cancel();
    if (!m_running)
        return;
    m_running = false;
    Q_EMIT runningChanged();
}

} // namespace orvia

#include "moc_marquee_controller.cpp"
