#pragma once

#include <QCoroTask>
#include <QString>

#include <optional>

namespace orvia {

class OrviaPreferences;

// The earlier feed caches of the home screen and the services, read only to move them into
// the feed-cache files, then removed. Stateless: every call goes to the preference store.
class LegacyFeedCacheStore
{
public:
    explicit LegacyFeedCacheStore(OrviaPreferences &preferences);

    [[nodiscard]] std::optional<QString> homeFeedCache() const;
    QCoro::Task<bool> setHomeFeedCache(QString cache) const;
    QCoro::Task<bool> removeHomeFeedCache() const;
    [[nodiscard]] std::optional<QString> tidalFeedCache() const;
    [[nodiscard]] std::optional<QString> qobuzFeedCache() const;
    [[nodiscard]] std::optional<QString> bugsFeedCache() const;
    [[nodiscard]] std::optional<QString> appleMusicFeedCache() const;
    QCoro::Task<bool> removeTidalFeedCache() const;
    QCoro::Task<bool> removeQobuzFeedCache() const;
    QCoro::Task<bool> removeBugsFeedCache() const;
    QCoro::Task<bool> removeAppleMusicFeedCache() const;

private:
    OrviaPreferences *m_preferences;
};

} // namespace orvia
