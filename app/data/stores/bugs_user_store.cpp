#include "data/stores/bugs_user_store.h"

#include "core/orvia_preferences.h"
#include "data/stores/preference_writes.h"

#include <vector>

namespace orvia {

namespace keys = PreferenceKeys;

BugsUserStore::BugsUserStore(OrviaPreferences &preferences) : m_preferences(&preferences)
{ }

std::optional<BugsUser> BugsUserStore::load() const
{
    const QString token = m_preferences->getString(keys::BugsAccessToken).value_or(QString());
    if (token.isEmpty())
        return std::nullopt;
    const auto text = [this](const TextPreferenceKey &key) {
        return m_preferences->getString(key).value_or(QString());
    };
    return BugsUser{
        .accessToken = token,
        .refreshToken = text(keys::BugsRefreshToken),
        .expiresIn = m_preferences->getInt(keys::BugsExpiresIn, 0),
        .tokenType = text(keys::BugsTokenType),
        .scope = text(keys::BugsScope),
        .nickname = text(keys::BugsNickname),
        .productName = text(keys::BugsProductName),
        .productDisplayEndDt = text(keys::BugsProductDisplayEndDt),
        .streamingYn = m_preferences->getBool(keys::BugsStreamingYn, false),
        .flacPremiumYn = m_preferences->getBool(keys::BugsFlacPremiumYn, false),
        .adultYn = m_preferences->getBool(keys::BugsAdultYn, false),
    };
}

QCoro::Task<bool> BugsUserStore::save(const BugsUser &user) const
{
    std::vector<QCoro::Task<bool>> writes;
    writes.push_back(m_preferences->setString(keys::BugsAccessToken, user.accessToken));
    writes.push_back(m_preferences->setString(keys::BugsRefreshToken, user.refreshToken));
    writes.push_back(m_preferences->setInt(keys::BugsExpiresIn, user.expiresIn));
    writes.push_back(m_preferences->setString(keys::BugsTokenType, user.tokenType));
    writes.push_back(m_preferences->setString(keys::BugsScope, user.scope));
    writes.push_back(m_preferences->setString(keys::BugsNickname, user.nickname));
    writes.push_back(m_preferences->setString(keys::BugsProductName, user.productName));
    writes.push_back(
        m_preferences->setString(keys::BugsProductDisplayEndDt, user.productDisplayEndDt));
    writes.push_back(m_preferences->setBool(keys::BugsStreamingYn, user.streamingYn));
    writes.push_back(m_preferences->setBool(keys::BugsFlacPremiumYn, user.flacPremiumYn));
    writes.push_back(m_preferences->setBool(keys::BugsAdultYn, user.adultYn));
    return allPersisted(std::move(writes));
}

QCoro::Task<bool> BugsUserStore::clear() const
{
    std::vector<QCoro::Task<bool>> writes;
    writes.push_back(m_preferences->remove(keys::BugsAccessToken));
    writes.push_back(m_preferences->remove(keys::BugsRefreshToken));
    writes.push_back(m_preferences->remove(keys::BugsExpiresIn));
    writes.push_back(m_preferences->remove(keys::BugsTokenType));
    writes.push_back(m_preferences->remove(keys::BugsScope));
    writes.push_back(m_preferences->remove(keys::BugsNickname));
    writes.push_back(m_preferences->remove(keys::BugsProductName));
    writes.push_back(m_preferences->remove(keys::BugsProductDisplayEndDt));
    writes.push_back(m_preferences->remove(keys::BugsStreamingYn));
    writes.push_back(m_preferences->remove(keys::BugsFlacPremiumYn));
    writes.push_back(m_preferences->remove(keys::BugsAdultYn));
    return allPersisted(std::move(writes));
}

} // namespace orvia
