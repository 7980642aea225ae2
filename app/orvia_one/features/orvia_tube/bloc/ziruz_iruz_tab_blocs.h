#pragma once

#include "core/bloc.h"
#include "core/completer.h"
#include "core/device_connection.h"
#include "core/json.h"
#include "core/result_value.h"
#include "models/content_module.h"
#include "orvia_one/app_state/events/refresh_hooks.h"
#include "orvia_one/features/orvia_tube/bloc/ziruz_iruz_prefetchers.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace orvia {

class Clock;
class EventController;
class FeedCache;
template<typename T>
class HomeFeedCacheGuard;

using ZiruzIruzTabReply = std::optional<Completer<ResultValue<>>>;

// The classic tab: the classical catalogue's rows as videos.
struct ZiruzIruzClassicState
{
    enum class Phase { initial, loaded, empty, error };

    Phase phase = Phase::initial;
    QList<ContentModule> modules = {};

    friend bool operator==(const ZiruzIruzClassicState &, const ZiruzIruzClassicState &) = default;
};

struct ZiruzIruzClassicFetchEvent
{
    // Every sender forces; the handler always reloads.
    bool force = true;
    ZiruzIruzTabReply reply = {};
};

// Loads the classic rows through the prefetcher (invalidated first: every fetch reloads), keeps
// the last rows in the feed cache "orvia_tube_classic" for the streamer they were loaded for,
// and reloads when another streamer becomes current. A new holder shows the prefetcher's
// snapshot at once. A reload that fails while rows are shown keeps them and replies empty; a
// first load that fails is the error state and replies the failure. Fetches are restartable.
class ZiruzIruzClassicBloc : public ORVIA_BLOC(ZiruzIruzClassicState)
{
    Q_OBJECT

public:
    static constexpr auto CacheNamespace = "orvia_tube_classic";
    static constexpr auto CacheKey = "classics";

    struct Inputs
    {
        ZiruzIruzClassicPrefetcher &prefetcher;
        std::function<DeviceConnection()> device;
        ZiruzIruzMemberKey memberKey;
        // The "orvia_tube_classic" namespace of the feed cache; null: none is kept.
        FeedCache *cache = nullptr;
        Clock *clock = nullptr;
        EventController *events = nullptr;
    };

    explicit ZiruzIruzClassicBloc(Inputs inputs, QObject *parent = nullptr);
    ~ZiruzIruzClassicBloc() override;

    void close() override;
    // Loaded, or a cached feed of the current streamer for the member exists.
    QCoro::Task<bool> hasUsableCache();
    QCoro::Task<ResultValue<>> blocToRefresh();

private:
    Q_DISABLE_COPY_MOVE(ZiruzIruzClassicBloc)

    QCoro::Task<> onFetch(ZiruzIruzClassicFetchEvent event, Emitter emitter);
    HomeFeedCacheGuard<ZiruzIruzClassicState> &cacheGuard();

    Inputs m_in;
    std::unique_ptr<HomeFeedCacheGuard<ZiruzIruzClassicState>> m_cacheGuard;
    DeviceRefreshSubscription m_deviceChanged;
};

// The my tab: the member's video playlists, favourite videos and the streamer's video cache,
// and which half of the tab shows (the collection, or the genre preference).
struct ZiruzIruzMyState
{
    bool loaded = false;
    // Loaded, but the collection could not be read: the tab says so with a retry.
    bool failed = false;
    bool showCollection = true;
    QList<Json> playlists = {};
    QList<Json> favorites = {};
    QList<Json> cache = {};

    friend bool operator==(const ZiruzIruzMyState &, const ZiruzIruzMyState &) = default;
};

struct ZiruzIruzMyFetchEvent
{
    ZiruzIruzTabReply reply = {};
    bool force = false;
};
struct ZiruzIruzMyTabToggled
{
    bool showCollection = true;
};
struct ZiruzIruzMyCollectionRefreshEvent
{
};

