#include "core/recent_device_store.h"

#include "core/orvia_preferences.h"

namespace orvia {

RecentDeviceStore::RecentDeviceStore(OrviaPreferences &preferences) : m_preferences(&preferences)
{ }

QString RecentDeviceStore::deviceId() const
{
    return m_preferences->getString(PreferenceKeys::DeviceRecentDeviceId).value_or(QString());
}

QString RecentDeviceStore::deviceIp() const
{
    return m_preferences->getString(PreferenceKeys::DeviceRecentDeviceIp).value_or(QString());
}

QCoro::Task<bool> RecentDeviceStore::setDevice(QString deviceId, QString ip) const
{
    auto id = m_preferences->setString(PreferenceKeys::DeviceRecentDeviceId, std::move(deviceId));
    auto address = m_preferences->setString(PreferenceKeys::DeviceRecentDeviceIp, std::move(ip));
    return bothPersisted(std::move(id), std::move(address));
}

} // namespace orvia
