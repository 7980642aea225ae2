/*
 * Keeps the signed-in account as five preference texts and also sets its token as the cloud access
 * token. save() and clear() only forward to free coroutines, which walk accountKeys() in the same
 * order and stop with an exception at the first write that is not persisted. load() reads the
 * fields directly and treats an empty token as signed out.
 */
#include "data/stores/orvia_user_store.h"

#include "core/orvia_preferences.h"

#include <array>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// The account's keys in the order they are written and removed.
const std::array<const TextPreferenceKey *, 5> &accountKeys()
{
    // The position matters: saveAccount() pairs entry n with its value n, so index 1 is the email
    // in both arrays. A new field goes into both at the same place.
    static const std::array<const TextPreferenceKey *, 5> keys{
        &PreferenceKeys::AuthAccessToken,
        &PreferenceKeys::AuthEmail,
        &PreferenceKeys::AuthUserName,
        &PreferenceKeys::AuthOrviaId,
        &PreferenceKeys::AuthProfileImage,
    };
    return keys;
}

void requirePersisted(bool persisted, const QString &what)
{
    if (!persisted)
        throw PreferencesWriteError(u"the Orvia account could not be "_s + what);
}

// Free coroutines: the store object is a cheap handle that a caller may drop at once.
QCoro::Task<> saveAccount(OrviaPreferences *preferences, OrviaUser user)
{
    const std::array<QString, 5> values{
        user.accessToken,
        user.email,
        user.userName,
        user.orviaId,
        user.profileImage,
    };
    for (std::size_t index = 0; index < values.size(); ++index) {
        requirePersisted(
            co_await preferences->setString(*accountKeys()[index], values[index]), u"saved"_s);
    }
    // Comes last, so the cloud token changes only once all five fields are persisted.
    requirePersisted(co_await preferences->setAccessToken(user.accessToken), u"saved"_s);
}

QCoro::Task<> clearAccount(OrviaPreferences *preferences)
{
    // The access token goes first: if removing the email then fails, load() already reports nobody
    // signed in, but clearTokens() has not run.
    for (const TextPreferenceKey *key : accountKeys())
        requirePersisted(co_await preferences->remove(*key), u"cleared"_s);
    requirePersisted(co_await preferences->clearTokens(), u"cleared"_s);
}

} // namespace ORVIA_UNIT
} // namespace

OrviaUserStore::OrviaUserStore(OrviaPreferences &preferences) : m_preferences(&preferences)
{ }

std::optional<OrviaUser> OrviaUserStore::load() const
{
    namespace Keys = PreferenceKeys;
    const OrviaPreferences &prefs = *m_preferences;
    const QString token = prefs.getString(Keys::AuthAccessToken).value_or(QString());
    if (token.isEmpty())
        return std::nullopt;
    return OrviaUser{
        .accessToken = token,
        .email = prefs.getString(Keys::AuthEmail).value_or(QString()),
        .userName = prefs.getString(Keys::AuthUserName).value_or(QString()),
        .orviaId = prefs.getString(Keys::AuthOrviaId).value_or(QString()),
        .profileImage = prefs.getString(Keys::AuthProfileImage).value_or(QString()),
    };
}

QCoro::Task<> OrviaUserStore::save(OrviaUser user) const
{
    // The user moves into the coroutine, so the preferences must outlive the task but this store
    // need not.
    return ORVIA_UNIT::saveAccount(m_preferences, std::move(user));
}

QCoro::Task<> OrviaUserStore::clear() const
{
    return ORVIA_UNIT::clearAccount(m_preferences);
}

} // namespace orvia
