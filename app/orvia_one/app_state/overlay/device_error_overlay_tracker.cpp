/*
 * Holds a single flag that stays up until it is read destructively; clearShown() reuses
 * consumeShown(), so one place lowers the flag and signals it.
 */
#include "orvia_one/app_state/overlay/device_error_overlay_tracker.h"

#include <utility>

namespace orvia {

DeviceErrorOverlayTracker::DeviceErrorOverlayTracker(QObject *parent) : QObject(parent)
{ }

DeviceErrorOverlayTracker::~DeviceErrorOverlayTracker() = default;

void DeviceErrorOverlayTracker::markShown()
{
    if (m_shown)
        return;
    m_shown = true;
    Q_EMIT changed();
}

bool DeviceErrorOverlayTracker::consumeShown()
{
    const bool wasShown = std::exchange(m_shown, false);
    // The flag is already down here, so a listener sees false.
    if (wasShown)
        Q_EMIT changed();
    return wasShown;
}

void DeviceErrorOverlayTracker::clearShown()
{
    consumeShown();
}

} // namespace orvia

#include "moc_device_error_overlay_tracker.cpp"
