#include "sources/music/music_content_interceptor.h"

#include "core/app_error.h"
#include "core/lenient_json.h"
#include "core/logging.h"
#include "services/streamer/orvia_music_dio_service.h"
#include "services/streamer/orvia_queue_dio_service.h"
#include "sources/cloud/orvia_sync_detail.h"
#include "sources/music/music_album_order.h"
#include "sources/music/music_interceptor.h"
#include "sources/music/usb_mount_roots.h"
#include "usecases/playable_queue_helpers.h"

#include <QSet>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

using namespace music_track_records;

constexpr int DefaultDetailLimit = 50;
constexpr int AlbumTracksByAlbumId = 500;
constexpr int AlbumPageFallbackTracks = 1000;
constexpr int ArtistAlbumsUsed = 100;
constexpr int PlayAllType = 15;

const QString MediaMusic = u"MUSIC"_s;

[[noreturn]] void fail(const char *key)
{
    throw AppError(QString::fromLatin1(key));
}

QString deviceAddress(const DeviceConnection &connection)
{
    return connection.ip.value_or(QString()).trimmed();
}

// An item of another streamer keeps its own playability: this one's roots say nothing of it.
bool ofOtherStreamer(const Json &record, const DeviceConnection &connection)
{
    const QString mac = memberText(record, "macAddress");
    return !mac.isEmpty() && mac != connection.deviceId.value_or(QString());
}

bool isCloudMemberAlbum(const ContentItem &item)
{
    return hasMember(item.raw, "type");
}

QString albumIdOf(const ContentItem &album)
{
    const QString raw = memberText(album.raw, "#abi");
    return raw.isEmpty() ? album.id : raw;
}

QString thumbnailOf(const ContentItem &album)
{
    const QString image = album.imageUrl.value_or(QString());
    return image.isEmpty() ? memberText(album.raw, "thumbnailUrl") : image;
}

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

MusicContentInterceptor::MusicContentInterceptor(BusyController &busy, DeviceGetter device,
    MusicInterceptor &library, TokenGetter memberToken, Services services)
    : m_busy(busy)
    , m_device(std::move(device))
    , m_library(library)
    , m_memberToken(std::move(memberToken))
    , m_services(services)
{ }

QString MusicContentInterceptor::providerId() const
{
    return MediaMusic;
}

LibraryDevice MusicContentInterceptor::libraryDevice(const DeviceConnection &connection) const
{
    return LibraryDevice{
        .ip = deviceAddress(connection), .deviceId = connection.deviceId.value_or(QString())};
}

QList<ContentItem> MusicContentInterceptor::trackItemsOf(const QList<MusicTrack> &tracks) const
{
    const LibraryDevice device = libraryDevice(m_device());
    QList<ContentItem> items;
    items.reserve(tracks.size());
    for (const MusicTrack &track : tracks)
        items.append(trackItem(track, device));
    return items;
}

QCoro::Task<QStringList> MusicContentInterceptor::mountRoots(DeviceConnection connection)
{
    return m_services.mountRoots.roots(connection.controlApiBase(), MediaMusic);
}

void MusicContentInterceptor::clearLocalAlbumTrackCache()
{
    m_albumTracks.clear();
    m_services.mountRoots.clear();
}

bool MusicContentInterceptor::hasCachedAlbumTracks(const QString &albumId) const
{
    return m_albumTracks.contains(albumId);
}

// ---- Playability ----

QCoro::Task<QList<ContentItem>> MusicContentInterceptor::annotatePlayability(
    QList<ContentItem> items)
{
    return markPlayability(m_services.mountRoots, m_device(), MediaMusic, std::move(items));
}

QCoro::Task<bool> MusicContentInterceptor::isTrackPlayable(ContentItem item)
{
    const DeviceConnection connection = m_device();
    if (ofOtherStreamer(item.raw, connection))
        co_return true;
    const QString path = libraryFilePath(item.raw);
    if (!connection.controlApiBase())
        co_return !path.isEmpty();
    if (path.isEmpty())
        co_return false;
    const QStringList roots = co_await mountRoots(connection);
    co_return !isFailFile(deviceAddress(connection), roots, path);
}

