/*
 * Reads a user's favourites and play history from the content service, fills in missing playlist
 * pictures, and sends favourite changes and playlist deletions. Requests take their body from the
 * shared session, and helpers pull the row lists out of the replies. Changing a track's favourite
 * state first needs the id of the default playlist, which is looked up by paging through the
 * user's own playlists. Methods that go on using the object after an await hold a lifetime guard
 * and check it once the reply is in.
 */
#include "sources/kugou/kugou_content_collection.h"

#include "core/app_error.h"
#include "core/detach.h"
#include "core/lenient_json.h"
#include "data/dtos/kugou_dto.h"
#include "services/kugou/kugou_content_dio_service.h"
#include "sources/kugou/kugou_login.h"
#include "sources/kugou/kugou_utils.h"

#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

using kugou_content::dataMap;
using kugou_content::favoriteRows;
using kugou_content::favoriteTotalOf;
using kugou_content::isDefaultFavoriteSelfPlaylist;
using kugou_content::songsRows;

namespace {
namespace ORVIA_UNIT {

// Together these bound the search for the default playlist to 10 * 20 = 200 rows.
constexpr int DefaultFavoritePages = 10;
constexpr int DefaultFavoritePageSize = 20;

} // namespace ORVIA_UNIT
} // namespace

KugouContentCollection::KugouContentCollection(KugouContentSession &session)
    : m_session(session), m_in(session.in())
{ }

KugouContentCollection::~KugouContentCollection() = default;

QCoro::Task<Json> KugouContentCollection::favoriteDataRaw(QString kind, int page, int size)
{
    Json extra = Json::object();
    extra["page"] = page;
    extra["size"] = size;
    co_return co_await m_in.services.content.favoriteData(std::move(kind), m_session.body(extra));
}

// Returns the id from the first row with the default list's name, or an empty string when none is
// found within the page limit.
QCoro::Task<QString> KugouContentCollection::defaultFavoritePlaylistId()
{
    for (int page = 1; page <= ORVIA_UNIT::DefaultFavoritePages; ++page) {
        const Json reply
            = co_await favoriteDataRaw(u"self"_s, page, ORVIA_UNIT::DefaultFavoritePageSize);
        const QList<Json> rows = favoriteRows(reply, "playlists");
        for (const Json &row : rows) {
            if (memberText(row, "playlist_name") == kugou_content::defaultFavoriteName())
                co_return memberText(row, "playlist_id");
        }
        // A page that is not full is the last one. With 45 playlists the pages hold 20, 20 and 5
        // rows, and the search ends after the third; with exactly 40, a third, empty page is
        // fetched before it stops.
        if (rows.size() < ORVIA_UNIT::DefaultFavoritePageSize)
            break;
    }
    co_return QString();
}

// Asks the favourite song list first and the general playlist call when that yields no songs. The
// first pages by page, the second by beginIdx, so the caller must pass values that describe the
// same position. An empty id returns an empty page without a request.
QCoro::Task<KugouSongsPage> KugouContentCollection::favoritePlaylistSongs(
    QString playlistId, int size, int beginIdx, int page)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    if (playlistId.isEmpty())
        co_return KugouSongsPage{};
    Json extra = Json::object();
    extra["playlist_id"] = playlistId;
    extra["type"] = "self";
    extra["page"] = page;
    extra["size"] = size;
    const Json reply = co_await m_in.services.content.favoriteSongList(m_session.body(extra));
    // The object may be gone by the time the reply arrives, so the guard is checked before m_in
    // and m_session are used again.
    alive.check();
    KugouSongsPage result{.songs = favoriteRows(reply, "songs"), .total = favoriteTotalOf(reply)};
    if (result.songs.isEmpty()) {
        Json again = Json::object();
        again["playlist_id"] = playlistId;
        again["begin_idx"] = beginIdx;
        again["size"] = size;
        again["sort"] = 0;
        const Json songs = co_await m_in.services.content.playlistSongs(m_session.body(again));
        alive.check();
        result.songs = songsRows(songs);
        const Json *data = dataMap(songs);
        // The total of the first reply is discarded along with its empty song list; without a data
        // map it becomes 0 and is settled below.
        result.total = data ? KugouUtils::toInt(presentMember(*data, "total")) : 0;
    }
    // A missing total falls back to the songs on this page: 30 songs with total 0 report 30, which
    // may be less than the whole playlist holds.
    if (result.total < 1)
        result.total = result.songs.size();
    co_return result;
}

