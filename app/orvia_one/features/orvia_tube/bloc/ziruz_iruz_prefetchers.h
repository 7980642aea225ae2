#pragma once

#include "core/json.h"
#include "core/single_flight.h"
#include "models/content_module.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace orvia {

class TubeMemberContent;

// The member the video tabs' loads were made for: the signed-in member's cloud access token,
// read anew at every call; empty when nobody is signed in.
using ZiruzIruzMemberKey = std::function<QString()>;

// What the my tab shows: the member's video playlists and favourite videos (the first 12 of
// each) and the videos cached on the streamer, as the services sent them.
struct ZiruzIruzMyData
{
    QList<Json> playlists = {};
    QList<Json> favorites = {};
    QList<Json> cache = {};

    friend bool operator==(const ZiruzIruzMyData &, const ZiruzIruzMyData &) = default;
};

// One page (20) of the member's subscribed channels.
struct ZiruzIruzSubscribeChannelsPage
{
    QList<Json> channels = {};
    bool hasMore = false;

    friend bool operator==(
        const ZiruzIruzSubscribeChannelsPage &, const ZiruzIruzSubscribeChannelsPage &)
        = default;
};

// The channels of a subscription page's answer: its "channel" list, else its "data" list,
// else the "content" list of its "data" object; only the entries that are objects.
[[nodiscard]] QList<Json> extractZiruzIruzChannels(const Json &answer);

// The classic tab's rows, loaded once per member and shared by every caller that asks for the
// same member. The last non-empty rows stay as the snapshot a new classic tab shows at once;
// an empty answer or a failure keeps nothing (of a load still the current one). Made once by
// the composition root; nothing expires by time.
class ZiruzIruzClassicPrefetcher
{
public:
    using LoadModules = std::function<QCoro::Task<QList<ContentModule>>()>;

    struct Inputs
    {
        ZiruzIruzMemberKey memberKey;
        // The classical home rows as videos (OrviaClassicSections::modules over the video
        // service's mappers).
        LoadModules load;
    };

    explicit ZiruzIruzClassicPrefetcher(Inputs inputs);
    ~ZiruzIruzClassicPrefetcher();
    ZiruzIruzClassicPrefetcher(const ZiruzIruzClassicPrefetcher &) = delete;
    ZiruzIruzClassicPrefetcher &operator=(const ZiruzIruzClassicPrefetcher &) = delete;

    // The current member's load: the kept one, or a new one.
    [[nodiscard]] QCoro::Task<QList<ContentModule>> get();
    // Forgets the kept load and the snapshot.
    void invalidate();
    // The last non-empty rows; none when there are none.
    [[nodiscard]] std::optional<QList<ContentModule>> snapshot() const;

private:
    struct Shared;
    static QCoro::Task<QList<ContentModule>> load(LoadModules load, std::shared_ptr<Shared> shared,
        KeptLoad<QList<ContentModule>>::Ticket ticket);

    Inputs m_in;
    std::shared_ptr<Shared> m_shared;
};

// The my tab's lists, loaded once per member. A failed load is never kept.
class ZiruzIruzMyPrefetcher
{
public:
    ZiruzIruzMyPrefetcher(TubeMemberContent &tube, ZiruzIruzMemberKey memberKey);
    ~ZiruzIruzMyPrefetcher();
    ZiruzIruzMyPrefetcher(const ZiruzIruzMyPrefetcher &) = delete;
    ZiruzIruzMyPrefetcher &operator=(const ZiruzIruzMyPrefetcher &) = delete;

    [[nodiscard]] QCoro::Task<ZiruzIruzMyData> get();
    void invalidate();
    // The playlists and favourites alone, read now; the kept load is not touched and the
    // cache list is empty.
    [[nodiscard]] QCoro::Task<ZiruzIruzMyData> collection();
    [[nodiscard]] QString sessionToken() const;

private:
    static QCoro::Task<ZiruzIruzMyData> load(TubeMemberContent *tube, bool withCache);

    TubeMemberContent *m_tube;
    ZiruzIruzMemberKey m_memberKey;
    KeptLoad<ZiruzIruzMyData> m_load;
};

// The subscriptions tab's first page, loaded once per member. A failed load is never kept.
class ZiruzIruzSubscribePrefetcher
{
public:
    ZiruzIruzSubscribePrefetcher(TubeMemberContent &tube, ZiruzIruzMemberKey memberKey);
    ~ZiruzIruzSubscribePrefetcher();
    ZiruzIruzSubscribePrefetcher(const ZiruzIruzSubscribePrefetcher &) = delete;
    ZiruzIruzSubscribePrefetcher &operator=(const ZiruzIruzSubscribePrefetcher &) = delete;

    [[nodiscard]] QCoro::Task<ZiruzIruzSubscribeChannelsPage> get();
    void invalidate();
    [[nodiscard]] QString sessionToken() const;

    // One page of the subscriptions as the tab reads it.
    [[nodiscard]] static QCoro::Task<ZiruzIruzSubscribeChannelsPage> page(
        TubeMemberContent *tube, int page);

private:
    TubeMemberContent *m_tube;
    ZiruzIruzMemberKey m_memberKey;
    KeptLoad<ZiruzIruzSubscribeChannelsPage> m_load;
};

// The three, as the root keeps them and hands them to the screens that read them.
struct ZiruzIruzPrefetchers
{
    ZiruzIruzClassicPrefetcher *classic = nullptr;
    ZiruzIruzSubscribePrefetcher *subscribe = nullptr;
    ZiruzIruzMyPrefetcher *my = nullptr;

    // Classic, subscriptions, my, in that order (the account sync for another streamer).
    void invalidateAll() const;
};

} // namespace orvia