QCoro::Task<QList<Json>> MusicContentInterceptor::filterPlayable(QList<Json> entries)
{
    const DeviceConnection connection = m_device();
    if (entries.isEmpty() || !connection.controlApiBase())
        co_return entries;
    const QStringList roots = co_await mountRoots(connection);
    const QString address = deviceAddress(connection);
    entries.removeIf([&](const Json &entry) {
        return !ofOtherStreamer(entry, connection)
            && isFailFile(address, roots, libraryFilePath(entry));
    });
    co_return entries;
}

// ---- Collecting tracks ----

QCoro::Task<QList<Json>> MusicContentInterceptor::albumQueueTracks(ContentItem album)
{
    const QStringList ids = memberStringIds(album.raw, "#trl");
    const QString albumId = albumIdOf(album);
    QList<MusicTrack> tracks;
    if (!ids.isEmpty()) {
        tracks = co_await m_library.getTracksByIds(ids);
    } else {
        if (albumId.isEmpty())
            co_return QList<Json>{};
        const auto found
            = co_await m_library.getTracks(albumId, u"album_id"_s, AlbumTracksByAlbumId, 0);
        tracks = found.items;
    }
    const LibraryDevice device = libraryDevice(m_device());
    const auto toItem = [device](const MusicTrack &track) { return trackItem(track, device); };
    QList<Json> entries;
    for (const MusicTrack &track : music_album_order::sortMusicTracks(tracks, toItem))
        entries.append(wireTrack(track));
    co_return enrichQueueTracksAlbumArt(entries, albumId);
}

QCoro::Task<QList<Json>> MusicContentInterceptor::artistQueueTracks(ContentItem artist)
{
    QStringList albumIds = artistAlbumIds(artist);
    if (albumIds.isEmpty() && !artist.id.isEmpty()) {
        const QStringList ids{artist.id};
        const auto found = co_await m_library.getArtistsByIds(ids);
        if (!found.isEmpty())
            albumIds = found.first().albumIds;
    }
    if (albumIds.isEmpty())
        co_return QList<Json>{};
    const QStringList used = albumIds.mid(0, ArtistAlbumsUsed);
    const auto albums = co_await m_library.getAlbumsByIds(used);
    QStringList trackIds;
    for (const MusicAlbum &album : albums)
        trackIds.append(album.trackIds);
    if (trackIds.isEmpty())
        co_return QList<Json>{};
    QList<MusicTrack> tracks = co_await m_library.getTracksByIds(trackIds);
    std::stable_sort(tracks.begin(), tracks.end(),
        [](const MusicTrack &a, const MusicTrack &b) { return a.title < b.title; });
    QList<Json> entries;
    for (const MusicTrack &track : std::as_const(tracks))
        entries.append(wireTrack(track));
    co_return entries;
}

QCoro::Task<QList<Json>> MusicContentInterceptor::cloudAlbumQueueTracks(ContentItem album)
{
    if (!m_services.cloud.albumTracks)
        co_return QList<Json>{};
    const QString thumbnail = thumbnailOf(album);
    QCoro::Task<ContentPage> reading
        = m_services.cloud.albumTracks(std::move(album), CloudAlbumTracksPlayed, 0);
    const ContentPage page = co_await std::move(reading);
    QList<Json> entries;
    for (const ContentItem &track : page.items)
        entries.append(deviceTrack(track));
    co_return enrichQueueTracksThumbnail(std::move(entries), thumbnail);
}

QCoro::Task<QList<Json>> MusicContentInterceptor::cloudPlaylistQueueTracks(
    ContentItem playlist, PlayProgress progress)
{
    QList<Json> entries;
    if (!m_services.cloud.playlistTracks)
        co_return entries;
    const QString sortType = orvia_sync_detail::orviaPlaylistTrackSortType(playlist);
    for (;;) {
        const int offset = int(entries.size());
        QCoro::Task<ContentPage> reading
            = m_services.cloud.playlistTracks(playlist, CloudPlaylistPage, offset, sortType);
        const ContentPage page = co_await std::move(reading);
        if (page.items.isEmpty())
            break;
        for (const ContentItem &track : page.items)
            entries.append(deviceTrack(track));
        if (progress)
            progress(int(entries.size()), page.total);
        if ((page.total && entries.size() >= *page.total) || page.items.size() < CloudPlaylistPage)
            break;
    }
    co_return entries;
}