QCoro::Task<QList<Json>> KugouContentCollection::recentTrackMaps()
{
    Json extra = Json::object();
    extra["sort"] = 0;
    const Json reply = co_await m_in.services.content.playHistory(m_session.body(extra));
    const QList<Json> rows = songsRows(reply);
    // The songs may sit in either of two places in the reply; "list" is tried when the first
    // yields no rows.
    co_return rows.isEmpty() ? favoriteRows(reply, "list") : rows;
}

QCoro::Task<QList<Json>> KugouContentCollection::recentAlbumMaps()
{
    Json extra = Json::object();
    extra["page_size"] = 20;
    const Json reply = co_await m_in.services.content.playHistoryRecent(m_session.body(extra));
    // The first key with rows wins, so a "records" list that is present but empty does not hide
    // "albums".
    for (const std::string_view key : {"records", "albums"}) {
        const QList<Json> rows = favoriteRows(reply, key);
        if (!rows.isEmpty())
            co_return rows;
    }
    co_return favoriteRows(reply, "list");
}

// Uses the album picture of the playlist's first song as its cover, fetching a single song for it.
// A row that has a picture already, or no id to ask with, comes back without a request; a picture
// text of blanks counts as missing. After the await the code touches locals alone; using a member
// there would call for a guard as in setFavorite.
QCoro::Task<Json> KugouContentCollection::enrichedPlaylistRow(Json row)
{
    if (!memberText(row, "pic").trimmed().isEmpty()
        || !memberText(row, "playlist_img").trimmed().isEmpty()
        || memberText(row, "playlist_id").isEmpty())
        co_return row;
    try {
        Json extra = Json::object();
        extra["playlist_id"] = memberText(row, "playlist_id");
        extra["type"] = "self";
        extra["page"] = 1;
        extra["size"] = 1;
        const Json reply = co_await m_in.services.content.favoriteSongList(m_session.body(extra));
        const QList<Json> songs = favoriteRows(reply, "songs");
        const QString image
            = songs.isEmpty() ? QString() : memberText(songs.first(), "album_img").trimmed();
        if (!image.isEmpty()) {
            row["pic"] = image;
            row["playlist_img"] = image;
        }
    } catch (const std::exception &) {
        // The row as it was.
    }
    co_return row;
}

QCoro::Task<QList<Json>> KugouContentCollection::enrichPlaylistThumbnails(QList<Json> rows)
{
    std::vector<QCoro::Task<Json>> pending;
    pending.reserve(rows.size());
    // A QCoro task starts running when it is called, so the lookups overlap; awaiting inside this
    // loop would run them one after another. Awaiting them in sequence below keeps the order of
    // the rows. Tasks can be moved but not copied, hence the std::move.
    for (const Json &row : std::as_const(rows))
        pending.push_back(enrichedPlaylistRow(row));
    QList<Json> out;
    for (QCoro::Task<Json> &task : pending)
        out.append(co_await std::move(task));
    co_return out;
}

// The kinds accepted here must match the cases of setFavorite. Login is not looked at: without a
// token setFavorite returns silently.
bool KugouContentCollection::favoriteSupportedFor(const ContentItem &item) const
{
    if (KugouDto::isFreeSongs(item) && item.kind != ContentItemKind::track)
        return false;
    switch (item.kind) {
    case ContentItemKind::album:
    case ContentItemKind::playlist:
    case ContentItemKind::artist:
    case ContentItemKind::track:
        return !item.id.isEmpty();
    default:
        return false;
    }
}

