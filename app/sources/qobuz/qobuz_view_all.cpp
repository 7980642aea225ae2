// The view-all lists of the Qobuz sections: one page of the list a path names.
#include "sources/qobuz/qobuz_view_all.h"

#include "core/lenient_json.h"
#include "core/logging.h"
#include "data/dtos/qobuz_dto.h"
#include "services/qobuz/qobuz_content_dio_service.h"
#include "sources/qobuz/qobuz_playlist_pages.h"
#include "sources/qobuz/qobuz_release_rows.h"

#include <QStringList>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

constexpr int DefaultViewAllLimit = 50;

const QString MyPlaylists = u"playlist/getUserPlaylists"_s;
// The member's lists a "qobuzmy|" path may name.
const QStringList MyListPaths{
    u"favorite/getUserFavorites"_s, u"purchase/getUserPurchases"_s, MyPlaylists};

std::optional<int> totalOf(const Json &answer, std::string_view key)
{
    return narrowToInt(QobuzDto::collectionTotal(answer, key));
}

ContentItemKind kindNamed(const QString &name)
{
    const QString kind = name.trimmed().toLower();
    if (kind == u"album"_s)
        return ContentItemKind::album;
    if (kind == u"artist"_s)
        return ContentItemKind::artist;
    if (kind == u"playlist"_s)
        return ContentItemKind::playlist;
    return ContentItemKind::track;
}

// One window of a list Qobuz answers whole, with the whole list's length as the total.
ContentPage windowOf(const QList<ContentItem> &items, int limit, int offset, int total)
{
    if (offset >= items.size())
        return ContentPage{.items = {}, .total = total};
    return ContentPage{.items = items.mid(qMax(0, offset), limit), .total = total};
}

} // namespace ORVIA_UNIT
} // namespace

QCoro::Task<QList<ContentItem>> QobuzViewAll::viewAll(
    ContentViewAll link, std::optional<int> limit, int offset)
{
    const ContentPage page = co_await viewAllPage(
        std::move(link), limit.value_or(ORVIA_UNIT::DefaultViewAllLimit), offset);
    co_return page.items;
}

QCoro::Task<ContentPage> QobuzViewAll::viewAllPage(ContentViewAll link, int limit, int offset)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    if (m_ctx.in().cloud.linkedViewAll) {
        const std::optional<ContentPage> cloud
            = co_await m_ctx.in().cloud.linkedViewAll(link, limit, offset);
        alive.check();
        if (cloud)
            co_return *cloud;
    }
    // Signed out, a list has nothing to show and asks Qobuz nothing.
    if (!m_ctx.signedInToken())
        co_return ContentPage{};
    const std::pair<QString, QString> sortOrder = qobuzSortFromPath(link.path);
    const QString path = stripQobuzSortSuffix(link.path);
    try {
        co_return co_await qobuzViewAllPage(
            path, sortOrder.first, sortOrder.second, qMax(1, limit), qMax(0, offset));
    } catch (const std::exception &error) {
        alive.check();
        if (failureFailsTheList(offset))
            throw;
        Logging::w(u"qobuz view all failed"_s, Logging::describe(error));
    }
    co_return ContentPage{};
}

QCoro::Task<ContentPage> QobuzViewAll::qobuzViewAllPage(
    QString path, QString sort, QString order, int limit, int offset)
{
    using namespace ORVIA_UNIT;
    const QString token = m_ctx.requireUser().authToken;
    QobuzContentDioService &content = m_ctx.content();
    const QStringList parts = path.split(u'|');
    const QString id = parts.value(1).trimmed();
    if (path.startsWith(u"qobuztag/"_s)) {
        const QString genres = m_ctx.genreFilterIds();
        const Json answer = co_await content.getFeatured(
            token, u"playlist"_s, u"editor-picks"_s, genres, limit, offset, path.mid(9));
        co_return ContentPage{
            .items = QobuzDto::items(
                QobuzDto::collectionItems(answer, "playlists"), ContentItemKind::playlist),
            .total = totalOf(answer, "playlists")};
    }
    if (path.startsWith(u"qobuzlabel/"_s)) {
        const QString labelId = path.mid(11).trimmed();
        if (labelId.isEmpty())
            co_return ContentPage{};
        const Json answer = co_await content.labelDetail(token, labelId, limit, offset);
        co_return ContentPage{
            .items = QobuzDto::items(qobuz_records::coll(answer, "albums"), ContentItemKind::album),
            .total = totalOf(answer, "albums")};
    }
    if (path.startsWith(u"qobuzreleases|"_s)) {
        const QString releaseType = parts.value(2).trimmed();
        if (parts.size() < 3 || id.isEmpty() || releaseType.isEmpty())
            co_return ContentPage{};
        co_return co_await artistReleasesPage(id, releaseType, limit, offset, order, sort, token);
    }
    if (path.startsWith(u"qobuzappears|"_s)) {
        if (id.isEmpty())
            co_return ContentPage{};
        const Json answer = co_await content.artistDetail(token, id, u"tracks_appears_on"_s);
        const QList<ContentItem> tracks = qobuzSortByReleaseDateDesc(QobuzDto::items(
            qobuz_records::coll(answer, "tracks_appears_on"), ContentItemKind::track));
        const int total = totalOf(answer, "tracks_appears_on").value_or(int(tracks.size()));
        co_return windowOf(tracks, limit, offset, total);
    }
    if (path.startsWith(u"qobuztoptracks|"_s)) {
        if (id.isEmpty())
            co_return ContentPage{};
        co_return co_await artistTopTracksPage(id, limit, offset, token);
    }
    if (path.startsWith(u"qobuzsimilar|"_s)) {
        if (id.isEmpty())
            co_return ContentPage{};
        const Json answer = co_await content.similarArtists(token, id, limit, offset);
        co_return ContentPage{.items
            = QobuzDto::items(qobuz_records::coll(answer, "artists"), ContentItemKind::artist),
            .total = totalOf(answer, "artists")};
    }
    if (path.startsWith(u"qobuzmy|"_s))
        co_return co_await myListPage(parts, limit, offset, token);
    if (path.startsWith(u"qobuzfeatured/"_s))
        co_return co_await featuredPage(path.mid(14), limit, offset, token);
    co_return ContentPage{};
}

