#include "core/local_service_visibility_store.h"

#include "core/orvia_preferences.h"

namespace orvia {

LocalServiceVisibilityStore::LocalServiceVisibilityStore(OrviaPreferences &preferences)
    : m_preferences(&preferences)
{ }

QHash<QString, bool> LocalServiceVisibilityStore::fetch(const QStringList &serviceNames) const
{
    QHash<QString, bool> choices;
    for (const QString &name : serviceNames)
        choices.insert(name, m_preferences->getBool(PreferenceKeys::serviceVisible(name), true));
    return choices;
}

QCoro::Task<bool> LocalServiceVisibilityStore::save(QString serviceName, bool visible) const
{
    return m_preferences->setBool(PreferenceKeys::serviceVisible(serviceName), visible);
}

} // namespace orvia
