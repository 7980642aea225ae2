#pragma once

#include <QCoroTask>
#include <QString>

namespace orvia {

class OrviaPreferences;

// The last usable login session that the streamer reported for each streaming service, as its
// raw JSON text under "svcSession." + the service code ("QOBUZ", "BUGS", "APPLE_MUSIC",
// "AMAZON_MUSIC", "KUGOU"). Session keys are secret-keeping keys of the preference store, so
// the text never reaches the settings file. Stateless.
class ServiceSessionStore
{
public:
    explicit ServiceSessionStore(OrviaPreferences &preferences);

    // Completes when the text is persisted; throws PreferencesWriteError when it was not.
    [[nodiscard]] QCoro::Task<> save(QString serviceCode, QString sessionJson) const;
    // Removes that one key.
    [[nodiscard]] QCoro::Task<> remove(QString serviceCode) const;

private:
    OrviaPreferences *m_preferences;
};

} // namespace orvia
