#pragma once

#include <QCoroTask>

namespace orvia {

class OrviaPreferences;

// The playback settings of the settings screen: the playing track on the home screen, the
// lock-screen controls and the automatic wake of a streamer in standby, under "settings.*".
// Stateless: every call goes to the preference store, which answers reads from memory.
class PlaybackSettingsStore
{
public:
    explicit PlaybackSettingsStore(OrviaPreferences &preferences);

    // Default true.
    [[nodiscard]] bool currentPlayTrackShow() const;
    QCoro::Task<bool> setCurrentPlayTrackShow(bool show) const;
    // Default true.
    [[nodiscard]] bool lockScreenPlaybackControl() const;
    QCoro::Task<bool> setLockScreenPlaybackControl(bool enabled) const;
    [[nodiscard]] bool autoDeviceWake() const;
    QCoro::Task<bool> setAutoDeviceWake(bool enabled) const;

private:
    OrviaPreferences *m_preferences;
};

} // namespace orvia
