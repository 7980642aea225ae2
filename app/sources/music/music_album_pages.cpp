// The track lists of the streamer library's pages and the album record.
#include "sources/music/music_album_pages.h"

#include "core/lenient_json.h"
#include "core/logging.h"
#include "sources/cloud/orvia_sync_detail.h"
#include "sources/music/music_album_order.h"
#include "sources/music/music_library.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

using namespace music_source;
using namespace music_track_records;

constexpr int DefaultDetailLimit = 50;
constexpr int AlbumPageFallbackTracks = 1000;

Json idsJson(const QStringList &ids)
{
    Json list = Json::array();
    for (const QString &id : ids)
        list.push_back(id);
    return list;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

MusicAlbumPages::MusicAlbumPages(MusicSourceContext &context) : m_ctx(context)
{ }

void MusicAlbumPages::clear()
{
    m_albumTracks.clear();
}

bool MusicAlbumPages::hasCachedAlbumTracks(const QString &albumId) const
{
    return m_albumTracks.contains(albumId);
}

QCoro::Task<QStringList> MusicAlbumPages::albumTrackIds(QString albumId)
{
    if (albumId.isEmpty())
        co_return QStringList{};
    const QStringList ids{albumId};
    const auto albums = co_await m_ctx.library.getAlbumsByIds(ids);
    co_return albums.isEmpty() ? QStringList{} : albums.first().trackIds;
}

QCoro::Task<QList<ContentItem>> MusicAlbumPages::sortedLocalAlbumTracks(
    ContentItem album, QString albumId)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    if (albumId.isEmpty())
        co_return QList<ContentItem>{};
    const QString albumArtist = firstPresentMemberText(album.raw, {"#aar"}).isEmpty()
        ? album.subtitle
        : memberText(album.raw, "#aar");
    const auto logTracks = [&albumId, &albumArtist](const QList<ContentItem> &items) {
        for (const ContentItem &item : items) {
            Logging::d(u"[album-artist][v1 detail-track] albumId=\""_s + albumId
                + u"\" album_artist=\""_s + albumArtist + u"\" trackId=\""_s + item.id
                + u"\" artist=\""_s + item.subtitle + u'"');
        }
    };
    if (const auto cached = m_albumTracks.constFind(albumId);
        cached != m_albumTracks.constEnd() && !cached->isEmpty()) {
        logTracks(*cached);
        co_return *cached;
    }

    QStringList ids = memberStringIds(album.raw, "#trl");
    if (ids.isEmpty())
        ids = co_await albumTrackIds(albumId);
    alive.check();
    QList<ContentItem> items;
    if (!ids.isEmpty()) {
        try {
            const QList<MusicTrack> tracks = co_await m_ctx.library.getTracksByIds(ids);
            alive.check();
            items = m_ctx.trackItemsOf(tracks);
        } catch (const std::exception &error) {
            Logging::d(u"album tracks by id failed: "_s + QString::fromUtf8(error.what()));
        }
        alive.check();
    }
    if (items.isEmpty() || items.size() < ids.size()) {
        bool failed = false;
        QList<MusicTrack> byAlbum;
        try {
            const auto found = co_await m_ctx.library.getTracks(
                albumId, u"album_id"_s, AlbumPageFallbackTracks, 0);
            alive.check();
            byAlbum = found.items;
        } catch (const std::exception &error) {
            failed = true;
            Logging::d(u"album tracks by album failed: "_s + QString::fromUtf8(error.what()));
        }
        alive.check();
        if (failed && items.isEmpty())
            co_return QList<ContentItem>{};
        if (byAlbum.size() > items.size())
            items = m_ctx.trackItemsOf(byAlbum);
    }
    items = music_album_order::sortAlbumTracks(items);
    if (items.isEmpty())
        m_albumTracks.remove(albumId);
    else
        m_albumTracks.insert(albumId, items);
    logTracks(items);
    co_return items;
}