QCoro::Task<> KugouContentCollection::setFavorite(ContentItem item, bool favorite)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    if (m_session.token().isEmpty() || item.id.isEmpty())
        co_return;
    // 1 adds the favourite and 2 removes it, in the request as well as in the report.
    const int cmd = favorite ? 1 : 2;
    KugouContentDioService &content = m_in.services.content;
    Json extra = Json::object();
    int mediaType = 0;
    switch (item.kind) {
    case ContentItemKind::album: {
        extra["album_id"] = item.id;
        extra["cmd"] = cmd;
        const QString extraId = memberText(item.raw, "album_extra_id");
        // Sent for a removal alone, and as the raw member, so its JSON type is kept.
        if (!favorite && !extraId.isEmpty())
            extra["album_extra_id"] = *presentMember(item.raw, "album_extra_id");
        co_await content.favoriteOperAlbum(m_session.body(extra));
        alive.check();
        mediaType = 3;
        break;
    }
    case ContentItemKind::playlist: {
        extra["playlist_id"] = item.id;
        extra["cmd"] = cmd;
        const std::optional<QString> extraId = presentMemberText(item.raw, "playlist_extra_id");
        // A present extra id is sent both ways. Without one, adding sends the playlist's own id
        // and removing sends an empty text.
        extra["playlist_extra_id"] = extraId ? *extraId : favorite ? item.id : QString();
        co_await content.favoriteOperPlaylist(m_session.body(extra));
        alive.check();
        mediaType = 2;
        break;
    }
    case ContentItemKind::artist:
        extra["singer_id"] = item.id;
        extra["cmd"] = cmd;
        co_await content.favoriteOperSinger(m_session.body(extra));
        alive.check();
        // Returning here skips the report below, which covers albums, playlists and tracks.
        co_return;
    case ContentItemKind::track: {
        const QString playlistId = co_await defaultFavoritePlaylistId();
        alive.check();
        extra["song_id"] = item.id;
        extra["cmd"] = cmd;
        extra["playlist_id"] = playlistId;
        const std::optional<QString> extraId = presentMemberText(item.raw, "song_extra_id");
        // Unlike playlists, adding a track ignores an extra id in the raw data; removing prefers
        // it and falls back to the track id.
        extra["song_extra_id"] = favorite ? item.id : extraId.value_or(item.id);
        co_await content.favoriteOperSong(m_session.body(extra));
        alive.check();
        mediaType = 1;
        break;
    }
    default:
        co_return;
    }
    Json report = Json::object();
    report["song_id"] = item.id;
    report["media_type"] = mediaType;
    report["action"] = cmd;
    report["api"] = "-";
    report["page_id"] = "-";
    // The report is not awaited, so the caller does not wait for it. It is reached once the change
    // itself has gone through without throwing.
    detach(m_in.session.reportBi(u"favor"_s, std::move(report)), u"kugou.favorReport"_s);
}

bool KugouContentCollection::isOwnedPlaylist(const ContentItem &playlist) const
{
    if (isDefaultFavoriteSelfPlaylist(playlist.raw))
        return false;
    const Json *mine = presentMember(playlist.raw, "isMyPlaylist");
    // The type test comes first because get<bool>() throws on other JSON types. A flag of 1 or
    // "true" does not count, and false still leaves the extra id to decide.
    if (mine && mine->is_boolean() && mine->get<bool>())
        return true;
    return hasMember(playlist.raw, "playlist_extra_id");
}

// Login, default list and extra id are checked in that order before anything is sent. In a
// coroutine these errors reach the caller when the task is awaited. A playlist that
// isOwnedPlaylist accepts by its flag can still fail here for want of an extra id.
QCoro::Task<> KugouContentCollection::deletePlaylist(ContentItem playlist)
{
    if (m_session.token().isEmpty())
        throw AppError(u"kugou_login_required"_s);
    if (isDefaultFavoriteSelfPlaylist(playlist.raw))
        throw AppError(u"kugou_default_playlist"_s);
    const QString extraId = memberText(playlist.raw, "playlist_extra_id").trimmed();
    if (extraId.isEmpty())
        throw AppError(u"kugou_playlist_id_missing"_s);
    Json extra = Json::object();
    extra["playlist_extra_id"] = extraId;
    co_await m_in.services.content.deletePlaylist(m_session.body(extra));
}

} // namespace orvia
