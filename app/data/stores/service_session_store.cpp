/*
 * Saves or removes one login session text per streaming service, turning a write that is not
 * persisted into an exception. The public methods only pass their arguments on to free coroutines,
 * which derive the key from the service code.
 */
#include "data/stores/service_session_store.h"

#include "core/orvia_preferences.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Free coroutines: the store object is a cheap handle that a caller may drop at once.
QCoro::Task<> saveSession(OrviaPreferences *preferences, QString serviceCode, QString sessionJson)
{
    // A local of the coroutine, so the key stays alive until the write has finished.
    const TextPreferenceKey key = PreferenceKeys::svcSession(serviceCode);
    // Only the session text is moved away; the service code is still needed for the error message.
    if (!co_await preferences->setString(key, std::move(sessionJson)))
        throw PreferencesWriteError(u"the "_s + serviceCode + u" session could not be saved"_s);
}

QCoro::Task<> removeSession(OrviaPreferences *preferences, QString serviceCode)
{
    const TextPreferenceKey key = PreferenceKeys::svcSession(serviceCode);
    if (!co_await preferences->remove(key))
        throw PreferencesWriteError(u"the "_s + serviceCode + u" session could not be removed"_s);
}

} // namespace ORVIA_UNIT
} // namespace

ServiceSessionStore::ServiceSessionStore(OrviaPreferences &preferences)
    : m_preferences(&preferences)
{ }

QCoro::Task<> ServiceSessionStore::save(QString serviceCode, QString sessionJson) const
{
    // The task holds the preferences pointer and its own texts, not this store.
    return ORVIA_UNIT::saveSession(m_preferences, std::move(serviceCode), std::move(sessionJson));
}

QCoro::Task<> ServiceSessionStore::remove(QString serviceCode) const
{
    return ORVIA_UNIT::removeSession(m_preferences, std::move(serviceCode));
}

} // namespace orvia
