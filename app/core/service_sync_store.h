#pragma once

#include <QCoroTask>
#include <QString>

namespace orvia {

class OrviaPreferences;

// Which streaming services sync with the streamer and which are shown. Service codes are
// "tidal", "qobuz", "bugs", "appleMusic". Stateless: every call goes to the preference store.
class ServiceSyncStore
{
public:
    explicit ServiceSyncStore(OrviaPreferences &preferences);

    [[nodiscard]] bool syncMode(const QString &serviceCode) const;
    QCoro::Task<bool> setSyncMode(QString serviceCode, bool on) const;
    // Readers take the key with the default true.
    QCoro::Task<bool> setServiceVisible(QString serviceName, bool visible) const;

private:
    OrviaPreferences *m_preferences;
};

} // namespace orvia
