#include "data/stores/service_session_store.h"

#include "core/orvia_preferences.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace service_session_store_detail {

// Free coroutines: the store object is a cheap handle that a caller may drop at once.
QCoro::Task<> saveSession(OrviaPreferences *preferences, QString serviceCode, QString sessionJson)
{
    const TextPreferenceKey key = PreferenceKeys::svcSession(serviceCode);
    if (!co_await preferences->setString(key, std::move(sessionJson)))
        throw PreferencesWriteError(u"the "_s + serviceCode + u" session could not be saved"_s);
}

QCoro::Task<> removeSession(OrviaPreferences *preferences, QString serviceCode)
{
    const TextPreferenceKey key = PreferenceKeys::svcSession(serviceCode);
    if (!co_await preferences->remove(key))
        throw PreferencesWriteError(u"the "_s + serviceCode + u" session could not be removed"_s);
}

} // namespace service_session_store_detail

ServiceSessionStore::ServiceSessionStore(OrviaPreferences &preferences)
    : m_preferences(&preferences)
{ }

QCoro::Task<> ServiceSessionStore::save(QString serviceCode, QString sessionJson) const
{
    return service_session_store_detail::saveSession(
        m_preferences, std::move(serviceCode), std::move(sessionJson));
}

QCoro::Task<> ServiceSessionStore::remove(QString serviceCode) const
{
    return service_session_store_detail::removeSession(m_preferences, std::move(serviceCode));
}

} // namespace orvia
