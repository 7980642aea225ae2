/*
 * Maps a Tidal login onto seven preferences and back. load() takes a non-empty auth token as the
 * sign of a login and fills missing fields with "" or 0. save() and clear() each start seven
 * writes without waiting in between and leave it to allPersisted() to await them and merge the
 * results.
 */
#include "data/stores/tidal_user_store.h"

#include "core/orvia_preferences.h"
#include "data/stores/preference_writes.h"

#include <vector>

namespace orvia {

namespace keys = PreferenceKeys;

// Keeps only the address, so `preferences` must outlive the store.
TidalUserStore::TidalUserStore(OrviaPreferences &preferences) : m_preferences(&preferences)
{ }

std::optional<TidalUser> TidalUserStore::load() const
{
    const QString token = m_preferences->getString(keys::TidalAuthToken).value_or(QString());
    if (token.isEmpty())
        return std::nullopt;
    // Missing numbers read as 0, so a user id or quality that was never stored looks the same as a
    // stored 0. The int() spells out the conversion, because a braced initialiser rejects an
    // implicit narrowing one.
    return TidalUser{
        .authToken = token,
        .refreshToken = m_preferences->getString(keys::TidalRefreshToken).value_or(QString()),
        .countryCode = m_preferences->getString(keys::TidalCountryCode).value_or(QString()),
        .sessionId = m_preferences->getString(keys::TidalSessionId).value_or(QString()),
        .userId = m_preferences->getInt(keys::TidalUserId, 0),
        .userName = m_preferences->getString(keys::TidalUserName).value_or(QString()),
        .quality = int(m_preferences->getInt(keys::TidalQuality, 0)),
    };
}

QCoro::Task<bool> TidalUserStore::save(const TidalUser &user) const
{
    // Each write stands alone: if one is not persisted the others still go ahead, and the false
    // result does not tell which one failed.
    std::vector<QCoro::Task<bool>> writes;
    writes.push_back(m_preferences->setString(keys::TidalAuthToken, user.authToken));
    writes.push_back(m_preferences->setString(keys::TidalRefreshToken, user.refreshToken));
    writes.push_back(m_preferences->setString(keys::TidalCountryCode, user.countryCode));
    writes.push_back(m_preferences->setString(keys::TidalSessionId, user.sessionId));
    writes.push_back(m_preferences->setInt(keys::TidalUserId, user.userId));
    writes.push_back(m_preferences->setString(keys::TidalUserName, user.userName));
    writes.push_back(m_preferences->setInt(keys::TidalQuality, user.quality));
    return allPersisted(std::move(writes));
}

QCoro::Task<bool> TidalUserStore::clear() const
{
    // Must name the same seven keys as save(), or a value of the old login would stay behind for
    // the next one.
    std::vector<QCoro::Task<bool>> writes;
    writes.push_back(m_preferences->remove(keys::TidalAuthToken));
    writes.push_back(m_preferences->remove(keys::TidalRefreshToken));
    writes.push_back(m_preferences->remove(keys::TidalCountryCode));
    writes.push_back(m_preferences->remove(keys::TidalSessionId));
    writes.push_back(m_preferences->remove(keys::TidalUserId));
    writes.push_back(m_preferences->remove(keys::TidalUserName));
    writes.push_back(m_preferences->remove(keys::TidalQuality));
    return allPersisted(std::move(writes));
}

} // namespace orvia
