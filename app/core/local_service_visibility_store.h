#pragma once

#include <QCoroTask>
#include <QHash>
#include <QString>
#include <QStringList>

namespace orvia {

class OrviaPreferences;

// The member's own show-or-hide choice for each service of the services hub, in the flag
// "services.visible." + the service's name, true until the member hides it. Stateless: every
// call goes to the preference store, which answers reads from memory.
class LocalServiceVisibilityStore
{
public:
    explicit LocalServiceVisibilityStore(OrviaPreferences &preferences);

    // The stored choice of each of `serviceNames`.
    [[nodiscard]] QHash<QString, bool> fetch(const QStringList &serviceNames) const;
    // Completes with whether the choice was persisted.
    QCoro::Task<bool> save(QString serviceName, bool visible) const;

private:
    OrviaPreferences *m_preferences;
};

} // namespace orvia
