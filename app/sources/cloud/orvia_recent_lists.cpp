/*
 * Serves the view-all lists whose paths start with "orvia|recent" or "orvia|on_playlist", collects
 * one month's plays and deletes recent rows or whole lists. viewAllPageWithTotal splits the path
 * and hands a recent one to viewAllRecentWithTotal, which reads videos itself and sends the other
 * kinds on to recentPageWithTotal. Without a token the recent reads and deletions send nothing and
 * give an empty or false result. A failed page read reaches the caller, while a failed month read
 * becomes an empty list and a failed deletion becomes false. The lifetime guard is taken at the
 * start of each coroutine, and has to be checked after an await before the context is used again.
 */
#include "sources/cloud/orvia_recent_lists.h"

#include "data/dtos/orvia_dto.h"
#include "services/cloud/orvia_recent_dio_service.h"
#include "sources/cloud/orvia_playlist_rows.h"
#include "sources/cloud/orvia_recent_path_fields.h"
#include "sources/content_repository.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

using namespace recent_path_fields;

// Videos have their own kind in the path but are deleted as tracks: "youtube_track" becomes
// "track", while "album" stays "album".
QString listKind(const QString &kind)
{
    return kind == VideoKind ? u"track"_s : kind;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// An empty optional means the path belongs to another list, which differs from a page without
// rows. Reading field 0 needs no size check, because splitting even an empty path gives one field.
QCoro::Task<std::optional<ContentPage>> OrviaRecentLists::viewAllPageWithTotal(
    ContentViewAll viewAll, int pageSize, int offset)
{
    const Lifetime::Guard alive = m_ctx.guard();
    const QStringList fields = viewAll.path.split(u'|');
    if (fields.at(0) != u"orvia"_s)
        co_return std::nullopt;
    if (fieldAt(fields, 1) == u"on_playlist"_s) {
        const QString media = fieldAt(fields, 2).trimmed();
        // A blank third field is passed on as unset, not as an empty string:
        // "orvia|on_playlist|TIDAL" passes "TIDAL", "orvia|on_playlist" passes no value.
        std::optional<QString> mediaTypes;
        if (!media.isEmpty())
            mediaTypes = media;
        co_return co_await m_playlists.onOrviaPlaylistPageWithTotal(
            pageSize, offset, std::move(mediaTypes));
    }
    if (fields.size() >= 3 && fields.at(1) == u"recent"_s) {
        const OrviaRecentPage page
            = co_await viewAllRecentWithTotal(std::move(viewAll), pageSize, offset);
        alive.check();
        co_return ContentPage{.items = page.items, .total = page.total};
    }
    co_return std::nullopt;
}

// The path is checked again because this method can be called directly; a path that is not a
// recent one gives an empty page without a request.
QCoro::Task<OrviaRecentPage> OrviaRecentLists::viewAllRecentWithTotal(
    ContentViewAll viewAll, int pageSize, int offset)
{
    const Lifetime::Guard alive = m_ctx.guard();
    const QStringList fields = viewAll.path.split(u'|');
    if (fields.size() < 3 || fields.at(0) != u"orvia"_s || fields.at(1) != u"recent"_s)
        co_return OrviaRecentPage{};
    const QString kind = fields.at(2);
    if (kind != VideoKind) {
        QString media = fieldAt(fields, 3);
        if (media.trimmed().isEmpty())
            media = m_ctx.mediaTypes();
        // The initialisers must follow the member order of OrviaRecentQuery, so the path indexes
        // jump: 5 and 6 are the dates, 7 the order type and 8 the date type. Short paths leave the
        // later ones empty.
        OrviaRecentQuery query{.kind = kind,
            .excludeMediaType = fieldAt(fields, 4),
            .fromDate = fieldAt(fields, 5),
            .mediaTypes = media,
            .recentDateType = fieldAt(fields, 8),
            .recentOrderType = fieldAt(fields, 7),
            .toDate = fieldAt(fields, 6)};
        co_return co_await recentPageWithTotal(std::move(query), pageSize, offset);
    }
    const QString token = m_ctx.token();
    if (token.isEmpty())
        co_return OrviaRecentPage{};
    // The video list is a track request limited to YOUTUBE, so any fields after the kind are not
    // read here.
    RecentFilters filters{.mediaType = Youtube};
    const Json reply = co_await m_ctx.recent().recent(
        token, u"track"_s, std::move(filters), linked_reads::pageOf(offset, pageSize), pageSize);
    alive.check();
    co_return OrviaRecentPage{
        .items = OrviaRecentPaths::tagRecentRows(linked_reads::videoItemsOf(reply), offset),
        .total = linked_reads::totalOf(reply),
        .isLast = OrviaRecentPaths::recentIsLastPage(reply)};
}

QCoro::Task<OrviaRecentPage> OrviaRecentLists::recentPageWithTotal(
    OrviaRecentQuery query, int pageSize, int offset)
{
    const Lifetime::Guard alive = m_ctx.guard();
    const QString token = m_ctx.token();
    if (token.isEmpty())
        co_return OrviaRecentPage{};
    const RecentMediaQuery media
        = linked_reads::recentApiQuery(query.excludeMediaType, query.mediaTypes, query.kind);
    RecentFilters filters{.excludeMediaType = query.excludeMediaType,
        .fromDate = query.fromDate,
        .mediaType = media.mediaType,
        .mediaTypes = media.mediaTypes,
        .recentDateType = query.recentDateType,
        .recentOrderType = query.recentOrderType,
        .toDate = query.toDate};
    const Json reply = co_await m_ctx.recent().recent(
        token, query.kind, std::move(filters), linked_reads::pageOf(offset, pageSize), pageSize);
    alive.check();
    // Rows are numbered while they are still in the order of the reply, before images are
    // resolved: with offset 100 the third row gets 102.
    QList<ContentItem> rows = OrviaRecentPaths::tagRecentRows(
        OrviaDto::recentItems(reply, query.kind, m_ctx.sourceTag()), offset);
    rows = co_await m_ctx.resolveTrackImages(std::move(rows));
    alive.check();
    co_return OrviaRecentPage{.items = rows,
        .total = linked_reads::totalOf(reply),
        .isLast = OrviaRecentPaths::recentIsLastPage(reply)};
}

// Reads one kind for recentByMonth. A failed read gives an empty list, so the other kinds of that
// month still show.
QCoro::Task<QList<ContentItem>> OrviaRecentLists::monthKind(
    QString token, QString kind, HistoryDateQuery dates)
{
    const Lifetime::Guard alive = m_ctx.guard();
    QList<ContentItem> items;
    try {
        // Videos are filtered out for albums, artists and playlists but stay among the tracks.
        RecentFilters filters{.excludeMediaType = kind == u"track"_s ? QString() : Youtube,
            .fromDate = dates.fromDate,
            .mediaTypes = m_ctx.mediaTypes(),
            .recentDateType = dates.recentDateType,
            .recentOrderType = u"RECENT_PLAY_COUNT"_s,
            .toDate = dates.toDate};
        const Json reply = co_await m_ctx.recent().recent(token, kind, std::move(filters));
        alive.check();
        items = OrviaDto::recentItems(reply, kind, m_ctx.sourceTag());
    } catch (...) {
        // The failure may arrive after the owner has gone, so the guard is checked on this path
        // too.
        alive.check();
        co_return QList<ContentItem>{};
    }
    co_return co_await m_ctx.resolveTrackImages(std::move(items));
}

QCoro::Task<QList<ContentItem>> OrviaRecentLists::recentByMonth(QString month)
{
    const Lifetime::Guard alive = m_ctx.guard();
    const QString token = m_ctx.token();
    if (token.isEmpty())
        co_return QList<ContentItem>{};
    const HistoryDateQuery dates = OrviaRecentPaths::historyDateQuery(month);
    // QCoro tasks start when they are created, so the four reads overlap. Awaiting them in a fixed
    // order keeps albums, artists, playlists and tracks in that sequence, whichever answers first.
    auto albums = monthKind(token, u"album"_s, dates);
    auto artists = monthKind(token, u"artist"_s, dates);
    auto playlists = monthKind(token, u"playlist"_s, dates);
    auto tracks = monthKind(token, u"track"_s, dates);
    QList<ContentItem> all = co_await std::move(albums);
    alive.check();
    all.append(co_await std::move(artists));
    alive.check();
    all.append(co_await std::move(playlists));
    alive.check();
    all.append(co_await std::move(tracks));
    alive.check();
    co_return all;
}

QCoro::Task<bool> OrviaRecentLists::deleteRecent(ContentViewAll viewAll, QStringList ids)
{
    const Lifetime::Guard alive = m_ctx.guard();
    const QString token = m_ctx.token();
    if (!OrviaRecentPaths::isDeletableRecentPath(viewAll.path) || token.isEmpty() || ids.isEmpty())
        co_return false;
    // The path check above guarantees at least three fields, which is what makes index 2 valid.
    const QString kind = listKind(viewAll.path.split(u'|').at(2));
    try {
        co_await m_ctx.recent().deleteRecent(std::move(ids), token, kind);
        alive.check();
    } catch (...) {
        alive.check();
        co_return false;
    }
    co_return true;
}

QCoro::Task<bool> OrviaRecentLists::deleteAllRecent(ContentViewAll viewAll)
{
    const Lifetime::Guard alive = m_ctx.guard();
    const QString token = m_ctx.token();
    if (!OrviaRecentPaths::isDeletableRecentPath(viewAll.path) || token.isEmpty())
        co_return false;
    const QString kind = listKind(viewAll.path.split(u'|').at(2));
    try {
        // The media types limit what is cleared. For "orvia|recent|youtube_track|YOUTUBE|" the
        // request names YOUTUBE with kind "track", so the other sources' tracks are not named.
        co_await m_ctx.recent().deleteAllRecent(
            OrviaRecentPaths::mediaTypesForDeleteAll(viewAll.path), token, kind);
        alive.check();
    } catch (...) {
        alive.check();
        co_return false;
    }
    co_return true;
}

} // namespace orvia
