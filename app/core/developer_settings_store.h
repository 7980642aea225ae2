#pragma once

#include <QCoroTask>

namespace orvia {

class OrviaPreferences;

// Developer mode and the network log, under "settings.*". Stateless: every call goes to the
// preference store, which answers reads from memory.
class DeveloperSettingsStore
{
public:
    explicit DeveloperSettingsStore(OrviaPreferences &preferences);

    [[nodiscard]] bool networkLogEnabled() const;
    QCoro::Task<bool> setNetworkLogEnabled(bool enabled) const;
    // 1..4; a stored value outside reads as 1, a written one is clamped into 1..4.
    [[nodiscard]] int networkLogDetailMode() const;
    QCoro::Task<bool> setNetworkLogDetailMode(int mode) const;
    [[nodiscard]] bool developerModeUnlocked() const;
    QCoro::Task<bool> setDeveloperModeUnlocked(bool unlocked) const;

private:
    OrviaPreferences *m_preferences;
};

} // namespace orvia
