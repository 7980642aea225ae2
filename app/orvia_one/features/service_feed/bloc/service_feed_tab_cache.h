#pragma once

#include "orvia_one/features/service_feed/bloc/service_feed_bloc.h"
#include "ui_kit/feed_cache_guard.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace orvia {

// The cached rows of one feed tab: kept under the tab's key for the streamer connected when
// they were written, read only while the service is signed in, and written only for a
// cacheable tab that has a cache and a clock. `source` and `access` are the tab's own and
// must outlive it.
class ServiceFeedTabCache
{
public:
    ServiceFeedTabCache(ServiceFeedProfile profile, const ServiceFeedSource &source,
        const ServiceFeedAccess &access, FeedCache *cache, Clock *clock);
    ~ServiceFeedTabCache();

    // The kind's name; Qobuz adds the saved genre selection ("home|g=12,14").
    [[nodiscard]] QString key() const;
    [[nodiscard]] QCoro::Task<bool> hasUsableCache();
    // The cached rows as a loaded state, taken out of the cache's memory.
    [[nodiscard]] QCoro::Task<std::optional<ServiceFeedState>> consume();
    void persist(QList<ContentModule> modules);
    [[nodiscard]] QCoro::Task<> clearAll();

private:
    Q_DISABLE_COPY_MOVE(ServiceFeedTabCache)

    [[nodiscard]] HomeFeedCacheGuard<ServiceFeedState> &guard();

    const ServiceFeedProfile m_profile;
    const ServiceFeedSource &m_source;
    const ServiceFeedAccess &m_access;
    FeedCache *const m_cache;
    Clock *const m_clock;
    std::unique_ptr<HomeFeedCacheGuard<ServiceFeedState>> m_guard;
};

} // namespace orvia
