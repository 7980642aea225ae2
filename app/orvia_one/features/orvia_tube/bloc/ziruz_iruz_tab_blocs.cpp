/*
 * Turns fetch, toggle and paging requests into states for three tabs of the video service. A
 * request that wants an answer adds an event carrying a reply and returns that reply's future, so
 * its caller waits for the handler. First loads come from a prefetcher, which the handlers
 * invalidate when its kept data must not be reused; further subscription pages are read directly.
 * A holder can be destroyed while a load is awaited, so the coroutines keep a QPointer to it and
 * test that before using its state again.
 */
#include "orvia_one/features/orvia_tube/bloc/ziruz_iruz_tab_blocs.h"

#include "core/detach.h"
#include "core/lenient_json.h"
#include "core/logging.h"
#include "sources/content_repository.h"
#include "sources/tube_member_content.h"
#include "ui_kit/feed_cache_guard.h"

#include <QPointer>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

using ClassicPhase = ZiruzIruzClassicState::Phase;
using SubscribePhase = ZiruzIruzSubscribeState::Phase;

// A new tab shows the prefetcher's last rows at once.
ZiruzIruzClassicState classicStart(const ZiruzIruzClassicPrefetcher &prefetcher)
{
    // Starting in the loaded phase also makes hasUsableCache() answer true and lets a failing
    // first reload keep these rows.
    if (const std::optional<QList<ContentModule>> kept = prefetcher.snapshot())
        return {.phase = ClassicPhase::loaded, .modules = *kept};
    return {};
}

