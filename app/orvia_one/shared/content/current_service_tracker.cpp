/*
 * Remembers at most one service id; both mark calls end in setCurrent, which signals only on a
 * change.
 */
#include "orvia_one/shared/content/current_service_tracker.h"

namespace orvia {

CurrentServiceTracker::CurrentServiceTracker(QObject *parent) : QObject(parent)
{ }

CurrentServiceTracker::~CurrentServiceTracker() = default;

void CurrentServiceTracker::markActive(const QString &serviceId)
{
    setCurrent(serviceId);
}

void CurrentServiceTracker::markInactive(const QString &serviceId)
{
    // When "QOBUZ" started before the "TIDAL" screen went, the late call for "TIDAL" finds "QOBUZ"
    // here and changes nothing.
    if (m_current == serviceId)
        setCurrent(std::nullopt);
}

void CurrentServiceTracker::setCurrent(std::optional<QString> current)
{
    if (current == m_current)
        return;
    m_current = std::move(current);
    Q_EMIT currentChanged();
}

} // namespace orvia

#include "moc_current_service_tracker.cpp"
