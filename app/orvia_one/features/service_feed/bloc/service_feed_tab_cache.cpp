/*
 * Keeps one feed tab's rows in a FeedCache through a single HomeFeedCacheGuard that is built on
 * first use. Reads, writes and clearing go through that guard, which asks for the sign-in, the
 * device and the key by callback, so a change in them needs no new guard. The callbacks hold
 * `this` and the tab's access, which ties the guard to this object's address and lifetime.
 */
#include "orvia_one/features/service_feed/bloc/service_feed_tab_cache.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

ServiceFeedTabCache::ServiceFeedTabCache(ServiceFeedProfile profile,
    const ServiceFeedSource &source, const ServiceFeedAccess &access, FeedCache *cache,
    Clock *clock)
    : m_profile(std::move(profile))
    , m_source(source)
    , m_access(access)
    , m_cache(cache)
    , m_clock(clock)
{ }

ServiceFeedTabCache::~ServiceFeedTabCache() = default;

QString ServiceFeedTabCache::key() const
{
    if (m_profile.service != ServiceFeedProfile::Service::qobuz)
        return m_profile.kindName;
    // A saved selection of "12,14" on the kind "home" gives "home|g=12,14", so rows loaded under
    // one genre filter are not found under another.
    const QString saved = m_source.savedGenreIds();
    return saved.isEmpty() ? m_profile.kindName : m_profile.kindName + u"|g="_s + saved;
}

HomeFeedCacheGuard<ServiceFeedState> &ServiceFeedTabCache::guard()
{
    if (!m_guard) {
        // Worked out once and captured by value, as the profile and the cache pointer are const
        // members.
        const bool cacheable = m_profile.cacheable && m_cache;
        const ServiceFeedAccess *access = &m_access;
        m_guard = std::make_unique<HomeFeedCacheGuard<ServiceFeedState>>(
            HomeFeedCacheGuard<ServiceFeedState>::Inputs{.cache = m_cache,
                .canUseCache = [cacheable] { return cacheable; },
                .cacheReady = [access] { return access->signedIn(); },
                .currentDeviceId = [access] { return access->deviceId(); },
                .currentKey = [this] { return key(); },
                .fromModules =
                    [](QList<ContentModule> modules) {
                        return ServiceFeedState::loaded(std::move(modules));
                    },
                .clock = m_clock});
    }
    return *m_guard;
}

QCoro::Task<bool> ServiceFeedTabCache::hasUsableCache()
{
    return guard().hasUsableCache();
}

QCoro::Task<std::optional<ServiceFeedState>> ServiceFeedTabCache::consume()
{
    return guard().consume();
}

void ServiceFeedTabCache::persist(QList<ContentModule> modules)
{
    // Rows that may not be stored are dropped before a guard is built for them.
    if (!m_profile.cacheable || !m_cache || !m_clock)
        return;
    guard().persist(std::move(modules));
}

QCoro::Task<> ServiceFeedTabCache::clearAll()
{
    return guard().clearAll();
}

} // namespace orvia
