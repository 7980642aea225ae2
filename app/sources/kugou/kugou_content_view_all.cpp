#include "sources/kugou/kugou_content_view_all.h"

#include "core/lenient_json.h"
#include "data/dtos/kugou_dto.h"
#include "services/kugou/kugou_content_dio_service.h"
#include "sources/kugou/kugou_content_collection.h"
#include "sources/kugou/kugou_content_feeds.h"
#include "sources/kugou/kugou_utils.h"

#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

using kugou_content::dataMap;
using kugou_content::dataOrEmpty;
using kugou_content::favoriteRows;
using kugou_content::favoriteTotalOf;
using kugou_content::isDefaultFavoriteSelfPlaylist;
using kugou_content::list;

namespace {
namespace ORVIA_UNIT {

constexpr int DefaultLimit = 50;

// The first of the data map's "total", the reply's "totalCount" and the data map's
// "totalCount" that is present; none below 1.
std::optional<int> dataTotal(const Json &reply, const Json *data)
{
    const Json *found = data ? presentMember(*data, "total") : nullptr;
    if (!found)
        found = presentMember(reply, "totalCount");
    if (!found && data)
        found = presentMember(*data, "totalCount");
    return kugou_content::positiveTotal(KugouUtils::toInt(found));
}

// The albums or the songs of a reply, with the reply's total.
ContentPage albumsOrSongsPage(const Json &reply, bool albums)
{
    const Json &data = dataOrEmpty(reply);
    QList<ContentItem> items = albums
        ? KugouDto::items(list(presentMember(data, "albums")), ContentItemKind::album)
        : KugouDto::items(list(presentMember(data, "songs")), ContentItemKind::track);
    return ContentPage{.items = std::move(items), .total = dataTotal(reply, dataMap(reply))};
}

ContentPage wholeList(QList<ContentItem> items)
{
    const int total = int(items.size());
    return ContentPage{.items = std::move(items), .total = total};
}

} // namespace ORVIA_UNIT
} // namespace

KugouContentViewAll::KugouContentViewAll(
    KugouContentSession &session, KugouContentCollection &collection, KugouContentFeeds &feeds)
    : m_session(session), m_in(session.in()), m_collection(collection), m_feeds(feeds)
{ }

KugouContentViewAll::~KugouContentViewAll() = default;

QCoro::Task<QList<ContentItem>> KugouContentViewAll::viewAll(
    ContentViewAll link, std::optional<int> limit, int offset)
{
    const ContentPage page
        = co_await viewAllPage(std::move(link), limit.value_or(ORVIA_UNIT::DefaultLimit), offset);
    co_return page.items;
}

QCoro::Task<ContentPage> KugouContentViewAll::viewAllPage(
    ContentViewAll link, int limit, int offset)
{
    const QStringList parts = link.path.split(u'|');
    if (parts.first() != u"kugou"_s)
        co_return ContentPage{};
    // A page of no rows is the empty page, asked of nobody.
    if (limit < 1)
        co_return ContentPage{.items = {}, .total = 0};
    try {
        co_return co_await viewAllPageOf(parts, link.path, limit, offset);
    } catch (const std::exception &) {
        if (failureFailsTheList(offset))
            throw;
    }
    co_return ContentPage{};
}

QCoro::Task<ContentPage> KugouContentViewAll::viewAllPageOf(
    QStringList parts, QString path, int limit, int offset)
{
    const qsizetype count = parts.size();
    const int page = kugou_content::pageOf(offset, limit);
    if (count >= 3 && parts[1] == u"fav"_s)
        co_return co_await favoritesPage(parts[2], limit, offset);
    if (count >= 3 && parts[1] == u"recent"_s && parts[2] == u"album"_s) {
        co_return ORVIA_UNIT::wholeList(
            KugouDto::items(co_await m_collection.recentAlbumMaps(), ContentItemKind::album));
    }
    if (count >= 2 && parts[1] == u"recent"_s) {
        co_return ORVIA_UNIT::wholeList(
            KugouDto::items(co_await m_collection.recentTrackMaps(), ContentItemKind::track));
    }
    if (count >= 4 && parts[1] == u"artist"_s)
        co_return co_await artistPage(std::move(parts), limit, page);
    if (count >= 3 && parts[1] == u"category"_s)
        co_return co_await categoryPage(std::move(parts), limit, page);
    if (count >= 2 && parts[1] == u"perfection"_s)
        co_return co_await perfectionPage(limit, page);
    const QList<ContentModule> home = co_await m_feeds.homeModules();
    for (const ContentModule &module : home) {
        if (module.viewAll && module.viewAll->path == path)
            co_return ContentPage{.items = module.items, .total = int(module.items.size())};
    }
    co_return ContentPage{};
}

