/*
 * Loads what a Tidal detail page shows: detailItemsPage gives entries by limit and offset,
 * detailItems gives them as one list, and albumDetail gives the page's own record. The public
 * coroutines take their arguments by value, because a reference could dangle once the caller moves
 * on during an await.
 */
#pragma once

#include "core/lifetime.h"
#include "models/content_item.h"
#include "models/tidal_user.h"
#include "sources/content_repository.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>

namespace orvia {

class TidalContentSession;
class TidalContentShare;
struct TidalContentInputs;

// The entries under a Tidal album, playlist, mix, artist or radio, and the full records of
// those pages; the contracts are TidalSource's.
class TidalContentDetails
{
public:
    TidalContentDetails(TidalContentSession &session, TidalContentShare &share);
    ~TidalContentDetails();
    TidalContentDetails(const TidalContentDetails &) = delete;
    TidalContentDetails &operator=(const TidalContentDetails &) = delete;

    [[nodiscard]] QCoro::Task<ContentPage> detailItemsPage(
        ContentItem item, std::optional<int> limit, int offset);
    [[nodiscard]] QCoro::Task<QList<ContentItem>> detailItems(ContentItem item);
    [[nodiscard]] QCoro::Task<QList<ContentItem>> trackRadio(ContentItem item);
    [[nodiscard]] QCoro::Task<QList<ContentItem>> artistRadio(ContentItem item);
    [[nodiscard]] QCoro::Task<ContentItem> albumDetail(ContentItem item);
    [[nodiscard]] QCoro::Task<ContentPage> playlistTracksPage(
        ContentItem item, TidalUser user, int limit, int offset);

private:
    [[nodiscard]] QCoro::Task<ContentPage> feedEntryPage(
        ContentItem item, QString dataType, bool first);
    [[nodiscard]] QCoro::Task<ContentPage> albumItemsPage(
        ContentItem item, TidalUser user, int size, int offset);
    [[nodiscard]] QCoro::Task<ContentPage> nativePlaylistPage(QString id, QString collection,
        QString orderDirection, TidalUser user, int limit, int offset);
    [[nodiscard]] QCoro::Task<ContentPage> feedExternalTrack(ContentItem item);
    // An ordinary function that finishes before it returns, so it can take the item by reference,
    // unlike the coroutines.
    [[nodiscard]] std::optional<QString> playlistItemsOrderDirection(const ContentItem &item) const;

    TidalContentSession &m_session;
    // Bound to session.in() at construction. The session, its inputs and the share are not owned
    // and must outlive this object.
    const TidalContentInputs &m_in;
    TidalContentShare &m_share;
    // Source of the guards that coroutines check after an await, before they use the references
    // above.
    Lifetime m_lifetime;
};

} // namespace orvia