QCoro::Task<ContentPage> MusicAlbumPages::detailItemsPage(
    ContentItem item, std::optional<int> limit, int offset)
{
    const int pageLimit = limit.value_or(DefaultDetailLimit);
    if (memberText(item.raw, "dataType") == u"TRACK"_s) {
        // A feed post of one track: its tracks make the first page, and the only one.
        if (!m_ctx.services.cloud.feedTracks)
            co_return ContentPage{};
        if (offset >= 1)
            co_return ContentPage{.items = {}, .total = 1};
        QCoro::Task<ContentPage> reading = m_ctx.services.cloud.feedTracks(std::move(item));
        co_return co_await std::move(reading);
    }
    if (pageLimit <= 0)
        co_return ContentPage{};
    switch (item.kind) {
    case ContentItemKind::album:
        co_return co_await albumPage(std::move(item), pageLimit, offset);
    case ContentItemKind::artist:
        co_return co_await artistPage(std::move(item), pageLimit, offset);
    case ContentItemKind::playlist:
        co_return co_await playlistPage(std::move(item), pageLimit, offset);
    default:
        co_return ContentPage{};
    }
}

QCoro::Task<ContentPage> MusicAlbumPages::albumPage(ContentItem item, int pageLimit, int offset)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    const LibraryDevice device = m_ctx.libraryDevice();
    if (isCloudMemberAlbum(item)) {
        if (!m_ctx.services.cloud.albumTracks)
            co_return ContentPage{};
        const QString albumId = albumIdOf(item);
        const QString thumbnail = thumbnailOf(item);
        QCoro::Task<ContentPage> reading = m_ctx.services.cloud.albumTracks(std::move(item),
            std::max(pageLimit, MusicSourceContext::CloudAlbumTracksPlayed), std::max(offset, 0));
        const ContentPage page = co_await std::move(reading);
        alive.check();
        const QList<ContentItem> marked = co_await m_ctx.annotatePlayability(page.items);
        alive.check();
        co_return ContentPage{tracksWithAlbumArt(marked, albumId, thumbnail, device), page.total};
    }
    const QString albumId = albumIdOf(item);
    const QList<ContentItem> all = co_await sortedLocalAlbumTracks(item, albumId);
    alive.check();
    if (all.isEmpty())
        co_return ContentPage{};
    const QList<ContentItem> window = all.mid(std::max(offset, 0), pageLimit);
    const QList<ContentItem> marked = co_await m_ctx.annotatePlayability(window);
    alive.check();
    co_return ContentPage{
        tracksWithAlbumArt(marked, albumId, thumbnailOf(item), device), int(all.size())};
}

QCoro::Task<ContentPage> MusicAlbumPages::artistPage(ContentItem item, int pageLimit, int offset)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    const LibraryDevice device = m_ctx.libraryDevice();
    const auto found
        = co_await m_ctx.library.getTracks(item.id, u"artist_id"_s, pageLimit, std::max(offset, 0));
    alive.check();
    const QList<ContentItem> marked
        = co_await m_ctx.annotatePlayability(m_ctx.trackItemsOf(found.items));
    alive.check();
    QList<ContentItem> shown;
    for (const ContentItem &track : marked)
        shown.append(withArt(track, device));
    co_return ContentPage{shown, found.total};
}

QCoro::Task<ContentPage> MusicAlbumPages::playlistPage(ContentItem item, int pageLimit, int offset)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    const LibraryDevice device = m_ctx.libraryDevice();
    if (!m_ctx.services.cloud.playlistTracks)
        co_return ContentPage{};
    const QString sortType = orvia_sync_detail::orviaPlaylistTrackSortType(item);
    QCoro::Task<ContentPage> reading = m_ctx.services.cloud.playlistTracks(
        std::move(item), pageLimit, std::max(offset, 0), sortType);
    const ContentPage page = co_await std::move(reading);
    alive.check();
    const QList<ContentItem> marked = co_await m_ctx.annotatePlayability(page.items);
    alive.check();
    QList<ContentItem> shown;
    for (const ContentItem &track : marked)
        shown.append(withArt(track, device));
    co_return ContentPage{shown, page.total};
}

