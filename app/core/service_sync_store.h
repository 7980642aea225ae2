#pragma once

#include <QCoroTask>
#include <QString>

namespace orvia {

class OrviaPreferences;

// Which streaming services sync with the streamer; their place in the hub is
// LocalServiceVisibilityStore's. Service codes are "tidal", "qobuz", "bugs", "appleMusic".
// Stateless: every call goes to the preference store.
class ServiceSyncStore
{
public:
    explicit ServiceSyncStore(OrviaPreferences &preferences);

    [[nodiscard]] bool syncMode(const QString &serviceCode) const;
    QCoro::Task<bool> setSyncMode(QString serviceCode, bool on) const;

private:
    OrviaPreferences *m_preferences;
};

} // namespace orvia
