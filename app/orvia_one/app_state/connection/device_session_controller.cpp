/*
 * Keeps the session generation as a plain counter: bump() raises it before emitting, so a directly
 * connected slot already reads the new number.
 */
#include "orvia_one/app_state/connection/device_session_controller.h"

namespace orvia {

DeviceSessionController::DeviceSessionController(QObject *parent) : QObject(parent)
{ }

DeviceSessionController::~DeviceSessionController() = default;

void DeviceSessionController::bump()
{
    ++m_generation;
    Q_EMIT generationChanged();
}

} // namespace orvia

#include "moc_device_session_controller.cpp"