QCoro::Task<ContentItem> MusicAlbumPages::albumDetail(ContentItem album)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    if (album.kind != ContentItemKind::album)
        co_return album;
    const LibraryDevice device = m_ctx.libraryDevice();
    if (isCloudMemberAlbum(album))
        co_return withArt(album, device);

    const QString albumId = albumIdOf(album);
    if (!albumId.isEmpty() && memberText(album.raw, "#abi").isEmpty()) {
        Json raw = album.raw;
        raw["#abi"] = albumId;
        album = album.copyWith({.raw = std::move(raw)});
    }
    if (!albumId.isEmpty())
        album = co_await withLibraryAlbum(std::move(album), albumId);
    alive.check();
    album = withArt(album, device);

    QStringList artistIds = co_await albumArtistIds(album);
    alive.check();
    if (artistIds.isEmpty())
        co_return album;
    co_return co_await withArtists(std::move(album), std::move(artistIds));
}

QCoro::Task<ContentItem> MusicAlbumPages::withLibraryAlbum(ContentItem album, QString albumId)
{
    const QStringList ids{albumId};
    const auto found = co_await m_ctx.library.getAlbumsByIds(ids);
    if (found.isEmpty())
        co_return album;
    const MusicAlbum &library = found.first();
    Json raw = album.raw;
    raw["#abi"] = library.id.isEmpty() ? albumId : library.id;
    if (!library.artist.isEmpty())
        raw["#aar"] = library.artist;
    if (!library.artistIds.isEmpty())
        raw["#atl"] = idsJson(library.artistIds);
    if (!library.trackIds.isEmpty())
        raw["#trl"] = idsJson(library.trackIds);
    co_return album.copyWith({.id = library.id.isEmpty() ? album.id : library.id,
        .title = library.title.trimmed().isEmpty() ? album.title : library.title,
        .subtitle = library.artist.trimmed().isEmpty() ? album.subtitle : library.artist.trimmed(),
        .raw = std::move(raw)});
}

QCoro::Task<QStringList> MusicAlbumPages::albumArtistIds(ContentItem album)
{
    QStringList artistIds = memberStringIds(album.raw, "#atl");
    if (artistIds.isEmpty()) {
        if (const QString artistId = memberText(album.raw, "artistId"); !artistId.isEmpty())
            artistIds = {artistId};
    }
    if (!artistIds.isEmpty())
        co_return artistIds;
    const QStringList trackIds = memberStringIds(album.raw, "#trl");
    if (trackIds.isEmpty())
        co_return artistIds;
    const QStringList first{trackIds.first()};
    QList<MusicTrack> tracks;
    try {
        tracks = co_await m_ctx.library.getTracksByIds(first);
    } catch (const std::exception &) {
        // The page goes on without the artist.
    }
    if (!tracks.isEmpty() && !tracks.first().artistId.value_or(QString()).isEmpty())
        artistIds = {*tracks.first().artistId};
    co_return artistIds;
}

QCoro::Task<ContentItem> MusicAlbumPages::withArtists(ContentItem album, QStringList artistIds)
{
    QString albumArtist = firstPresentMemberText(album.raw, {"#aar"});
    if (albumArtist.isEmpty())
        albumArtist = album.subtitle;
    albumArtist = albumArtist.trimmed();

    Json artists = Json::array();
    const QList<MusicArtist> known = co_await m_ctx.library.getArtistsByIds(artistIds);
    for (const MusicArtist &artist : known) {
        if (!artist.id.isEmpty())
            artists.push_back(Json{{"id", artist.id}, {"name", artist.name}});
    }
    if (artists.empty()) {
        for (const QString &id : std::as_const(artistIds)) {
            const QString name = !albumArtist.isEmpty() ? albumArtist
                : !album.subtitle.isEmpty()             ? album.subtitle
                                                        : id;
            artists.push_back(Json{{"id", id}, {"name", name}});
        }
    }
    if (albumArtist.isEmpty())
        albumArtist = memberText(artists.front(), "name");
    const QString firstId = memberText(artists.front(), "id");
    Json raw = album.raw;
    raw["#atl"] = idsJson(artistIds);
    raw["artistId"] = firstId;
    raw["artists"] = artists;
    raw["artist"] = Json{{"id", firstId}, {"name", albumArtist}};
    co_return album.copyWith(
        {.subtitle = albumArtist.isEmpty() ? album.subtitle : albumArtist, .raw = std::move(raw)});
}

} // namespace orvia
