/*
 * Maps three developer settings onto preference keys, each getter and setter pair sharing one key.
 * Setters hand back the preference store's own task, whose bool result is the caller's to check.
 * The preferences object is held by pointer and must outlive this one.
 */
#include "core/developer_settings_store.h"

#include "core/orvia_preferences.h"

#include <algorithm>

namespace orvia {

DeveloperSettingsStore::DeveloperSettingsStore(OrviaPreferences &preferences)
    : m_preferences(&preferences)
{ }

bool DeveloperSettingsStore::networkLogEnabled() const
{
    return m_preferences->getBool(PreferenceKeys::SettingsNetworkLogEnabled);
}

QCoro::Task<bool> DeveloperSettingsStore::setNetworkLogEnabled(bool enabled) const
{
    return m_preferences->setBool(PreferenceKeys::SettingsNetworkLogEnabled, enabled);
}

int DeveloperSettingsStore::networkLogDetailMode() const
{
    // The range is tested on the 64-bit value before narrowing: 4294967298 reads as 1, whereas
    // int() first would turn it into 2.
    const qint64 stored = m_preferences->getInt(PreferenceKeys::SettingsNetworkLogDetailMode, 1);
    return stored < 1 || stored > 4 ? 1 : int(stored);
}

QCoro::Task<bool> DeveloperSettingsStore::setNetworkLogDetailMode(int mode) const
{
    // Writing 7 stores 4, the nearest bound, although a 7 found in storage reads as 1.
    return m_preferences->setInt(
        PreferenceKeys::SettingsNetworkLogDetailMode, std::clamp(mode, 1, 4));
}

bool DeveloperSettingsStore::developerModeUnlocked() const
{
    return m_preferences->getBool(PreferenceKeys::SettingsDeveloperModeUnlocked);
}

QCoro::Task<bool> DeveloperSettingsStore::setDeveloperModeUnlocked(bool unlocked) const
{
    return m_preferences->setBool(PreferenceKeys::SettingsDeveloperModeUnlocked, unlocked);
}

} // namespace orvia
