/*
 * Adapts one namespace of the feed store to the FeedCache interface. Writes and clears go straight
 * through to the wrapped namespace cache, while a read awaits the stored feed and rebuilds it as a
 * FeedCacheEntry. The factory at the end hands the adapter out as the interface type.
 */
#include "orvia_one/shared/content/store_feed_cache.h"

#include "data/stores/home_feed_cache_store.h"
#include "ui_kit/feed_cache.h"

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// One namespace of the app's feed store as a guard's cache.
class StoreFeedCache final : public FeedCache
{
public:
    StoreFeedCache(HomeFeedCacheStore &store, QString nameSpace)
        : m_cache(store, std::move(nameSpace))
    { }

    QCoro::Task<std::optional<FeedCacheEntry>> read(QString key) override
    {
        // The task holds m_cache by reference, so this object has to live until the task ends, not
        // merely until read returns.
        return readEntry(m_cache, std::move(key));
    }
    QCoro::Task<> write(QString key, QList<ContentModule> modules, QDateTime savedAt,
        std::optional<QString> deviceId) override
    {
        return m_cache.write(
            std::move(key), std::move(modules), std::move(savedAt), std::move(deviceId));
    }
    QCoro::Task<> clear(QString key) override { return m_cache.clear(std::move(key)); }
    QCoro::Task<> clearAll() override { return m_cache.clearAll(); }

private:
    // The cache object outlives the read: it lives as long as the sources.
    static QCoro::Task<std::optional<FeedCacheEntry>> readEntry(
        NamespaceFeedCache &cache, QString key)
    {
        QCoro::Task<std::optional<StoredFeed>> reading = cache.read(std::move(key));
        const std::optional<StoredFeed> stored = co_await std::move(reading);
        // A miss stays nullopt, which lets a caller tell nothing stored from a stored feed with no
        // modules.
        if (!stored)
            co_return std::nullopt;
        co_return FeedCacheEntry{
            .modules = stored->modules, .savedAt = {}, .deviceId = stored->deviceId};
    }

    NamespaceFeedCache m_cache;
};

} // namespace ORVIA_UNIT
} // namespace

std::unique_ptr<FeedCache> makeStoreFeedCache(HomeFeedCacheStore &store, QString nameSpace)
{
    return std::make_unique<ORVIA_UNIT::StoreFeedCache>(store, std::move(nameSpace));
}

} // namespace orvia
