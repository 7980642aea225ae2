#include "core/service_sync_store.h"

#include "core/orvia_preferences.h"

namespace orvia {

ServiceSyncStore::ServiceSyncStore(OrviaPreferences &preferences) : m_preferences(&preferences)
{ }

bool ServiceSyncStore::syncMode(const QString &serviceCode) const
{
    return m_preferences->getBool(PreferenceKeys::syncMode(serviceCode));
}

QCoro::Task<bool> ServiceSyncStore::setSyncMode(QString serviceCode, bool on) const
{
    return m_preferences->setBool(PreferenceKeys::syncMode(serviceCode), on);
}

} // namespace orvia
