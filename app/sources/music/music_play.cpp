// Playing the streamer's library: collecting an item's tracks and sending them.
#include "sources/music/music_play.h"

#include "core/busy_controller.h"
#include "core/lenient_json.h"
#include "services/streamer/orvia_music_dio_service.h"
#include "services/streamer/orvia_queue_dio_service.h"
#include "sources/cloud/orvia_sync_detail.h"
#include "sources/music/music_album_order.h"
#include "sources/music/music_library.h"
#include "sources/music/usb_mount_roots.h"
#include "sources/play_refusal.h"
#include "usecases/playable_queue_helpers.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

using namespace music_source;
using namespace music_track_records;

// Caps only the lookup by album id; an album that lists its tracks under "#trl" is read in full.
constexpr int AlbumTracksByAlbumId = 500;
constexpr int ArtistAlbumsUsed = 100;

// An item of another streamer keeps its own playability: this one's roots say nothing of it.
bool ofOtherStreamer(const Json &record, const DeviceConnection &connection)
{
    // A record without a "macAddress" counts as this streamer's own. When the connection has no
    // device id, any address given counts as another's.
    const QString mac = memberText(record, "macAddress");
    return !mac.isEmpty() && mac != connection.deviceId.value_or(QString());
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The queue sender is given pointers into the context, so the context must outlive this object.
MusicPlay::MusicPlay(MusicSourceContext &context)
    : m_ctx(context)
    , m_queue(&context.busy, {.queue = &context.services.queue, .library = &context.services.music})
{ }

// ---- Playability ----

QCoro::Task<bool> MusicPlay::isTrackPlayable(ContentItem item)
{
    const DeviceConnection connection = m_ctx.device();
    if (ofOtherStreamer(item.raw, connection))
        co_return true;
    const QString path = libraryFilePath(item.raw);
    // Without a control address the mount roots are not asked for, and having a path is enough to
    // count as playable.
    if (!connection.controlApiBase())
        co_return !path.isEmpty();
    if (path.isEmpty())
        co_return false;
    const QStringList roots = co_await m_ctx.mountRoots(connection);
    co_return !isFailFile(deviceAddress(connection), roots, path);
}

QCoro::Task<QList<Json>> MusicPlay::filterPlayable(QList<Json> entries)
{
    const DeviceConnection connection = m_ctx.device();
    // Without a control address the entries pass unfiltered; setQueue then refuses for want of a
    // device.
    if (entries.isEmpty() || !connection.controlApiBase())
        co_return entries;
    const QStringList roots = co_await m_ctx.mountRoots(connection);
    const QString address = deviceAddress(connection);
    entries.removeIf([&](const Json &entry) {
        return !ofOtherStreamer(entry, connection)
            && isFailFile(address, roots, libraryFilePath(entry));
    });
    co_return entries;
}

// ---- Collecting tracks ----

QCoro::Task<QList<Json>> MusicPlay::albumQueueTracks(ContentItem album)
{
    // The guard is checked after each wait, before m_ctx is used again, since this object may have
    // gone in the meantime.
    const Lifetime::Guard alive = m_lifetime.guard();
    // The album's own track ids are preferred. The album id is needed only when there are none,
    // and with neither the result is empty rather than an error.
    const QStringList ids = memberStringIds(album.raw, "#trl");
    const QString albumId = albumIdOf(album);
    QList<MusicTrack> tracks;
    if (!ids.isEmpty()) {
        tracks = co_await m_ctx.library.getTracksByIds(ids);
        alive.check();
    } else {
        if (albumId.isEmpty())
            co_return QList<Json>{};
        const auto found
            = co_await m_ctx.library.getTracks(albumId, u"album_id"_s, AlbumTracksByAlbumId, 0);
        alive.check();
        tracks = found.items;
    }
    const LibraryDevice device = m_ctx.libraryDevice();
    const auto toItem = [device](const MusicTrack &track) { return trackItem(track, device); };
    QList<Json> entries;
    // Entries follow the sorted order, not the order in which the library answered.
    for (const MusicTrack &track : music_album_order::sortMusicTracks(tracks, toItem))
        entries.append(wireTrack(track));
    co_return enrichQueueTracksAlbumArt(entries, albumId);
}

QCoro::Task<QList<Json>> MusicPlay::artistQueueTracks(ContentItem artist)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    const QStringList albumIds = co_await m_ctx.artistAlbumIdsOf(std::move(artist));
    alive.check();
    if (albumIds.isEmpty())
        co_return QList<Json>{};
    // The path is artist to album ids, albums to track ids, then tracks. Albums past the first
    // hundred add nothing to the queue.
    const QStringList used = albumIds.mid(0, ArtistAlbumsUsed);
    const auto albums = co_await m_ctx.library.getAlbumsByIds(used);
    alive.check();
    QStringList trackIds;
    for (const MusicAlbum &album : albums)
        trackIds.append(album.trackIds);
    if (trackIds.isEmpty())
        co_return QList<Json>{};
    QList<MusicTrack> tracks = co_await m_ctx.library.getTracksByIds(trackIds);
    alive.check();
    // Sorted as one list across all albums, so an artist's tracks are not grouped by album.
    tracks = music_source::sortedByTitle(std::move(tracks));
    QList<Json> entries;
    for (const MusicTrack &track : std::as_const(tracks))
        entries.append(wireTrack(track));
    co_return entries;
}

