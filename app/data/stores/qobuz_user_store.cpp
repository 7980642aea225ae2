/*
 * Maps a Qobuz login onto eight preferences and back. load() needs a non-empty auth token and
 * gives the other fields fallbacks, with credentialOf() turning the stored JSON text into an
 * object. save() and clear() start their writes one after another without waiting, and
 * allPersisted() then reports whether all of them reached storage.
 */
#include "data/stores/qobuz_user_store.h"

#include "core/orvia_preferences.h"
#include "data/stores/preference_writes.h"

#include <vector>

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// The result is an object in every case, so users of QobuzUser::credential need not check the type
// after load().
Json credentialOf(const std::optional<QString> &text)
{
    if (!text || text->isEmpty())
        return Json::object();
    try {
        Json decoded = Json::parse(text->toStdString());
        // Text such as [] or 7 parses without an exception but is no object; it drops through to
        // the empty object below, as malformed text does.
        if (decoded.is_object())
            return decoded;
    } catch (const std::exception &) {
        // An unreadable credential counts as none.
    }
    return Json::object();
}

} // namespace ORVIA_UNIT
} // namespace

namespace keys = PreferenceKeys;

// Keeps only the address, so `preferences` must outlive the store.
QobuzUserStore::QobuzUserStore(OrviaPreferences &preferences) : m_preferences(&preferences)
{ }

std::optional<QobuzUser> QobuzUserStore::load() const
{
    // Read first, so that without a login the other seven keys are not touched.
    const QString token = m_preferences->getString(keys::QobuzAuthToken).value_or(QString());
    if (token.isEmpty())
        return std::nullopt;
    return QobuzUser{
        .authToken = token,
        .refreshToken = m_preferences->getString(keys::QobuzRefreshToken).value_or(QString()),
        .expiresIn = m_preferences->getInt(keys::QobuzExpiresIn, 0),
        .userId = m_preferences->getString(keys::QobuzUserId).value_or(QString()),
        .email = m_preferences->getString(keys::QobuzEmail).value_or(QString()),
        .displayName = m_preferences->getString(keys::QobuzDisplayName).value_or(QString()),
        .subscription = m_preferences->getString(keys::QobuzSubscription).value_or(QString()),
        .credential = ORVIA_UNIT::credentialOf(m_preferences->getString(keys::QobuzCredential)),
    };
}

QCoro::Task<bool> QobuzUserStore::save(const QobuzUser &user) const
{
    // Anything but an object, such as a null value, is stored as {}. That is also what
    // credentialOf() would make of it, so a load gives back what was saved.
    const Json credential = user.credential.is_object() ? user.credential : Json::object();
    std::vector<QCoro::Task<bool>> writes;
    writes.push_back(m_preferences->setString(keys::QobuzAuthToken, user.authToken));
    writes.push_back(m_preferences->setString(keys::QobuzRefreshToken, user.refreshToken));
    writes.push_back(m_preferences->setInt(keys::QobuzExpiresIn, user.expiresIn));
    writes.push_back(m_preferences->setString(keys::QobuzUserId, user.userId));
    writes.push_back(m_preferences->setString(keys::QobuzEmail, user.email));
    writes.push_back(m_preferences->setString(keys::QobuzDisplayName, user.displayName));
    writes.push_back(m_preferences->setString(keys::QobuzSubscription, user.subscription));
    writes.push_back(
        m_preferences->setString(keys::QobuzCredential, QString::fromStdString(credential.dump())));
    return allPersisted(std::move(writes));
}

QCoro::Task<bool> QobuzUserStore::clear() const
{
    // Must cover the same keys as save(): one left out here would survive the logout.
    std::vector<QCoro::Task<bool>> writes;
    writes.push_back(m_preferences->remove(keys::QobuzAuthToken));
    writes.push_back(m_preferences->remove(keys::QobuzRefreshToken));
    writes.push_back(m_preferences->remove(keys::QobuzExpiresIn));
    writes.push_back(m_preferences->remove(keys::QobuzUserId));
    writes.push_back(m_preferences->remove(keys::QobuzEmail));
    writes.push_back(m_preferences->remove(keys::QobuzDisplayName));
    writes.push_back(m_preferences->remove(keys::QobuzSubscription));
    writes.push_back(m_preferences->remove(keys::QobuzCredential));
    return allPersisted(std::move(writes));
}

} // namespace orvia