QCoro::Task<ContentPage> QobuzViewAll::myListPage(
    QStringList parts, int limit, int offset, QString token)
{
    using namespace ORVIA_UNIT;
    QobuzContentDioService &content = m_ctx.content();
    const QString listPath = parts.value(1);
    if (parts.size() < 5 || !MyListPaths.contains(listPath))
        co_return ContentPage{};
    const std::string key = toStd(parts.at(3));
    const Json answer = co_await content.myList(token, listPath, parts.at(2), limit, offset);
    QList<ContentItem> items
        = QobuzDto::items(QobuzDto::collectionItems(answer, key), kindNamed(parts.at(4)));
    if (listPath == MyPlaylists) {
        for (ContentItem &item : items)
            item.raw["_qobuzMyPlaylist"] = true;
    }
    co_return ContentPage{.items = std::move(items), .total = totalOf(answer, key)};
}

QCoro::Task<ContentPage> QobuzViewAll::featuredPage(
    QString rest, int limit, int offset, QString token)
{
    using namespace ORVIA_UNIT;
    QobuzContentDioService &content = m_ctx.content();
    const QStringList fields = rest.split(u'/');
    if (fields.size() < 2)
        co_return ContentPage{};
    const QString type = fields.at(0);
    QString genres = fields.value(2);
    if (genres == u"-"_s)
        genres.clear();
    const Json answer
        = co_await content.getFeatured(token, type, fields.at(1), genres, limit, offset);
    const bool albums = type == u"album"_s;
    const char *key = albums ? "albums" : "playlists";
    co_return ContentPage{.items = QobuzDto::items(QobuzDto::collectionItems(answer, key),
                              albums ? ContentItemKind::album : ContentItemKind::playlist),
        .total = totalOf(answer, key)};
}

QCoro::Task<ContentPage> QobuzViewAll::artistReleasesPage(QString artistId, QString releaseType,
    int limit, int offset, QString order, QString sort, QString token)
{
    const Json answer = co_await m_ctx.content().artistReleasesList(
        token, artistId, limit, releaseType, offset, order, sort);
    std::optional<int> total;
    const Json *count = member(answer, "total");
    if (count && count->is_number())
        total = narrowToInt(integerPartOrDecimalText(count));
    for (const char *key : {"items", "albums", "releases"}) {
        if (total)
            break;
        const std::optional<int> found = ORVIA_UNIT::totalOf(answer, key);
        if (found && *found > 0)
            total = found;
    }
    co_return ContentPage{
        .items = QobuzDto::items(qobuzReleaseRows(answer), ContentItemKind::album), .total = total};
}

QCoro::Task<ContentPage> QobuzViewAll::artistTopTracksPage(
    QString artistId, int limit, int offset, QString token)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    const Json answer = co_await m_ctx.content().artistDetail(token, artistId, u"playlists"_s);
    alive.check();
    const Json *playlists = member(answer, "playlists");
    if (!playlists || !playlists->is_array() || playlists->empty()
        || !playlists->front().is_object())
        co_return ContentPage{};
    const Json first = playlists->front();
    const QString playlistId = firstPresentMemberText(first, {"id", "playlist_id"}).trimmed();
    if (!playlistId.isEmpty() && playlistId != u"0"_s) {
        ContentPage page
            = co_await m_playlists.playlistTracksPage(limit, offset, playlistId, token);
        alive.check();
        if (!page.items.isEmpty() || offset > 0)
            co_return page;
    }
    const Json *embedded = member(first, "tracks");
    const QList<ContentItem> tracks = QobuzDto::items(
        embedded ? QobuzDto::trackRows(*embedded) : QList<Json>(), ContentItemKind::track);
    co_return ORVIA_UNIT::windowOf(tracks, limit, offset, int(tracks.size()));
}

} // namespace orvia