QCoro::Task<QList<Json>> MusicPlay::cloudAlbumQueueTracks(ContentItem album)
{
    if (!m_ctx.services.cloud.albumTracks)
        co_return QList<Json>{};
    // Read first, because the album is moved into the request below.
    const QString thumbnail = thumbnailOf(album);
    QCoro::Task<ContentPage> reading = m_ctx.services.cloud.albumTracks(
        std::move(album), MusicSourceContext::CloudAlbumTracksPlayed, 0);
    const ContentPage page = co_await std::move(reading);
    QList<Json> entries;
    for (const ContentItem &track : page.items)
        entries.append(deviceTrack(track));
    co_return enrichQueueTracksThumbnail(std::move(entries), thumbnail);
}

QCoro::Task<QList<Json>> MusicPlay::cloudPlaylistQueueTracks(
    ContentItem playlist, PlayProgress progress)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    QList<Json> entries;
    if (!m_ctx.services.cloud.playlistTracks)
        co_return entries;
    const QString sortType = orvia_sync_detail::orviaPlaylistTrackSortType(playlist);
    for (;;) {
        // The offset is the number of entries so far, which holds because each item adds exactly
        // one: after 100 entries the next page starts at 100. Dropping items inside this loop
        // would make pages overlap.
        const int offset = int(entries.size());
        QCoro::Task<ContentPage> reading = m_ctx.services.cloud.playlistTracks(
            playlist, MusicSourceContext::CloudPlaylistPage, offset, sortType);
        const ContentPage page = co_await std::move(reading);
        alive.check();
        if (page.items.isEmpty())
            break;
        for (const ContentItem &track : page.items)
            entries.append(deviceTrack(track));
        if (progress)
            progress(int(entries.size()), page.total);
        // Reaching the known total or getting a page shorter than asked for saves a last empty
        // request. When the total is unknown and the length is an exact multiple of the page size,
        // one more page is read and the empty test above ends the loop.
        if ((page.total && entries.size() >= *page.total)
            || page.items.size() < MusicSourceContext::CloudPlaylistPage)
            break;
    }
    co_return entries;
}

QCoro::Task<QList<Json>> MusicPlay::tracksFor(ContentItem item, PlayProgress progress)
{
    switch (item.kind) {
    case ContentItemKind::track:
        co_return QList<Json>{deviceTrack(item)};
    case ContentItemKind::album:
        // Albums of the cloud member are read from the cloud service, the others from the
        // streamer's library.
        if (isCloudMemberAlbum(item))
            co_return co_await cloudAlbumQueueTracks(std::move(item));
        co_return co_await albumQueueTracks(std::move(item));
    case ContentItemKind::artist:
        co_return co_await artistQueueTracks(std::move(item));
    case ContentItemKind::playlist:
        // Only playlists are read page by page, so `progress` is called for no other kind.
        co_return co_await cloudPlaylistQueueTracks(std::move(item), std::move(progress));
    default:
        // Other kinds give no tracks, which playCollected turns into a refusal.
        co_return QList<Json>{};
    }
}

