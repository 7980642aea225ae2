#include "core/rerovove_session_store.h"

#include "core/orvia_preferences.h"

namespace orvia {

RerovoveSessionStore::RerovoveSessionStore(OrviaPreferences &preferences)
    : m_preferences(&preferences)
{ }

std::optional<QString> RerovoveSessionStore::session() const
{
    return m_preferences->getString(PreferenceKeys::RerovoveSession);
}

QCoro::Task<bool> RerovoveSessionStore::setSession(QString session) const
{
    return m_preferences->setString(PreferenceKeys::RerovoveSession, std::move(session));
}

QCoro::Task<bool> RerovoveSessionStore::removeSession() const
{
    return m_preferences->remove(PreferenceKeys::RerovoveSession);
}

} // namespace orvia
