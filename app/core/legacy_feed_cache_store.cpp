/*
 * Gives access to five text entries of the preference store, one for each old feed cache. Reads
 * answer at once; writes and removals hand back the store's own task with its bool. The
 * preferences object is only pointed to and must outlive this one.
 */
#include "core/legacy_feed_cache_store.h"

#include "core/orvia_preferences.h"

namespace orvia {

LegacyFeedCacheStore::LegacyFeedCacheStore(OrviaPreferences &preferences)
    : m_preferences(&preferences)
{ }

std::optional<QString> LegacyFeedCacheStore::homeFeedCache() const
{
    return m_preferences->getString(PreferenceKeys::HomeFeedCache);
}

// The home cache is the only one that can also be written here.
QCoro::Task<bool> LegacyFeedCacheStore::setHomeFeedCache(QString cache) const
{
    // No coroutine of its own: the store is called before this returns, and its task goes straight
    // to the caller.
    return m_preferences->setString(PreferenceKeys::HomeFeedCache, std::move(cache));
}

QCoro::Task<bool> LegacyFeedCacheStore::removeHomeFeedCache() const
{
    return m_preferences->remove(PreferenceKeys::HomeFeedCache);
}

std::optional<QString> LegacyFeedCacheStore::tidalFeedCache() const
{
    return m_preferences->getString(PreferenceKeys::TidalFeedCache);
}

std::optional<QString> LegacyFeedCacheStore::qobuzFeedCache() const
{
    return m_preferences->getString(PreferenceKeys::QobuzFeedCache);
}

std::optional<QString> LegacyFeedCacheStore::bugsFeedCache() const
{
    return m_preferences->getString(PreferenceKeys::BugsFeedCache);
}

std::optional<QString> LegacyFeedCacheStore::appleMusicFeedCache() const
{
    return m_preferences->getString(PreferenceKeys::AppleMusicFeedCache);
}

// The reads ask for no removal, so moving a cache takes two calls, the read first.
QCoro::Task<bool> LegacyFeedCacheStore::removeTidalFeedCache() const
{
    return m_preferences->remove(PreferenceKeys::TidalFeedCache);
}

QCoro::Task<bool> LegacyFeedCacheStore::removeQobuzFeedCache() const
{
    return m_preferences->remove(PreferenceKeys::QobuzFeedCache);
}

QCoro::Task<bool> LegacyFeedCacheStore::removeBugsFeedCache() const
{
    return m_preferences->remove(PreferenceKeys::BugsFeedCache);
}

QCoro::Task<bool> LegacyFeedCacheStore::removeAppleMusicFeedCache() const
{
    return m_preferences->remove(PreferenceKeys::AppleMusicFeedCache);
}

} // namespace orvia
