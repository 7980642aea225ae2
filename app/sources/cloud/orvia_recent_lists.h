#pragma once

#include "sources/cloud/orvia_linked_context.h"

#include <QStringList>

namespace orvia {

class OrviaPlaylistRows;
struct ContentPage;

// What one page of a recent list asks the cloud for.
struct OrviaRecentQuery
{
    QString kind = {};
    QString excludeMediaType = {};
    QString fromDate = {};
    QString mediaTypes = {};
    QString recentDateType = {};
    QString recentOrderType = {};
    QString toDate = {};
};

// The "orvia|recent|…" and "orvia|on_playlist…" view-all lists: their pages, what the member
// played in a month, and the deletion of rows or of a whole list.
class OrviaRecentLists
{
public:
    OrviaRecentLists(OrviaLinkedContext &context, OrviaPlaylistRows &playlists)
        : m_ctx(context), m_playlists(playlists)
    { }

    [[nodiscard]] QCoro::Task<std::optional<ContentPage>> viewAllPageWithTotal(
        ContentViewAll viewAll, int pageSize, int offset);
    [[nodiscard]] QCoro::Task<OrviaRecentPage> viewAllRecentWithTotal(
        ContentViewAll viewAll, int pageSize, int offset);
    [[nodiscard]] QCoro::Task<OrviaRecentPage> recentPageWithTotal(
        OrviaRecentQuery query, int pageSize, int offset);
    [[nodiscard]] QCoro::Task<QList<ContentItem>> recentByMonth(QString month);
    [[nodiscard]] QCoro::Task<bool> deleteRecent(ContentViewAll viewAll, QStringList ids);
    [[nodiscard]] QCoro::Task<bool> deleteAllRecent(ContentViewAll viewAll);

private:
    [[nodiscard]] QCoro::Task<QList<ContentItem>> monthKind(
        QString token, QString kind, HistoryDateQuery dates);

    OrviaLinkedContext &m_ctx;
    OrviaPlaylistRows &m_playlists;
};

} // namespace orvia
