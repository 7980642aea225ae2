#include "ui_kit/action_tap_debounce.h"

#include "ui_kit/app_clock.h"

namespace orvia {

ActionTapDebounce::ActionTapDebounce(QObject *parent) : QObject(parent)
{ }

ActionTapDebounce::ActionTapDebounce(Clock &clock, QObject *parent)
    : QObject(parent), m_clock(&clock)
{ }

ActionTapDebounce::~ActionTapDebounce() = default;

Clock &ActionTapDebounce::clock()
{
    return clockFor(*this, m_clock);
}

void ActionTapDebounce::setIntervalMs(int ms)
{
    if (m_interval.count() == ms)
        return;
    m_interval = std::chrono::milliseconds(ms);
    Q_EMIT intervalMsChanged();
}

void ActionTapDebounce::tap()
{
    const std::chrono::milliseconds now = clock().monotonicNow();
    if (m_lastAccepted && now - *m_lastAccepted < m_interval)
        return;
    m_lastAccepted = now;
    Q_EMIT accepted();
}

} // namespace orvia

#include "moc_action_tap_debounce.cpp"
