/*
 * Loads the content of the classic, my and subscriptions tabs and lets callers with the same
 * member key share one load. Each get() reads the key anew and passes it to a KeptLoad with a
 * loader to run when no load is kept for it. The loaders are static and work on what they are
 * handed, not on the prefetcher, so a running load does not depend on that object. Answers are
 * read leniently: entries of the wrong type are dropped, not reported.
 */
#include "orvia_one/features/orvia_tube/bloc/ziruz_iruz_prefetchers.h"

#include "core/lenient_json.h"
#include "sources/tube_member_content.h"

#include <exception>

namespace orvia {

namespace {
namespace ORVIA_UNIT {

QList<Json> objectsOf(const Json *list)
{
    // A missing or non-array list counts as empty; [{"id": 1}, 3, null] gives one entry.
    QList<Json> entries;
    if (!list || !list->is_array())
        return entries;
    for (const Json &entry : *list) {
        if (entry.is_object())
            entries.append(entry);
    }
    return entries;
}

// Awaits `task`, keeping its failure (the first one) instead of throwing, so tasks started
// together are all awaited before one failure goes on.
template<typename T>
QCoro::Task<T> settled(QCoro::Task<T> task, std::exception_ptr &failure)
{
    try {
        co_return co_await std::move(task);
    } catch (...) {
        // `failure` refers to a variable in the caller's frame, so the caller must await every
        // settled task before leaving. The failed task itself yields an empty T.
        if (!failure)
            failure = std::current_exception();
    }
    co_return T{};
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

QList<Json> extractZiruzIruzChannels(const Json &answer)
{
    // A "channel" array wins even when empty: {"channel": [], "data": [{"id": 1}]} gives no
    // channels. If "channel" is some other type, the search goes on to "data".
    if (const Json *channels = presentMember(answer, "channel"); channels && channels->is_array())
        return objectsOf(channels);
    const Json *data = presentMember(answer, "data");
    if (data && data->is_array())
        return objectsOf(data);
    if (data && data->is_object()) {
        if (const Json *content = presentMember(*data, "content"); content && content->is_array())
            return objectsOf(content);
    }
    return {};
}

// Classic

struct ZiruzIruzClassicPrefetcher::Shared
{
    // Held through a shared_ptr that the running load also keeps, so a load ending after the
    // prefetcher is destroyed still finds its state.
    KeptLoad<QList<ContentModule>> load;
    std::optional<QList<ContentModule>> snapshot;
};

ZiruzIruzClassicPrefetcher::ZiruzIruzClassicPrefetcher(Inputs inputs)
    : m_in(std::move(inputs)), m_shared(std::make_shared<Shared>())
{ }

ZiruzIruzClassicPrefetcher::~ZiruzIruzClassicPrefetcher() = default;

QCoro::Task<QList<ContentModule>> ZiruzIruzClassicPrefetcher::get()
{
    // Without a key function every caller shares the empty key, the same one as when signed out.
    const QString key = m_in.memberKey ? m_in.memberKey() : QString();
    return m_shared->load.get(key,
        [loadModules = m_in.load, shared = m_shared](
            KeptLoad<QList<ContentModule>>::Ticket ticket) {
            return load(loadModules, shared, std::move(ticket));
        });
}

QCoro::Task<QList<ContentModule>> ZiruzIruzClassicPrefetcher::load(LoadModules loadModules,
    std::shared_ptr<Shared> shared, KeptLoad<QList<ContentModule>>::Ticket ticket)
{
    // The parameters are taken by value because the lambda that started this coroutine has
    // returned by the time it resumes.
    QList<ContentModule> modules;
    try {
        if (loadModules) {
            QCoro::Task<QList<ContentModule>> loading = loadModules();
            modules = co_await std::move(loading);
        }
    } catch (...) {
        // Only the load still kept may clear the snapshot. One that fails after invalidate(), or
        // after another load took its place, must not wipe rows it did not bring.
        if (shared->load.isKept(ticket))
            shared->snapshot.reset();
        throw;
    }
    if (modules.isEmpty()) {
        // An empty answer is never kept: the next get() asks again.
        if (shared->load.isKept(ticket)) {
            shared->load.forget();
            shared->snapshot.reset();
        }
        co_return modules;
    }
    shared->snapshot = modules;
    co_return modules;
}

void ZiruzIruzClassicPrefetcher::invalidate()
{
    m_shared->load.forget();
    m_shared->snapshot.reset();
}

std::optional<QList<ContentModule>> ZiruzIruzClassicPrefetcher::snapshot() const
{
    if (!m_shared->snapshot || m_shared->snapshot->isEmpty())
        return std::nullopt;
    return m_shared->snapshot;
}

// My

ZiruzIruzMyPrefetcher::ZiruzIruzMyPrefetcher(TubeMemberContent &tube, ZiruzIruzMemberKey memberKey)
    : m_tube(&tube), m_memberKey(std::move(memberKey))
{ }

ZiruzIruzMyPrefetcher::~ZiruzIruzMyPrefetcher() = default;

QString ZiruzIruzMyPrefetcher::sessionToken() const
{
    return m_memberKey ? m_memberKey() : QString();
}

QCoro::Task<ZiruzIruzMyData> ZiruzIruzMyPrefetcher::get()
{
    // The ticket goes unused, since this load has no snapshot or other state to guard. The lambda
    // copies the pointer, so `tube` must outlive the load.
    return m_load.get(sessionToken(),
        [tube = m_tube](KeptLoad<ZiruzIruzMyData>::Ticket) { return load(tube, true); });
}

void ZiruzIruzMyPrefetcher::invalidate()
{
    m_load.forget();
}

QCoro::Task<ZiruzIruzMyData> ZiruzIruzMyPrefetcher::collection()
{
    return load(m_tube, false);
}

QCoro::Task<ZiruzIruzMyData> ZiruzIruzMyPrefetcher::load(TubeMemberContent *tube, bool withCache)
{
    // Declared before the tasks, as each writes into it through a reference and it must be
    // destroyed after them.
    std::exception_ptr failure;
    // All started at once, then awaited together.
    QCoro::Task<QList<Json>> playlists = settled(tube->myPlaylists(), failure);
    QCoro::Task<QList<Json>> favorites = settled(tube->myFavorites(), failure);
    // Optional so that collection() does not even start the cache read.
    std::optional<QCoro::Task<QList<Json>>> cache;
    if (withCache)
        cache.emplace(settled(tube->cacheContents(), failure));
    ZiruzIruzMyData data;
    data.playlists = co_await std::move(playlists);
    data.favorites = co_await std::move(favorites);
    if (cache)
        data.cache = co_await std::move(*cache);
    // Thrown only once all tasks have ended. If the favourites fail and the playlists arrive, the
    // caller gets the exception and no partial data.
    if (failure)
        std::rethrow_exception(failure);
    co_return data;
}

// Subscriptions

ZiruzIruzSubscribePrefetcher::ZiruzIruzSubscribePrefetcher(
    TubeMemberContent &tube, ZiruzIruzMemberKey memberKey)
    : m_tube(&tube), m_memberKey(std::move(memberKey))
{ }

ZiruzIruzSubscribePrefetcher::~ZiruzIruzSubscribePrefetcher() = default;

QString ZiruzIruzSubscribePrefetcher::sessionToken() const
{
    return m_memberKey ? m_memberKey() : QString();
}

QCoro::Task<ZiruzIruzSubscribeChannelsPage> ZiruzIruzSubscribePrefetcher::get()
{
    // Only page 0 is kept; a direct call to page() reads anew and leaves the kept load alone.
    return m_load.get(
        sessionToken(), [tube = m_tube](KeptLoad<ZiruzIruzSubscribeChannelsPage>::Ticket) {
            return page(tube, 0);
        });
}

void ZiruzIruzSubscribePrefetcher::invalidate()
{
    m_load.forget();
}

QCoro::Task<ZiruzIruzSubscribeChannelsPage> ZiruzIruzSubscribePrefetcher::page(
    TubeMemberContent *tube, int page)
{
    QCoro::Task<Json> reading = tube->subscribeChannels(page);
    const Json answer = co_await std::move(reading);
    const Json *last = presentMember(answer, "last");
    // Only a boolean true ends the paging. An answer without "last", or with the string "true",
    // gives hasMore = true.
    const bool isLast = last && last->is_boolean() && last->get<bool>();
    co_return ZiruzIruzSubscribeChannelsPage{
        .channels = extractZiruzIruzChannels(answer), .hasMore = !isLast};
}

void ZiruzIruzPrefetchers::invalidateAll() const
{
    // A prefetcher that is not set is skipped, so a partly filled struct can be used.
    if (classic)
        classic->invalidate();
    if (subscribe)
        subscribe->invalidate();
    if (my)
        my->invalidate();
}

} // namespace orvia
