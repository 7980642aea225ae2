#include "ui_kit/action_tap_debounce.h"

namespace orvia {

// QML creates headers and can hand them no clock: they read the app-wide one here, at that
// boundary, and nowhere else.
ActionTapDebounce::ActionTapDebounce(QObject *parent) : ActionTapDebounce(Clock::instance(), parent)
{ }

ActionTapDebounce::ActionTapDebounce(Clock &clock, QObject *parent)
    : QObject(parent), m_clock(&clock)
{ }

ActionTapDebounce::~ActionTapDebounce() = default;

void ActionTapDebounce::setIntervalMs(int ms)
{
    if (m_interval.count() == ms)
        return;
    m_interval = std::chrono::milliseconds(ms);
    Q_EMIT intervalMsChanged();
}

void ActionTapDebounce::tap()
{
    const std::chrono::milliseconds now = m_clock->monotonicNow();
    if (m_lastAccepted && now - *m_lastAccepted < m_interval)
        return;
    m_lastAccepted = now;
    Q_EMIT accepted();
}

} // namespace orvia

#include "moc_action_tap_debounce.cpp"
