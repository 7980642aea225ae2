#pragma once

#include "models/content_module.h"
#include "sources/kugou/kugou_content_session.h"

#include <QCoroTask>
#include <QList>

#include <optional>

namespace orvia {

class KugouContentCollection;

// The rows of the Kugou tabs (home, explore, my) and of the member's collection; the
// contracts are KugouSource's.
class KugouContentFeeds
{
public:
    KugouContentFeeds(KugouContentSession &session, KugouContentCollection &collection);
    ~KugouContentFeeds();
    KugouContentFeeds(const KugouContentFeeds &) = delete;
    KugouContentFeeds &operator=(const KugouContentFeeds &) = delete;

    [[nodiscard]] QCoro::Task<QList<ContentModule>> feed(KugouFeedKind kind);
    [[nodiscard]] QCoro::Task<QList<ContentModule>> myCollectionModules();
    [[nodiscard]] QCoro::Task<QList<ContentModule>> homeModules();

private:
    // What the rows of the my tab are made from, each load's failure read as no rows.
    struct MyLoads
    {
        Json selfReply;
        QList<Json> selfRows;
        QList<Json> defaultRows;
        KugouSongsPage songs;
        QList<Json> ownRows;
        Json otherReply;
        Json singerReply;
        Json albumReply;
        QList<Json> recentTrackRows;
        QList<Json> recentAlbumRows;
    };

    [[nodiscard]] QCoro::Task<std::optional<ContentModule>> freeListenModule();
    [[nodiscard]] QCoro::Task<QList<ContentModule>> exploreModules();
    [[nodiscard]] QCoro::Task<QList<ContentModule>> myModules(bool collectionOnly);
    [[nodiscard]] QCoro::Task<MyLoads> myLoads(bool collectionOnly);
    [[nodiscard]] static QList<ContentModule> myRows(const MyLoads &loads, bool collectionOnly);

    KugouContentSession &m_session;
    const KugouContentInputs &m_in;
    KugouContentCollection &m_collection;
};

} // namespace orvia