QCoro::Task<QList<Json>> MusicContentInterceptor::tracksFor(ContentItem item, PlayProgress progress)
{
    switch (item.kind) {
    case ContentItemKind::track:
        co_return QList<Json>{deviceTrack(item)};
    case ContentItemKind::album:
        if (isCloudMemberAlbum(item))
            co_return co_await cloudAlbumQueueTracks(std::move(item));
        co_return co_await albumQueueTracks(std::move(item));
    case ContentItemKind::artist:
        co_return co_await artistQueueTracks(std::move(item));
    case ContentItemKind::playlist:
        co_return co_await cloudPlaylistQueueTracks(std::move(item), std::move(progress));
    default:
        co_return QList<Json>{};
    }
}

// ---- Sending ----

QCoro::Task<QList<Json>> MusicContentInterceptor::musicQueueTracks(QList<Json> records)
{
    if (records.isEmpty())
        co_return records;
    const Json &first = records.first();
    if (hasMember(first, "data") && !hasMember(first, "#pat") && !hasMember(first, "#abi"))
        co_return records;
    const DeviceConnection connection = m_device();
    if (!connection.controlApiBase())
        fail("no_connected_device");
    const QStringList roots = co_await mountRoots(connection);
    const QString address = deviceAddress(connection);
    QList<Json> queued;
    for (const Json &record : std::as_const(records)) {
        if (playPath(record).isEmpty())
            continue;
        const QString path = firstPresentMemberText(record, {"#pat", "path"});
        if (isFailFile(address, roots, path))
            continue;
        queued.append(musicQueueRecord(record));
    }
    co_return queued;
}

QCoro::Task<> MusicContentInterceptor::setQueue(
    QList<Json> entries, int playType, std::optional<Json> envelope, bool shuffle)
{
    if (entries.isEmpty())
        fail("no_playable_tracks");
    const DeviceConnection connection = m_device();
    const auto base = connection.controlApiBase();
    if (!base)
        fail("no_connected_device");
    const bool readyMade = !memberText(entries.first(), "type").isEmpty();
    QList<Json> records = entries;
    if (!readyMade)
        records = co_await musicQueueTracks(std::move(entries));
    if (records.isEmpty())
        fail("no_playable_tracks");
    const std::optional<QString> token = connection.orviaToken;
    OrviaMusicDioService &music = m_services.music;
    OrviaQueueDioService &queue = m_services.queue;
    const QString sendBase = *base;
    const PlayableQueueSend send = [&music, &queue, readyMade, sendBase, playType, envelope, token,
                                       shuffle](QList<Json> tracks) {
        if (readyMade)
            return queue.addToQueue(
                sendBase, playType, envelope, token, shuffle, std::move(tracks));
        return music.setQueue(
            sendBase, playType, token, envelope, shuffle ? 1 : 0, std::move(tracks));
    };
    const QList<Json> sent = co_await resolvePlayableQueue(&m_busy, send, records);
    if (sent.isEmpty())
        fail("no_playable_tracks");
}

QCoro::Task<> MusicContentInterceptor::playCollected(
    ContentItem item, QueuePlayMode mode, PlayProgress progress, bool shuffle)
{
    const std::optional<Json> envelope = devicePlaylistEnvelope(item);
    QList<Json> tracks = co_await tracksFor(std::move(item), std::move(progress));
    if (tracks.isEmpty())
        fail("no_playable_tracks");
    co_await setQueue(std::move(tracks), queuePlayModePlayType(mode), envelope, shuffle);
}

QCoro::Task<> MusicContentInterceptor::play(ContentItem item, QueuePlayMode mode, bool shuffle)
{
    return playCollected(std::move(item), mode, {}, shuffle);
}

QCoro::Task<> MusicContentInterceptor::playWithProgress(
    ContentItem item, QueuePlayMode mode, PlayProgress progress, bool shuffle)
{
    // Only the cloud's long playlists report progress; library items are read in one go.
    return playCollected(std::move(item), mode, std::move(progress), shuffle);
}

QCoro::Task<> MusicContentInterceptor::playTrackItems(
    QList<ContentItem> items, int playType, bool shuffle, std::optional<ContentItem> playlist)
{
    QList<Json> entries;
    for (const ContentItem &item : std::as_const(items))
        entries.append(deviceTrack(item));
    QList<Json> playable = co_await filterPlayable(std::move(entries));
    if (playable.isEmpty())
        fail("no_playable_tracks");
    co_await setQueue(std::move(playable), playType, devicePlaylistEnvelope(playlist), shuffle);
}

