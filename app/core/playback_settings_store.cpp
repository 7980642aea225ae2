/*
 * Maps three playback flags onto their typed keys in the preference store. Reads are answered from
 * memory and throw while the store is not initialised. Each write returns a task that tells
 * whether the value was persisted.
 */
#include "core/playback_settings_store.h"

#include "core/orvia_preferences.h"

namespace orvia {

// Only the pointer is kept, so the preferences must outlive this object.
PlaybackSettingsStore::PlaybackSettingsStore(OrviaPreferences &preferences)
    : m_preferences(&preferences)
{ }

bool PlaybackSettingsStore::currentPlayTrackShow() const
{
    return m_preferences->getBool(PreferenceKeys::SettingsCurrentPlayTrackShow, true);
}

QCoro::Task<bool> PlaybackSettingsStore::setCurrentPlayTrackShow(bool show) const
{
    return m_preferences->setBool(PreferenceKeys::SettingsCurrentPlayTrackShow, show);
}

bool PlaybackSettingsStore::lockScreenPlaybackControl() const
{
    return m_preferences->getBool(PreferenceKeys::SettingsLockScreenPlaybackControl, true);
}

QCoro::Task<bool> PlaybackSettingsStore::setLockScreenPlaybackControl(bool enabled) const
{
    return m_preferences->setBool(PreferenceKeys::SettingsLockScreenPlaybackControl, enabled);
}

bool PlaybackSettingsStore::autoDeviceWake() const
{
    // With no default passed, getBool falls back to false, unlike the two settings above.
    return m_preferences->getBool(PreferenceKeys::SettingsAutoDeviceWake);
}

QCoro::Task<bool> PlaybackSettingsStore::setAutoDeviceWake(bool enabled) const
{
    return m_preferences->setBool(PreferenceKeys::SettingsAutoDeviceWake, enabled);
}

} // namespace orvia
