/*
 * Stores the latest notice state and announces it through one shared changed() that carries no
 * detail, so listeners re-read what they need.
 */
#include "orvia_one/app_state/overlay/device_ui_noti_controller.h"

namespace orvia {

DeviceUiNotiController::DeviceUiNotiController(QObject *parent) : QObject(parent)
{ }

DeviceUiNotiController::~DeviceUiNotiController() = default;

void DeviceUiNotiController::setForceUpdate(bool forceUpdate)
{
    if (m_forceUpdate == forceUpdate)
        return;
    m_forceUpdate = forceUpdate;
    Q_EMIT changed();
}

void DeviceUiNotiController::openNewStorage(const Json &dataObj)
{
    if (!dataObj.is_array() || dataObj.empty()) {
        closeNewStorage();
        return;
    }
    // Unlike the setters around it, this does not compare first: the same list reported twice
    // notifies twice, and the listening overlay state re-reads its candidates each time.
    m_newStorage = NewStoragePopupState{.open = true, .storages = dataObj};
    Q_EMIT changed();
}

void DeviceUiNotiController::closeNewStorage()
{
    if (m_newStorage == NewStoragePopupState{})
        return;
    m_newStorage = NewStoragePopupState{};
    Q_EMIT changed();
}

void DeviceUiNotiController::markAbnormalPopupClosed()
{
    Q_EMIT changed();
}

} // namespace orvia

#include "moc_device_ui_noti_controller.cpp"