QCoro::Task<> MusicContentInterceptor::playAll(
    QList<ContentItem> items, bool shuffle, std::optional<ContentItem> playlist)
{
    return playTrackItems(std::move(items), PlayAllType, shuffle, std::move(playlist));
}

QCoro::Task<> MusicContentInterceptor::playReplacingQueue(QList<ContentItem> items)
{
    return playTrackItems(
        std::move(items), queuePlayModePlayType(QueuePlayMode::replace), false, std::nullopt);
}

QCoro::Task<> MusicContentInterceptor::playFrom(
    QList<ContentItem> items, int start, QueueFromMode mode, std::optional<ContentItem> playlist)
{
    if (start < 0 || start >= items.size())
        fail("no_playable_tracks");
    co_await playTrackItems(
        items.mid(start), queueFromModePlayType(mode), false, std::move(playlist));
}

QCoro::Task<> MusicContentInterceptor::enqueueItems(
    QList<ContentItem> items, QueuePlayMode mode, std::optional<ContentItem> playlist)
{
    return playTrackItems(
        std::move(items), queuePlayModePlayType(mode), false, std::move(playlist));
}

// ---- Album pages ----

QCoro::Task<QStringList> MusicContentInterceptor::albumTrackIds(QString albumId)
{
    if (albumId.isEmpty())
        co_return QStringList{};
    const QStringList ids{albumId};
    const auto albums = co_await m_library.getAlbumsByIds(ids);
    co_return albums.isEmpty() ? QStringList{} : albums.first().trackIds;
}

QCoro::Task<QList<ContentItem>> MusicContentInterceptor::sortedLocalAlbumTracks(
    ContentItem album, QString albumId)
{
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
    QList<ContentItem> items;
    if (!ids.isEmpty()) {
        try {
            const QList<MusicTrack> tracks = co_await m_library.getTracksByIds(ids);
            items = trackItemsOf(tracks);
        } catch (const std::exception &error) {
            Logging::d(u"album tracks by id failed: "_s + QString::fromUtf8(error.what()));
        }
    }
    if (items.isEmpty() || items.size() < ids.size()) {
        bool failed = false;
        QList<MusicTrack> byAlbum;
        try {
            const auto found
                = co_await m_library.getTracks(albumId, u"album_id"_s, AlbumPageFallbackTracks, 0);
            byAlbum = found.items;
        } catch (const std::exception &error) {
            failed = true;
            Logging::d(u"album tracks by album failed: "_s + QString::fromUtf8(error.what()));
        }
        if (failed && items.isEmpty())
            co_return QList<ContentItem>{};
        if (byAlbum.size() > items.size())
            items = trackItemsOf(byAlbum);
    }
    items = music_album_order::sortAlbumTracks(items);
    if (items.isEmpty())
        m_albumTracks.remove(albumId);
    else
        m_albumTracks.insert(albumId, items);
    logTracks(items);
    co_return items;
}