// ---- Sending ----

QCoro::Task<QList<Json>> MusicPlay::musicQueueTracks(QList<Json> records)
{
    if (records.isEmpty())
        co_return records;
    const Json &first = records.first();
    // Entries with "data" and neither library key are returned untouched. The first entry speaks
    // for the whole list, so the two forms must not be mixed.
    if (hasMember(first, "data") && !hasMember(first, "#pat") && !hasMember(first, "#abi"))
        co_return records;
    const DeviceConnection connection = m_ctx.device();
    if (!connection.controlApiBase())
        refuse("no_connected_device");
    const QStringList roots = co_await m_ctx.mountRoots(connection);
    const QString address = deviceAddress(connection);
    QList<Json> queued;
    for (const Json &record : std::as_const(records)) {
        // Entries without a play path, or whose file fails the mount root test, are dropped
        // without a word; setQueue refuses only when none are left.
        if (playPath(record).isEmpty())
            continue;
        const QString path = firstPresentMemberText(record, {"#pat", "path"});
        if (isFailFile(address, roots, path))
            continue;
        queued.append(musicQueueRecord(record));
    }
    co_return queued;
}

QCoro::Task<> MusicPlay::setQueue(
    QList<Json> entries, int playType, std::optional<Json> envelope, bool shuffle)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    if (entries.isEmpty())
        refuse("no_playable_tracks");
    const DeviceConnection connection = m_ctx.device();
    const auto base = connection.controlApiBase();
    // The code below relies on refuse not returning, since *base is read without another test.
    if (!base)
        refuse("no_connected_device");
    // The first entry decides for all. Records with a "type" skip musicQueueTracks, and with it
    // the file test made there.
    const bool readyMade = !memberText(entries.first(), "type").isEmpty();
    QList<Json> records = entries;
    if (!readyMade)
        records = co_await musicQueueTracks(std::move(entries));
    alive.check();
    if (records.isEmpty())
        refuse("no_playable_tracks");
    // Records made elsewhere (they carry their "type") join the total queue as they are.
    QueueSend queue{.route = readyMade ? QueueRoute::Total : QueueRoute::Library,
        .base = *base,
        .tracks = std::move(records),
        .playType = playType,
        .envelope = std::move(envelope),
        .deviceToken = connection.orviaToken,
        .shuffle = shuffle};
    // The queue answers with the tracks it sent; an empty answer is refused just like an empty
    // request.
    const QList<Json> sent = co_await m_queue.send(std::move(queue));
    alive.check();
    if (sent.isEmpty())
        refuse("no_playable_tracks");
}

QCoro::Task<> MusicPlay::playCollected(
    ContentItem item, QueuePlayMode mode, PlayProgress progress, bool shuffle)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    // Made before the item is moved into tracksFor.
    const std::optional<Json> envelope = devicePlaylistEnvelope(item);
    QList<Json> tracks = co_await tracksFor(std::move(item), std::move(progress));
    alive.check();
    if (tracks.isEmpty())
        refuse("no_playable_tracks");
    co_await setQueue(std::move(tracks), queuePlayModePlayType(mode), envelope, shuffle);
}

QCoro::Task<> MusicPlay::playTrackItems(
    QList<ContentItem> items, int playType, bool shuffle, std::optional<ContentItem> playlist)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    QList<Json> entries;
    for (const ContentItem &item : std::as_const(items))
        entries.append(deviceTrack(item));
    // The file test is made here because setQueue makes none for records that carry a "type".
    // Entries of another streamer stay in.
    QList<Json> playable = co_await filterPlayable(std::move(entries));
    alive.check();
    if (playable.isEmpty())
        refuse("no_playable_tracks");
    co_await setQueue(std::move(playable), playType, devicePlaylistEnvelope(playlist), shuffle);
}

} // namespace orvia