// "kugou|fav|<kind>": the member's favourite songs, albums, artists, own or followed playlists.
QCoro::Task<ContentPage> KugouContentViewAll::favoritesPage(QString kind, int limit, int offset)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    const int page = kugou_content::pageOf(offset, limit);
    if (kind == u"song"_s) {
        const QString id = co_await m_collection.defaultFavoritePlaylistId();
        alive.check();
        if (id.isEmpty())
            co_return ContentPage{};
        const KugouSongsPage songs
            = co_await m_collection.favoritePlaylistSongs(id, limit, offset, page);
        alive.check();
        co_return ContentPage{.items = KugouDto::items(songs.songs, ContentItemKind::track),
            .total = kugou_content::positiveTotal(songs.total)};
    }
    const Json reply = co_await m_collection.favoriteDataRaw(kind, page, limit);
    alive.check();
    QList<ContentItem> items;
    if (kind == u"album"_s) {
        items = KugouDto::items(favoriteRows(reply, "albums"), ContentItemKind::album);
    } else if (kind == u"singer"_s) {
        items = KugouDto::items(favoriteRows(reply, "singers"), ContentItemKind::artist);
    } else if (kind == u"self"_s) {
        QList<Json> rows;
        for (const Json &row : favoriteRows(reply, "playlists")) {
            if (!isDefaultFavoriteSelfPlaylist(row))
                rows.append(row);
        }
        items = kugou_content::selfPlaylistItems(rows);
    } else {
        items = KugouDto::items(favoriteRows(reply, "playlists"), ContentItemKind::playlist);
    }
    co_return ContentPage{
        .items = std::move(items), .total = kugou_content::positiveTotal(favoriteTotalOf(reply))};
}

// "kugou|artist|<albums|songs>|<id>[|<sort>]".
QCoro::Task<ContentPage> KugouContentViewAll::artistPage(QStringList parts, int limit, int page)
{
    const bool albums = parts[2] == u"albums"_s;
    const Json sortText = parts.size() >= 5 ? Json(parts[4]) : Json();
    const qint64 chosen = KugouUtils::toInt(&sortText);
    Json extra = Json::object();
    extra["singer_id"] = parts[3];
    extra["page"] = page;
    extra["size"] = limit;
    extra["sort"] = chosen != 0 ? chosen : (albums ? 3 : 1);
    KugouContentDioService &content = m_in.services.content;
    Json reply;
    if (albums)
        reply = co_await content.singerAlbums(m_session.body(extra));
    else
        reply = co_await content.singerSongs(m_session.body(extra));
    co_return ORVIA_UNIT::albumsOrSongsPage(reply, albums);
}

// "kugou|category|<albums|songs>[|<id>]".
QCoro::Task<ContentPage> KugouContentViewAll::categoryPage(QStringList parts, int limit, int page)
{
    const bool albums = parts[2] == u"albums"_s;
    Json extra = Json::object();
    extra["category_id"] = KugouUtils::categoryId(parts.size() >= 4 ? parts[3] : QString());
    extra["page"] = page;
    extra["size"] = limit;
    const QString kind = albums ? u"albums"_s : u"songs"_s;
    const Json reply = co_await m_in.services.content.categoryDetail(kind, m_session.body(extra));
    co_return ORVIA_UNIT::albumsOrSongsPage(reply, albums);
}

// "kugou|perfection|…": the curated albums, unfiltered.
QCoro::Task<ContentPage> KugouContentViewAll::perfectionPage(int limit, int page)
{
    Json extra = Json::object();
    extra["type_ids"] = Json::array();
    extra["type_ids_children"] = Json::array();
    extra["page"] = page;
    extra["size"] = limit;
    const Json reply = co_await m_in.services.content.perfectionSearch(m_session.body(extra));
    co_return ORVIA_UNIT::albumsOrSongsPage(reply, true);
}

} // namespace orvia