QCoro::Task<ContentPage> MusicContentInterceptor::detailItemsPage(
    ContentItem item, std::optional<int> limit, int offset)
{
    const int pageLimit = limit.value_or(DefaultDetailLimit);
    if (memberText(item.raw, "dataType") == u"TRACK"_s) {
        // A feed post of one track: its tracks make the first page, and the only one.
        if (!m_services.cloud.feedTracks)
            co_return ContentPage{};
        if (offset >= 1)
            co_return ContentPage{.items = {}, .total = 1};
        QCoro::Task<ContentPage> reading = m_services.cloud.feedTracks(std::move(item));
        co_return co_await std::move(reading);
    }
    if (pageLimit <= 0)
        co_return ContentPage{};
    const LibraryDevice device = libraryDevice(m_device());
    switch (item.kind) {
    case ContentItemKind::album: {
        if (isCloudMemberAlbum(item)) {
            if (!m_services.cloud.albumTracks)
                co_return ContentPage{};
            const QString albumId = albumIdOf(item);
            const QString thumbnail = thumbnailOf(item);
            QCoro::Task<ContentPage> reading = m_services.cloud.albumTracks(
                std::move(item), std::max(pageLimit, CloudAlbumTracksPlayed), std::max(offset, 0));
            const ContentPage page = co_await std::move(reading);
            const QList<ContentItem> marked = co_await annotatePlayability(page.items);
            co_return ContentPage{
                tracksWithAlbumArt(marked, albumId, thumbnail, device), page.total};
        }
        const QString albumId = albumIdOf(item);
        const QList<ContentItem> all = co_await sortedLocalAlbumTracks(item, albumId);
        if (all.isEmpty())
            co_return ContentPage{};
        const QList<ContentItem> window = all.mid(std::max(offset, 0), pageLimit);
        const QList<ContentItem> marked = co_await annotatePlayability(window);
        co_return ContentPage{
            tracksWithAlbumArt(marked, albumId, thumbnailOf(item), device), int(all.size())};
    }
    case ContentItemKind::artist: {
        const auto found
            = co_await m_library.getTracks(item.id, u"artist_id"_s, pageLimit, std::max(offset, 0));
        const QList<ContentItem> marked = co_await annotatePlayability(trackItemsOf(found.items));
        QList<ContentItem> shown;
        for (const ContentItem &track : marked)
            shown.append(withArt(track, device));
        co_return ContentPage{shown, found.total};
    }
    case ContentItemKind::playlist: {
        if (!m_services.cloud.playlistTracks)
            co_return ContentPage{};
        const QString sortType = orvia_sync_detail::orviaPlaylistTrackSortType(item);
        QCoro::Task<ContentPage> reading = m_services.cloud.playlistTracks(
            std::move(item), pageLimit, std::max(offset, 0), sortType);
        const ContentPage page = co_await std::move(reading);
        const QList<ContentItem> marked = co_await annotatePlayability(page.items);
        QList<ContentItem> shown;
        for (const ContentItem &track : marked)
            shown.append(withArt(track, device));
        co_return ContentPage{shown, page.total};
    }
    default:
        co_return ContentPage{};
    }
}

QCoro::Task<ContentItem> MusicContentInterceptor::albumDetail(ContentItem album)
{
    if (album.kind != ContentItemKind::album)
        co_return album;
    const LibraryDevice device = libraryDevice(m_device());
    if (isCloudMemberAlbum(album))
        co_return withArt(album, device);

    const QString albumId = albumIdOf(album);
    if (!albumId.isEmpty() && memberText(album.raw, "#abi").isEmpty()) {
        Json raw = album.raw;
        raw["#abi"] = albumId;
        album = album.copyWith({.raw = std::move(raw)});
    }
    if (!albumId.isEmpty()) {
        const QStringList ids{albumId};
        const auto found = co_await m_library.getAlbumsByIds(ids);
        if (!found.isEmpty()) {
            const MusicAlbum &library = found.first();
            Json raw = album.raw;
            raw["#abi"] = library.id.isEmpty() ? albumId : library.id;
            if (!library.artist.isEmpty())
                raw["#aar"] = library.artist;
            if (!library.artistIds.isEmpty())
                raw["#atl"] = idsJson(library.artistIds);
            if (!library.trackIds.isEmpty())
                raw["#trl"] = idsJson(library.trackIds);
            album = album.copyWith({.id = library.id.isEmpty() ? album.id : library.id,
                .title = library.title.trimmed().isEmpty() ? album.title : library.title,
                .subtitle
                = library.artist.trimmed().isEmpty() ? album.subtitle : library.artist.trimmed(),
                .raw = std::move(raw)});
        }
    }
    album = withArt(album, device);

    QStringList artistIds = memberStringIds(album.raw, "#atl");
    if (artistIds.isEmpty()) {
        if (const QString artistId = memberText(album.raw, "artistId"); !artistId.isEmpty())
            artistIds = {artistId};
    }
    if (artistIds.isEmpty()) {
        const QStringList trackIds = memberStringIds(album.raw, "#trl");
        if (!trackIds.isEmpty()) {
            const QStringList first{trackIds.first()};
            QList<MusicTrack> tracks;
            try {
                tracks = co_await m_library.getTracksByIds(first);
            } catch (const std::exception &) {
                // The page goes on without the artist.
            }
            if (!tracks.isEmpty() && !tracks.first().artistId.value_or(QString()).isEmpty())
                artistIds = {*tracks.first().artistId};
        }
    }
    if (artistIds.isEmpty())
        co_return album;

    QString albumArtist = firstPresentMemberText(album.raw, {"#aar"});
    if (albumArtist.isEmpty())
        albumArtist = album.subtitle;
    albumArtist = albumArtist.trimmed();

    Json artists = Json::array();
    const QList<MusicArtist> known = co_await m_library.getArtistsByIds(artistIds);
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
