/*
 * Keeps a set of device ids that get no account secrets, putting each id through the same
 * normalisation on insert, removal and lookup so that the forms match.
 */
#include "orvia_one/app_state/connection/device_secrets_hold.h"

#include "data/discovery/mdns_device_cache.h"

namespace orvia {

void DeviceSecretsHold::hold(const QString &deviceId)
{
    const QString id = MdnsDeviceCache::normalizeDeviceId(deviceId);
    if (!id.isEmpty())
        m_held.insert(id);
}

void DeviceSecretsHold::release(const QString &deviceId)
{
    m_held.remove(MdnsDeviceCache::normalizeDeviceId(deviceId));
}

bool DeviceSecretsHold::isHeld(const QString &deviceId) const
{
    const QString id = MdnsDeviceCache::normalizeDeviceId(deviceId);
    return !id.isEmpty() && m_held.contains(id);
}

// A missing device id becomes an empty one, which isHeld() reports as not held.
bool DeviceSecretsHold::maySendAccountSecrets(const DeviceConnection &connection) const
{
    return !isHeld(connection.deviceId.value_or(QString()));
}

} // namespace orvia