// Loads the my tab through its prefetcher, once per member unless forced; a failed first load
// is the failed state (a failed reload keeps the collection shown) and replies empty. The genre
// half can be chosen only once loaded; a collection refresh replaces the playlists and favourites
// and keeps the cache list.
class ZiruzIruzMyBloc : public ORVIA_BLOC(ZiruzIruzMyState)
{
    Q_OBJECT

public:
    explicit ZiruzIruzMyBloc(ZiruzIruzMyPrefetcher &prefetcher, QObject *parent = nullptr);
    ~ZiruzIruzMyBloc() override;

    QCoro::Task<ResultValue<>> blocToFetch(bool force = false);
    void blocToToggleTab(bool showCollection);
    void refreshCollection();

private:
    Q_DISABLE_COPY_MOVE(ZiruzIruzMyBloc)

    QCoro::Task<> onFetch(ZiruzIruzMyFetchEvent event, Emitter emitter);
    void onToggle(ZiruzIruzMyTabToggled event, Emitter emitter);
    QCoro::Task<> onCollectionRefresh(ZiruzIruzMyCollectionRefreshEvent event, Emitter emitter);

    ZiruzIruzMyPrefetcher &m_prefetcher;
    std::optional<QString> m_loadedKey;
};

// The subscriptions tab: the member's subscribed channels, 20 a page.
struct ZiruzIruzSubscribeState
{
    enum class Phase { initial, loaded, error };

    Phase phase = Phase::initial;
    QList<Json> channels = {};
    // The next page to ask for.
    int page = 0;
    bool hasMore = false;
    bool loadingMore = false;

    friend bool operator==(const ZiruzIruzSubscribeState &, const ZiruzIruzSubscribeState &)
        = default;
};

struct ZiruzIruzSubscribeFetchEvent
{
    bool forceRefresh = false;
    ZiruzIruzTabReply reply = {};
};
struct ZiruzIruzSubscribeLoadMoreEvent
{
    ZiruzIruzTabReply reply = {};
};
struct ZiruzIruzSubscribeToggleEvent
{
    QString channelId = {};
    bool subscribe = false;
    ZiruzIruzTabReply reply = {};
};

// A channel record's id ("key", else "channelId", else "id"), name ("title", else
// "channelNm", else "channelName") and picture (the first of the snippet's "high", "medium",
// "default" urls, else "profileImgUrl", "thumbnailUrl", "thumbnail").
[[nodiscard]] QString ziruzIruzChannelIdOf(const Json &channel);
[[nodiscard]] QString ziruzIruzChannelNameOf(const Json &channel);
[[nodiscard]] QString ziruzIruzChannelPictureOf(const Json &channel);

// Loads the first page through the prefetcher (once per member unless forced) and further
// pages directly; an unsubscribe removes the channel once the cloud took it. A first page that
// fails is the error state; a further page that fails keeps the list.
class ZiruzIruzSubscribeBloc : public ORVIA_BLOC(ZiruzIruzSubscribeState)
{
    Q_OBJECT

public:
    struct Inputs
    {
        TubeMemberContent &tube;
        ZiruzIruzSubscribePrefetcher &prefetcher;
    };

    explicit ZiruzIruzSubscribeBloc(Inputs inputs, QObject *parent = nullptr);
    ~ZiruzIruzSubscribeBloc() override;

    QCoro::Task<ResultValue<>> blocToFetch(bool forceRefresh = false);
    QCoro::Task<ResultValue<>> blocToLoadMore();
    QCoro::Task<ResultValue<>> blocToToggle(QString channelId);

private:
    Q_DISABLE_COPY_MOVE(ZiruzIruzSubscribeBloc)

    QCoro::Task<> onFetch(ZiruzIruzSubscribeFetchEvent event, Emitter emitter);
    QCoro::Task<> onLoadMore(ZiruzIruzSubscribeLoadMoreEvent event, Emitter emitter);
    QCoro::Task<> onToggle(ZiruzIruzSubscribeToggleEvent event, Emitter emitter);

    Inputs m_in;
    std::optional<QString> m_loadedKey;
};

} // namespace orvia
