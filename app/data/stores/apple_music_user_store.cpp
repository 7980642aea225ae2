#include "data/stores/apple_music_user_store.h"

#include "core/orvia_preferences.h"
#include "data/stores/preference_writes.h"

#include <vector>

namespace orvia {

namespace keys = PreferenceKeys;

AppleMusicUserStore::AppleMusicUserStore(OrviaPreferences &preferences)
    : m_preferences(&preferences)
{ }

std::optional<AppleMusicUser> AppleMusicUserStore::load() const
{
    const QString token = m_preferences->getString(keys::AppleMusicUserToken).value_or(QString());
    if (token.isEmpty())
        return std::nullopt;
    return AppleMusicUser{
        .userToken = token,
        .storefront = m_preferences->getString(keys::AppleMusicStorefront).value_or(QString()),
        .displayName = m_preferences->getString(keys::AppleMusicDisplayName).value_or(QString()),
    };
}

QCoro::Task<bool> AppleMusicUserStore::save(const AppleMusicUser &user) const
{
    std::vector<QCoro::Task<bool>> writes;
    writes.push_back(m_preferences->setString(keys::AppleMusicUserToken, user.userToken));
    writes.push_back(m_preferences->setString(keys::AppleMusicStorefront, user.storefront));
    writes.push_back(m_preferences->setString(keys::AppleMusicDisplayName, user.displayName));
    return allPersisted(std::move(writes));
}

QCoro::Task<bool> AppleMusicUserStore::clear() const
{
    std::vector<QCoro::Task<bool>> writes;
    writes.push_back(m_preferences->remove(keys::AppleMusicUserToken));
    writes.push_back(m_preferences->remove(keys::AppleMusicStorefront));
    writes.push_back(m_preferences->remove(keys::AppleMusicDisplayName));
    return allPersisted(std::move(writes));
}

std::optional<QString> AppleMusicUserStore::loadShazamToken() const
{
    const std::optional<QString> token = m_preferences->getString(keys::AppleMusicShazamToken);
    if (!token || token->isEmpty())
        return std::nullopt;
    return token;
}

QCoro::Task<bool> AppleMusicUserStore::saveShazamToken(const QString &token) const
{
    return m_preferences->setString(keys::AppleMusicShazamToken, token);
}

QCoro::Task<bool> AppleMusicUserStore::clearShazam() const
{
    return m_preferences->remove(keys::AppleMusicShazamToken);
}

QCoro::Task<bool> AppleMusicUserStore::forgetPlaylistDeleteNotice() const
{
    return m_preferences->remove(keys::AppleMusicPlaylistDeleteNoticeDismissed);
}

} // namespace orvia