// The guarded pointer is a parameter, so it is copied into the coroutine's frame; a capture of a
// lambda coroutine would last only as long as the lambda object itself.
QCoro::Task<> fetchAgain(QPointer<ZiruzIruzClassicBloc> self)
{
    if (self)
        self->add(ZiruzIruzClassicFetchEvent{});
    co_return;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// Classic

ZiruzIruzClassicBloc::ZiruzIruzClassicBloc(Inputs inputs, QObject *parent)
    : Bloc(classicStart(inputs.prefetcher), parent), m_in(std::move(inputs))
{
    // With restartable() a newer fetch supersedes a running one, so a load begun for the former
    // streamer does not hold up the load for the new one.
    on<ZiruzIruzClassicFetchEvent>(&ZiruzIruzClassicBloc::onFetch, restartable());
    if (m_in.events) {
        m_deviceChanged = subscribeDeviceChanged(
            *m_in.events, [self = QPointer(this)](const DeviceChangedEvent &) -> QCoro::Task<> {
                // Kept rows belong to the streamer that was current until now, so the prefetcher
                // and the cache are told to drop them before the new fetch is added. The clearing
                // is detached, and the fetch does not wait for it.
                if (self) {
                    self->m_in.prefetcher.invalidate();
                    if (self->m_in.cache)
                        detach(self->cacheGuard().clearAll(), u"ziruzIruz.classicCache"_s);
                }
                return fetchAgain(self);
            });
    }
}

ZiruzIruzClassicBloc::~ZiruzIruzClassicBloc() = default;

void ZiruzIruzClassicBloc::close()
{
    // Cancelled before the base closes, so that a device change cannot add a fetch to a holder
    // that is already closed.
    m_deviceChanged.cancel();
    Bloc::close();
}

HomeFeedCacheGuard<ZiruzIruzClassicState> &ZiruzIruzClassicBloc::cacheGuard()
{
    // Built on first use and kept, so later calls share one guard. Its functions capture copies of
    // memberKey and device instead of this. A missing or empty member key means the cache is not
    // ready, and a missing device function means no device id.
    if (!m_cacheGuard) {
        auto memberKey = m_in.memberKey;
        auto device = m_in.device;
        m_cacheGuard = std::make_unique<HomeFeedCacheGuard<ZiruzIruzClassicState>>(
            HomeFeedCacheGuard<ZiruzIruzClassicState>::Inputs{.cache = m_in.cache,
                .canUseCache = [] { return true; },
                .cacheReady = [memberKey] { return memberKey && !memberKey().isEmpty(); },
                .currentDeviceId
                = [device] { return device ? device().deviceId : std::optional<QString>(); },
                .currentKey = [] { return QString::fromLatin1(CacheKey); },
                .fromModules =
                    [](QList<ContentModule> modules) {
                        return ZiruzIruzClassicState{
                            .phase = ClassicPhase::loaded, .modules = std::move(modules)};
                    },
                .clock = m_in.clock});
    }
    return *m_cacheGuard;
}

QCoro::Task<bool> ZiruzIruzClassicBloc::hasUsableCache()
{
    // Rows already shown count as usable, whether or not a feed cache exists.
    if (state().phase == ClassicPhase::loaded)
        co_return true;
    if (!m_in.cache)
        co_return false;
    QPointer self(this);
    QCoro::Task<bool> asking = cacheGuard().hasUsableCache();
    const bool usable = co_await std::move(asking);
    // A holder destroyed while the cache was asked answers false, even if the cache had a usable
    // feed.
    co_return self &&usable;
}

QCoro::Task<ResultValue<>> ZiruzIruzClassicBloc::blocToRefresh()
{
    // The event takes a copy of the completer, and completing that copy in onFetch settles the
    // future returned here.
    Completer<ResultValue<>> reply;
    add(ZiruzIruzClassicFetchEvent{.force = true, .reply = reply});
    return reply.future();
}

QCoro::Task<> ZiruzIruzClassicBloc::onFetch(ZiruzIruzClassicFetchEvent event, Emitter emitter)
{
    QPointer self(this);
    // Without this get() could hand back the rows it keeps, and a refresh would show the old list
    // again.
    m_in.prefetcher.invalidate();
    std::exception_ptr failure;
    QList<ContentModule> rows;
    try {
        QCoro::Task<QList<ContentModule>> loading = m_in.prefetcher.get();
        rows = co_await std::move(loading);
    } catch (...) {
        // The exception is only stored here, so that the test for a destroyed holder comes before
        // anything reads the state or emits.
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    if (failure) {
        logCaught(u"ziruzIruz.classicFetch"_s, failure);
        if (state().phase == ClassicPhase::loaded) {
            safeComplete(event.reply, ResultValue<>{});
            co_return;
        }
        emitter(ZiruzIruzClassicState{.phase = ClassicPhase::error});
        try {
            // An exception_ptr cannot be read directly; rethrowing it gives access to the
            // std::exception that the error reply is made from.
            std::rethrow_exception(failure);
        } catch (const std::exception &error) {
            safeComplete(event.reply, ResultValue<>::fromError(ErrorValue::fromException(error)));
        }
        co_return;
    }
    // An empty result has its own phase and is not persisted, so it does not replace a cached feed
    // that has rows.
    if (rows.isEmpty()) {
        emitter(ZiruzIruzClassicState{.phase = ClassicPhase::empty});
    } else {
        emitter(ZiruzIruzClassicState{.phase = ClassicPhase::loaded, .modules = rows});
        // Keeping the rows needs both the cache and the clock; without either they are shown but
        // not stored.
        if (m_in.cache && m_in.clock)
            cacheGuard().persist(rows);
    }
    safeComplete(event.reply, ResultValue<>::fromSuccess(true));
}

// My

ZiruzIruzMyBloc::ZiruzIruzMyBloc(ZiruzIruzMyPrefetcher &prefetcher, QObject *parent)
    : Bloc(ZiruzIruzMyState{}, parent), m_prefetcher(prefetcher)
{
    on<ZiruzIruzMyFetchEvent>(&ZiruzIruzMyBloc::onFetch);
    on<ZiruzIruzMyTabToggled>(&ZiruzIruzMyBloc::onToggle);
    on<ZiruzIruzMyCollectionRefreshEvent>(&ZiruzIruzMyBloc::onCollectionRefresh);
}

ZiruzIruzMyBloc::~ZiruzIruzMyBloc() = default;

QCoro::Task<ResultValue<>> ZiruzIruzMyBloc::blocToFetch(bool force)
{
    Completer<ResultValue<>> reply;
    add(ZiruzIruzMyFetchEvent{.reply = reply, .force = force});
    return reply.future();
}

void ZiruzIruzMyBloc::blocToToggleTab(bool showCollection)
{
    add(ZiruzIruzMyTabToggled{showCollection});
}

void ZiruzIruzMyBloc::refreshCollection()
{
    add(ZiruzIruzMyCollectionRefreshEvent{});
}

QCoro::Task<> ZiruzIruzMyBloc::onFetch(ZiruzIruzMyFetchEvent event, Emitter emitter)
{
    // The token is read before the load, so the data is filed under the member it was asked for.
    // If the token changes from A to B meanwhile, m_loadedKey becomes A, and the next fetch sees B
    // and loads again.
    const QString key = m_prefetcher.sessionToken();
    // A failed first load sets loaded too, but leaves m_loadedKey unset, so a later unforced fetch
    // is not skipped and works as a retry.
    if (!event.force && state().loaded && m_loadedKey == key) {
        safeComplete(event.reply, ResultValue<>::fromSuccess(true));
        co_return;
    }
    // Keeps get() from returning another member's data. An unset m_loadedKey differs from any
    // token, even an empty one, so a first load also starts from an invalidated prefetcher.
    if (event.force || m_loadedKey != key)
        m_prefetcher.invalidate();
    QPointer self(this);
    std::optional<ZiruzIruzMyData> data;
    try {
        QCoro::Task<ZiruzIruzMyData> loading = m_prefetcher.get();
        data = co_await std::move(loading);
    } catch (...) {
        logCaught(u"ziruzIruz.myFetch"_s, std::current_exception());
    }
    if (!self || emitter.isDone()) {
        safeComplete(event.reply, ResultValue<>{});
        co_return;
    }
    // Read after the await, so a switch of halves made during a reload is kept and not overwritten
    // by the new state.
    const bool showCollection = state().showCollection;
    if (!data) {
        if (!state().loaded || state().failed)
            emitter(
                ZiruzIruzMyState{.loaded = true, .failed = true, .showCollection = showCollection});
        safeComplete(event.reply, ResultValue<>{});
        co_return;
    }
    m_loadedKey = key;
    emitter(ZiruzIruzMyState{.loaded = true,
        .showCollection = showCollection,
        .playlists = data->playlists,
        .favorites = data->favorites,
        .cache = data->cache});
    safeComplete(event.reply, ResultValue<>::fromSuccess(true));
}

void ZiruzIruzMyBloc::onToggle(ZiruzIruzMyTabToggled event, Emitter emitter)
{
    // The genre half only once the tab has loaded.
    if (!state().loaded)
        return;
    ZiruzIruzMyState next = state();
    next.showCollection = event.showCollection;
    emitter(std::move(next));
}

QCoro::Task<> ZiruzIruzMyBloc::onCollectionRefresh(
    ZiruzIruzMyCollectionRefreshEvent, Emitter emitter)
{
    // Before the first load there is nothing to refresh; the full fetch brings the same lists.
    if (!state().loaded)
        co_return;
    QPointer self(this);
    ZiruzIruzMyData data;
    try {
        QCoro::Task<ZiruzIruzMyData> reading = m_prefetcher.collection();
        data = co_await std::move(reading);
    } catch (...) {
        // The lists on screen stay as they are, and since the event carries no reply there is
        // nobody to tell.
        co_return;
    }
    if (!self || emitter.isDone() || !state().loaded)
        co_return;
    // Built from the state as it is after the await, so a toggle or a fetch that finished
    // meanwhile survives and only the two lists change.
    ZiruzIruzMyState next = state();
    next.playlists = data.playlists;
    next.favorites = data.favorites;
    emitter(std::move(next));
}

// Subscriptions

QString ziruzIruzChannelIdOf(const Json &channel)
{
    // The tab reads the id to unsubscribe here, and onToggle finds the channel to remove here, so
    // both sides must keep using this one function to match.
    return firstPresentMemberText(channel, {"key", "channelId", "id"});
}

QString ziruzIruzChannelNameOf(const Json &channel)
{
    return firstPresentMemberText(channel, {"title", "channelNm", "channelName"});
}

QString ziruzIruzChannelPictureOf(const Json &channel)
{
    // The sizes are looked for under "thumbnails" first and then directly in the snippet. A size
    // with an empty url is passed over: with "high" empty and "medium" filled, the medium url is
    // returned. The record's own members are asked only when no size gave a url.
    if (const Json *snippet = presentObjectMember(channel, "snippet")) {
        if (const Json *thumbnails = presentObjectMember(*snippet, "thumbnails")) {
            for (const std::string_view size : {"high", "medium", "default"}) {
                if (const Json *one = presentObjectMember(*thumbnails, size)) {
                    if (QString url = memberText(*one, "url"); !url.isEmpty())
                        return url;
                }
            }
        }
        for (const std::string_view size : {"high", "medium", "default"}) {
            if (const Json *one = presentObjectMember(*snippet, size)) {
                if (QString url = memberText(*one, "url"); !url.isEmpty())
                    return url;
            }
        }
    }
    return firstNonBlankMemberText(channel, {"profileImgUrl", "thumbnailUrl", "thumbnail"});
}

ZiruzIruzSubscribeBloc::ZiruzIruzSubscribeBloc(Inputs inputs, QObject *parent)
    : Bloc(ZiruzIruzSubscribeState{}, parent), m_in(inputs)
{
    on<ZiruzIruzSubscribeFetchEvent>(&ZiruzIruzSubscribeBloc::onFetch);
    on<ZiruzIruzSubscribeLoadMoreEvent>(&ZiruzIruzSubscribeBloc::onLoadMore);
    on<ZiruzIruzSubscribeToggleEvent>(&ZiruzIruzSubscribeBloc::onToggle);
}

ZiruzIruzSubscribeBloc::~ZiruzIruzSubscribeBloc() = default;

QCoro::Task<ResultValue<>> ZiruzIruzSubscribeBloc::blocToFetch(bool forceRefresh)
{
    Completer<ResultValue<>> reply;
    add(ZiruzIruzSubscribeFetchEvent{.forceRefresh = forceRefresh, .reply = reply});
    return reply.future();
}

QCoro::Task<ResultValue<>> ZiruzIruzSubscribeBloc::blocToLoadMore()
{
    Completer<ResultValue<>> reply;
    add(ZiruzIruzSubscribeLoadMoreEvent{reply});
    return reply.future();
}

QCoro::Task<ResultValue<>> ZiruzIruzSubscribeBloc::blocToToggle(QString channelId)
{
    Completer<ResultValue<>> reply;
    add(ZiruzIruzSubscribeToggleEvent{
        .channelId = std::move(channelId), .subscribe = false, .reply = reply});
    return reply.future();
}

QCoro::Task<> ZiruzIruzSubscribeBloc::onFetch(ZiruzIruzSubscribeFetchEvent event, Emitter emitter)
{
    const QString key = m_in.prefetcher.sessionToken();
    // Only a loaded list of the same token is answered without loading; after an error or a change
    // of member the fetch goes on.
    if (!event.forceRefresh && state().phase == SubscribePhase::loaded && m_loadedKey == key) {
        safeComplete(event.reply, ResultValue<>::fromSuccess(true));
        co_return;
    }
    if (event.forceRefresh || m_loadedKey != key)
        m_in.prefetcher.invalidate();
    QPointer self(this);
    ZiruzIruzSubscribeChannelsPage page;
    try {
        QCoro::Task<ZiruzIruzSubscribeChannelsPage> loading = m_in.prefetcher.get();
        page = co_await std::move(loading);
    } catch (const std::exception &error) {
        Logging::caught(u"ziruzIruz.subscribeChannels"_s, error);
        // The new state has no channels, so a failed reload clears a list that was shown, unlike
        // the my tab, which keeps its collection.
        if (self && !emitter.isDone())
            emitter(ZiruzIruzSubscribeState{.phase = SubscribePhase::error});
        safeComplete(event.reply, ResultValue<>::fromError(ErrorValue::fromException(error)));
        co_return;
    }
    if (!self || emitter.isDone()) {
        safeComplete(event.reply, ResultValue<>{});
        co_return;
    }
    // The prefetcher brought the first page, so the next one to ask for is 1. The token was read
    // before the load, so a member change during it makes the next fetch load again.
    m_loadedKey = key;
    emitter(ZiruzIruzSubscribeState{.phase = SubscribePhase::loaded,
        .channels = page.channels,
        .page = 1,
        .hasMore = page.hasMore});
    safeComplete(event.reply, ResultValue<>::fromSuccess(true));
}

QCoro::Task<> ZiruzIruzSubscribeBloc::onLoadMore(
    ZiruzIruzSubscribeLoadMoreEvent event, Emitter emitter)
{
    // This copy serves both the checks and the way back if the load fails. A request made while a
    // page is loading, before the first page, or after the last one gets the empty reply at once.
    const ZiruzIruzSubscribeState before = state();
    if (before.phase != SubscribePhase::loaded || !before.hasMore || before.loadingMore) {
        safeComplete(event.reply, ResultValue<>{});
        co_return;
    }
    ZiruzIruzSubscribeState loading = before;
    loading.loadingMore = true;
    // Emitted before the await, so that a second request arriving during the load sees loadingMore
    // and is turned away instead of appending the same page twice.
    emitter(loading);
    QPointer self(this);
    ZiruzIruzSubscribeChannelsPage page;
    try {
        QCoro::Task<ZiruzIruzSubscribeChannelsPage> reading
            = ZiruzIruzSubscribePrefetcher::page(&m_in.tube, before.page);
        page = co_await std::move(reading);
    } catch (...) {
        logCaught(u"ziruzIruz.loadMore"_s, std::current_exception());
        // The earlier state has loadingMore off and the old page number, so the next request asks
        // for the same page again.
        if (self && !emitter.isDone())
            emitter(before);
        safeComplete(event.reply, ResultValue<>{});
        co_return;
    }
    if (!self || emitter.isDone()) {
        safeComplete(event.reply, ResultValue<>{});
        co_return;
    }
    // Starts from the current state, not from the earlier copy, so a channel unsubscribed during
    // the load stays removed. With 20 channels shown and 20 more read at page 1, the list has 40
    // and the next page is 2.
    ZiruzIruzSubscribeState next = state();
    next.channels.append(page.channels);
    next.page = before.page + 1;
    next.hasMore = page.hasMore;
    next.loadingMore = false;
    emitter(std::move(next));
    safeComplete(event.reply, ResultValue<>::fromSuccess(true));
}

QCoro::Task<> ZiruzIruzSubscribeBloc::onToggle(ZiruzIruzSubscribeToggleEvent event, Emitter emitter)
{
    QPointer self(this);
    try {
        QCoro::Task<> sending = m_in.tube.unsubscribe(event.channelId);
        co_await std::move(sending);
    } catch (...) {
        logCaught(u"ziruzIruz.toggleSubscribe"_s, std::current_exception());
        safeComplete(event.reply, ResultValue<>{});
        // The list is left untouched, so the channel stays visible when the request fails.
        co_return;
    }
    if (!self) {
        safeComplete(event.reply, ResultValue<>{});
        co_return;
    }
    // The removal applies only to a loaded list; if a reload put another phase in place meanwhile,
    // there is nothing to remove from.
    if (state().phase == SubscribePhase::loaded && !emitter.isDone()) {
        ZiruzIruzSubscribeState next = state();
        next.channels.removeIf([&event](const Json &channel) {
            return ziruzIruzChannelIdOf(channel) == event.channelId;
        });
        emitter(std::move(next));
    }
    // The prefetcher may still keep a first page with the removed channel, which a later fetch
    // could bring back. m_loadedKey stays, so the list shown here needs no reload.
    m_in.prefetcher.invalidate();
    safeComplete(event.reply, ResultValue<>::fromSuccess(true));
}

} // namespace orvia

#include "moc_ziruz_iruz_tab_blocs.cpp"
