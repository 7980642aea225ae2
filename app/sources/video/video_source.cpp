/*
 * Serves the streamer's video library as a content source: lists, album pages, covers, related
 * videos and playing. VideoLibrary's records become items and then pass the cover steps, which try
 * the item's own image, the art of its first video and last a picture in its folder; detail pages
 * get their playability marked after that. Playing goes the other way, from items to file entries,
 * and ends in setQueue, which sends the queue. The longer coroutines take a guard from m_lifetime
 * and check it after awaits, because the source may be gone when they resume.
 */
#include "sources/video/video_source.h"

#include "core/busy_controller.h"
#include "core/clock.h"
#include "core/lenient_json.h"
#include "repositories/player_repository.h"
#include "services/newpipe/newpipe_dio_service.h"
#include "services/streamer/orvia_music_dio_service.h"
#include "sources/folder/streamer_storage.h"
#include "sources/music/music_records.h"
#include "sources/music/usb_mount_roots.h"
#include "sources/play_refusal.h"
#include "sources/video/folder_cover_probe.h"
#include "sources/video/related_videos.h"
#include "sources/video/video_library.h"
#include "sources/video/video_library_items.h"
#include "usecases/orvia_content_image.h"
#include "usecases/playable_queue_helpers.h"

#include <QRandomGenerator>

#include <algorithm>
#include <chrono>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

using namespace video_library_items;

constexpr int DefaultLimit = 50;
// The most album records tracksFor reads when an item's own track ids give nothing.
constexpr int AlbumFallbackRecords = 500;
constexpr int SeekCommand = 22;
// The wait in setQueue between sending a queue and seeking to its start.
constexpr auto SeekDelay = std::chrono::milliseconds(350);

const QString VideoMedia = u"VIDEO"_s;
// No item's first video is known.
const QHash<qsizetype, MusicTrack> NoTracks;
// genreItems writes the same prefix into "_viewAllPath". If only one of the two changes,
// viewAllPage no longer knows the path and the genre opens as an empty list.
const QString GenrePathPrefix = u"video_genre:"_s;

QString deviceAddress(const DeviceConnection &connection)
{
    return connection.ip.value_or(QString()).trimmed();
}

bool isBlank(const std::optional<QString> &text)
{
    return !text || text->trimmed().isEmpty();
}

// The record's "trackIds" as texts, empty ones dropped.
QStringList trackIdsOf(const ContentItem &item)
{
    // A missing "trackIds" and one that is no array both give an empty list, which callers take as
    // "no known videos".
    QStringList ids;
    if (const Json *list = presentMember(item.raw, "trackIds"); list && list->is_array()) {
        for (const Json &id : *list) {
            if (const QString text = lenientTextForm(id); !text.isEmpty())
                ids.append(text);
        }
    }
    return ids;
}

// The queue starts playing from the new entries: the seek to the start follows.
bool startsPlaying(int playType)
{
    // For the other types setQueue returns without the seek, which would throw back whatever is
    // playing.
    return playType == 12 || playType == 15 || playType == 17 || playType == 18;
}

QList<Json> shuffled(QList<Json> entries)
{
    std::shuffle(entries.begin(), entries.end(), *QRandomGenerator::global());
    return entries;
}

QList<Json> queueTracks(const QList<ContentItem> &items)
{
    QList<Json> entries;
    for (const ContentItem &item : items) {
        // A directory is skipped unless its "isFile" is the boolean true; a text "true" or a
        // number 1 does not count.
        const bool folder = memberText(item.raw, "type") == u"Directory"_s;
        const Json *isFile = presentMember(item.raw, "isFile");
        if (folder && !(isFile && isFile->is_boolean() && isFile->get<bool>()))
            continue;
        entries.append(deviceTrack(item));
    }
    return entries;
}

// The art of an album's first video: its thumbnail, else its album's art on `musicBase`.
std::optional<QString> firstVideoImage(
    const MusicTrack &track, const QString &albumId, const std::optional<QString> &musicBase)
{
    if (!isBlank(track.thumbnailUrl))
        return track.thumbnailUrl;
    return music_records::buildAlbumArtUrl(musicBase, albumId);
}

// The item with `image` (its own when none) and the album id under "#abi" and "albumId".
ContentItem withAlbumArt(
    const ContentItem &item, const std::optional<QString> &image, const QString &albumId)
{
    // Works on a copy of the record; with an empty album id the keys already there stay. The new
    // item takes over only the fields listed below, so a field added to ContentItem has to be
    // added here as well.
    Json raw = item.raw;
    if (!albumId.isEmpty()) {
        raw["#abi"] = albumId;
        raw["albumId"] = albumId;
    }
    return ContentItem{.kind = item.kind,
        .id = item.id,
        .title = item.title,
        .subtitle = item.subtitle,
        .imageUrl = image ? image : item.imageUrl,
        .raw = std::move(raw)};
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The device getter is kept, not its result, so a change of streamer takes effect without a new
// source. `feedTracks` may be an empty function; detailItemsPage tests it before the call.
VideoSource::VideoSource(BusyController &busy, DeviceGetter device, FolderCoverProbe &folders,
    VideoLibrary &videos, Services services, FeedTracks feedTracks)
    : m_device(std::move(device))
    , m_folders(folders)
    , m_videos(videos)
    , m_services(services)
    , m_queue(&busy, {.library = &services.music})
    , m_feedTracks(std::move(feedTracks))
{ }

QString VideoSource::providerId() const
{
    return VideoMedia;
}

// ---- Covers ----

ContentItem VideoSource::withVideoArt(const ContentItem &item) const
{
    // One snapshot of the connection, so the address and the music base belong to the same
    // streamer.
    const DeviceConnection connection = m_device();
    const QString address = deviceAddress(connection);
    const auto candidate = resolveOrviaContentImageUrl(item,
        address.isEmpty() ? std::nullopt : std::optional<QString>(address),
        connection.musicApiBase());
    // An image the thumbnail check turns down becomes an empty text and so clears the item's
    // picture. isBlank then reports it as missing, and the later cover steps get their turn.
    const QString accepted = resolveLocalVideoThumbnailUrl(candidate).value_or(QString());
    // No image and an empty one compare as equal, so such an item comes back untouched.
    if (accepted == item.imageUrl.value_or(QString()))
        return item;
    return item.copyWith({.imageUrl = accepted});
}

QCoro::Task<ContentItem> VideoSource::withFolderJpegCover(
    ContentItem item, std::optional<QString> pathHint)
{
    // An item with a picture costs no probe. The probed URL is set as it came; the callers pass
    // the result through withVideoArt.
    if (!isBlank(item.imageUrl))
        co_return item;
    const QString hint = pathHint.value_or(QString()).trimmed();
    // The hint, usually the path of an album's first video, goes before the path in the item's own
    // record.
    const QString path = hint.isEmpty() ? libraryFilePath(item.raw) : hint;
    const QString folder = StreamerStorage::coverSearchDir(path).value_or(QString());
    if (folder.isEmpty())
        co_return item;
    const std::optional<QString> cover = co_await m_folders.probeFolderCover(folder);
    if (cover && !cover->isEmpty())
        item = item.copyWith({.imageUrl = *cover});
    co_return item;
}

QCoro::Task<QList<ContentItem>> VideoSource::enrichMissingFolderJpegs(
    QList<ContentItem> items, QHash<qsizetype, MusicTrack> tracksByIndex)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    // The probes run one after another: a page of 50 items without pictures waits for up to 50 of
    // them. Order and number of the items stay the same.
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (!isBlank(items.at(i).imageUrl))
            continue;
        // The hash is keyed by position in `items`, so the list must not be sorted or cut between
        // filling the hash and this loop.
        const auto track = tracksByIndex.constFind(i);
        const std::optional<QString> hint
            = track == tracksByIndex.constEnd() ? std::nullopt : track->path;
        const ContentItem covered = co_await withFolderJpegCover(items.at(i), hint);
        // withVideoArt below calls the device getter, a member, so the check has to come first.
        alive.check();
        if (!isBlank(covered.imageUrl))
            items[i] = withVideoArt(covered);
    }
    co_return items;
}

QCoro::Task<QList<ContentItem>> VideoSource::enrichMissingAlbumImages(QList<ContentItem> items)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    // Two parallel lists: firstIds[n] is the first video of the item at indexes[n]. If items 1 and
    // 3 of four lack a picture, indexes is {1, 3}, and one request reads both videos.
    QList<qsizetype> indexes;
    QStringList firstIds;
    for (qsizetype i = 0; i < items.size(); ++i) {
        const QStringList ids = trackIdsOf(items.at(i));
        if (isBlank(items.at(i).imageUrl) && !ids.isEmpty()) {
            indexes.append(i);
            firstIds.append(ids.first());
        }
    }
    if (indexes.isEmpty())
        co_return co_await enrichMissingFolderJpegs(std::move(items), NoTracks);
    QList<MusicTrack> tracks;
    try {
        tracks = co_await m_videos.getVideoTracks(firstIds);
    } catch (const std::exception &) {
        // Covers are an extra: after a failed read the list still goes out, with folder pictures
        // as the remaining chance.
        tracks.clear();
    }
    // Stands outside the try, so the exception for a gone source cannot be swallowed with the read
    // errors.
    alive.check();
    if (tracks.isEmpty())
        co_return co_await enrichMissingFolderJpegs(std::move(items), NoTracks);

    const std::optional<QString> musicBase = m_device().musicApiBase();
    QHash<qsizetype, MusicTrack> tracksByIndex;
    for (qsizetype n = 0; n < indexes.size(); ++n) {
        const QString &id = firstIds.at(n);
        // Matched by id, not by position, since the answer may lack a track or order them
        // differently. An id may be the library index or the file item id. Two albums with the
        // same first video both find it.
        const auto found = std::find_if(tracks.cbegin(), tracks.cend(),
            [&id](const MusicTrack &t) { return t.id == id || t.fileItemId == id; });
        if (found == tracks.cend())
            continue;
        // Stored before the art is tested: even a track without art has a path, which tells the
        // folder step where to look.
        tracksByIndex.insert(indexes.at(n), *found);
        const QString albumId = found->albumId.value_or(QString()).trimmed();
        const std::optional<QString> image = firstVideoImage(*found, albumId, musicBase);
        if (isBlank(image) && albumId.isEmpty())
            continue;
        const qsizetype at = indexes.at(n);
        items[at] = withVideoArt(withAlbumArt(items.at(at), image, albumId));
    }
    // Items that got a picture above are passed over there; the others are probed, with their
    // first video's path as the hint where one was found.
    co_return co_await enrichMissingFolderJpegs(std::move(items), std::move(tracksByIndex));
}

QCoro::Task<QList<ContentItem>> VideoSource::albumsWithArts(QList<VideoAlbum> albums)
{
    // This is a plain function, not a coroutine: the items are built before it returns, and the
    // caller awaits the task of enrichMissingAlbumImages.
    QList<ContentItem> items;
    for (const VideoAlbum &album : std::as_const(albums))
        items.append(withVideoArt(albumItem(album)));
    return enrichMissingAlbumImages(std::move(items));
}

QCoro::Task<ContentItem> VideoSource::coverFromFirstVideo(ContentItem album, QString firstId)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    const QStringList first{firstId};
    // A failed read is let through on purpose: albumDetail catches it and turns to the folder's
    // cover.
    const QList<MusicTrack> tracks = co_await m_videos.getVideoTracks(first);
    alive.check();
    if (tracks.isEmpty())
        co_return withVideoArt(album);
    const MusicTrack &track = tracks.first();
    const QString albumId = track.albumId.value_or(QString()).trimmed();
    const std::optional<QString> image = firstVideoImage(track, albumId, m_device().musicApiBase());
    // A blank image is passed as none, so withAlbumArt keeps the item's own value. With neither
    // image nor album id there is nothing to add and the album stays as it is.
    const ContentItem base = !isBlank(image) || !albumId.isEmpty()
        ? withAlbumArt(album, isBlank(image) ? std::nullopt : image, albumId)
        : album;
    // After an image was found the folder step returns at once; otherwise it probes the folder of
    // the first video.
    co_return withVideoArt(co_await withFolderJpegCover(base, track.path));
}

QCoro::Task<ContentItem> VideoSource::albumDetail(ContentItem album)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    // Even a picture already there goes through withVideoArt, which may rewrite or clear it.
    if (!isBlank(album.imageUrl))
        co_return withVideoArt(album);
    const QStringList ids = trackIdsOf(album);
    if (ids.isEmpty())
        co_return withVideoArt(co_await withFolderJpegCover(album, std::nullopt));
    try {
        co_return co_await coverFromFirstVideo(album, ids.first());
    } catch (const std::exception &) {
        // The error caught may itself mean that the source is gone. Checking again throws before
        // the fallback below touches a member.
        alive.check();
        // The folder's cover is the last resort.
    }
    co_return withVideoArt(co_await withFolderJpegCover(album, std::nullopt));
}

// ---- Lists and pages ----

QCoro::Task<VideoViewAllPage> VideoSource::viewAllPage(ContentViewAll link, int limit, int offset)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    // A reference into the coroutine's own parameter, so it stays valid across the awaits.
    const QString &path = link.path;
    VideoAlbumPage page;
    if (path == u"video_genres"_s) {
        // The fixed list comes whole, whatever limit and offset say; eof 1 and the total of 31
        // tell the caller that no page follows.
        const QList<ContentItem> genres = genreItems();
        co_return VideoViewAllPage{.eof = 1, .items = genres, .total = int(genres.size())};
    }
    // The path picks the query: "video_favorite" asks for field "favorite" with value "1", and
    // "video_genre:Jazz" for genre "Jazz" with option "equal". An unknown path sends nothing and
    // answers an empty page marked as ended.
    if (path == u"video_albums"_s)
        page = co_await m_videos.getVideoAlbums(limit, offset);
    else if (path == u"video_favorite"_s)
        page = co_await m_videos.getVideos(u"1"_s, u"favorite"_s, limit, offset);
    else if (path.startsWith(GenrePathPrefix))
        page = co_await m_videos.getVideos(
            path.mid(GenrePathPrefix.size()), u"genre"_s, limit, offset, u"equal"_s);
    else
        co_return VideoViewAllPage{.eof = 1};
    alive.check();
    QList<ContentItem> items = co_await albumsWithArts(page.albums);
    alive.check();
    // Total and eof are the streamer's values, passed on as VideoLibrary gave them; either may be
    // absent.
    co_return VideoViewAllPage{.eof = page.eof, .items = std::move(items), .total = page.total};
}

QCoro::Task<QList<ContentItem>> VideoSource::viewAll(
    ContentViewAll link, std::optional<int> limit, int offset)
{
    // Only the items go on from here; a caller that needs the total or the end flag has to use
    // viewAllPage.
    const VideoViewAllPage page
        = co_await viewAllPage(std::move(link), limit.value_or(DefaultLimit), offset);
    co_return page.items;
}

QCoro::Task<ContentPage> VideoSource::detailItemsPage(
    ContentItem item, std::optional<int> limit, int offset)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    const int pageLimit = limit.value_or(DefaultLimit);
    // Tested before the kind, so a feed item need not be an album. It has one page: any offset
    // from 1 answers empty with total 1, without asking the feed function again.
    if (memberText(item.raw, "dataType") == u"TRACK"_s) {
        if (offset >= 1)
            co_return ContentPage{.items = {}, .total = 1};
        if (!m_feedTracks)
            co_return ContentPage{.items = {}, .total = 0};
        co_return co_await m_feedTracks(std::move(item), m_device().orviaToken);
    }
    if (item.kind != ContentItemKind::album)
        co_return ContentPage{};
    const QStringList ids = trackIdsOf(item);
    if (!ids.isEmpty()) {
        // The total counts the ids, not the tracks found, so offsets keep stepping through the
        // same list even if the streamer no longer knows some of them.
        const int total = int(ids.size());
        // The limit is raised to at least 0 because mid takes -1 as "up to the end" and would read
        // every id. With 120 ids and limit 50, offset 100 gives the last 20, and offset 120
        // answers empty without a request.
        const QStringList window = ids.mid(std::max(offset, 0), std::max(pageLimit, 0));
        if (window.isEmpty())
            co_return ContentPage{.items = {}, .total = total};
        const QList<MusicTrack> tracks = co_await m_videos.getVideoTracks(window);
        alive.check();
        // If the streamer knows none of these ids, the query by album id below is tried instead.
        if (!tracks.isEmpty()) {
            QList<ContentItem> videos;
            for (const MusicTrack &track : tracks)
                videos.append(withVideoArt(videoItem(track)));
            // No hints are needed here: each video's record carries its own path when one is
            // known.
            QList<ContentItem> covered
                = co_await enrichMissingFolderJpegs(std::move(videos), NoTracks);
            alive.check();
            QList<ContentItem> marked = co_await annotatePlayability(std::move(covered));
            alive.check();
            co_return ContentPage{std::move(marked), total};
        }
    }
    // Reached without track ids or when they found nothing. What comes back are album records, so
    // the page shows albums or single videos, and its total may be absent.
    const VideoAlbumPage page
        = co_await m_videos.getVideos(item.id, u"album_id"_s, pageLimit, offset);
    alive.check();
    QList<ContentItem> albums = co_await albumsWithArts(page.albums);
    alive.check();
    QList<ContentItem> marked = co_await annotatePlayability(std::move(albums));
    alive.check();
    co_return ContentPage{std::move(marked), page.total};
}

// ---- Related videos ----

ContentModuleSlots VideoSource::albumModuleSlots(ContentItem album)
{
    // A blank title gives no slot and so no search. relatedVideosModule turns its own errors into
    // "no section", so the slot needs no catch here.
    ContentModuleSlots slots;
    const QString title = album.title.trimmed();
    if (!title.isEmpty())
        slots.push_back(relatedVideosModule(m_services.newpipe, title));
    return slots;
}

QCoro::Task<QList<ContentModule>> VideoSource::albumModules(ContentItem album)
{
    return contentModulesFromSlots(albumModuleSlots(std::move(album)));
}

QCoro::Task<> VideoSource::watchAlbumModules(ContentItem album, ContentModulesListener listener)
{
    return contentModuleSlotStream(albumModuleSlots(std::move(album)), std::move(listener));
}

// ---- Playability ----

QCoro::Task<QList<ContentItem>> VideoSource::annotatePlayability(QList<ContentItem> items)
{
    // Uses the same mount roots and the same "VIDEO" tag as isTrackPlayable, so the marks in a
    // list and the check of one item rest on the same data.
    return markPlayability(m_services.mountRoots, m_device(), VideoMedia, std::move(items));
}

QCoro::Task<bool> VideoSource::isTrackPlayable(ContentItem item)
{
    const DeviceConnection connection = m_device();
    const std::optional<QString> base = connection.controlApiBase();
    // Without a streamer nothing can be judged, so the item counts as playable; play itself then
    // refuses with "no_connected_device".
    if (!base)
        co_return true;
    const QString path = libraryFilePath(item.raw);
    // An item without a path has no file to check or to send.
    if (path.isEmpty())
        co_return false;
    const QStringList roots = co_await m_services.mountRoots.roots(base, VideoMedia);
    co_return !isFailFile(deviceAddress(connection), roots, path);
}

// ---- Playing ----

QCoro::Task<QList<Json>> VideoSource::tracksFor(ContentItem item)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    QList<Json> entries;
    if (item.kind == ContentItemKind::video) {
        const Json entry = deviceTrack(item);
        // A video without a path adds no entry, and setQueue then refuses the empty list.
        if (!memberText(entry, "path").isEmpty())
            entries.append(entry);
        co_return entries;
    }
    if (item.kind != ContentItemKind::album)
        co_return entries;
    const QStringList ids = trackIdsOf(item);
    if (!ids.isEmpty()) {
        // Unlike detailItemsPage this reads all ids at once, so the whole album is queued and not
        // just the page on screen.
        const QList<MusicTrack> tracks = co_await m_videos.getVideoTracks(ids);
        alive.check();
        // The detour through wireTrack is needed because fileInfoTrack reads the compact keys,
        // with the length in seconds: 215 ends as "215000".
        for (const MusicTrack &track : tracks)
            entries.append(fileInfoTrack(wireTrack(track)));
        if (!entries.isEmpty())
            co_return entries;
    }
    // The last resort: the records filed under the album's id, read from the first and up to the
    // cap, each opened through its own track ids.
    const VideoAlbumPage page
        = co_await m_videos.getVideos(item.id, u"album_id"_s, AlbumFallbackRecords, 0);
    alive.check();
    for (const VideoAlbum &album : page.albums) {
        if (album.trackIds.isEmpty())
            continue;
        // One request per record. If one fails, the exception ends the whole call, so no
        // half-filled queue is sent.
        const QList<MusicTrack> tracks = co_await m_videos.getVideoTracks(album.trackIds);
        alive.check();
        for (const MusicTrack &track : tracks)
            entries.append(fileInfoTrack(wireTrack(track)));
    }
    co_return entries;
}

QCoro::Task<> VideoSource::setQueue(QList<Json> entries, int playType)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    // Every way of playing ends here, so the refusal of an empty list needs no copy in the
    // callers. refuse does not return: the base is dereferenced right after the next such test.
    if (entries.isEmpty())
        refuse("no_playable_tracks");
    const DeviceConnection connection = m_device();
    const std::optional<QString> base = connection.controlApiBase();
    if (!base)
        refuse("no_connected_device");
    // Base and token are held across the awaits, so the seek goes to the streamer that got the
    // queue, even if another one is chosen meanwhile.
    const QString sendBase = *base;
    const std::optional<QString> token = connection.orviaToken;
    QueueSend queue{.route = QueueRoute::StorageVideos,
        .base = sendBase,
        .tracks = std::move(entries),
        .playType = playType,
        .deviceToken = token};
    // If the send throws, the seek below is not reached.
    co_await m_queue.send(std::move(queue));
    alive.check();
    if (!startsPlaying(playType))
        co_return;
    // The streamer keeps the position of what it played before; the new queue starts over.
    try {
        co_await m_services.clock.delay(SeekDelay);
        // The source may go during the wait, and the command needs its members.
        alive.check();
        co_await m_services.player.sendCommand(sendBase, SeekCommand, token, 0);
    } catch (const std::exception &) {
        // Best effort: playing already started.
    }
}

QCoro::Task<> VideoSource::play(ContentItem item, QueuePlayMode mode, bool shuffle)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    // Refused before the tracks are read, which spares the requests. setQueue tests again because
    // the streamer can go while they run.
    if (!m_device().controlApiBase())
        refuse("no_connected_device");
    QList<Json> entries = co_await tracksFor(std::move(item));
    alive.check();
    // Shuffled after all tracks are read, so the order is mixed over the whole album.
    if (shuffle)
        entries = shuffled(std::move(entries));
    co_await setQueue(std::move(entries), queuePlayModePlayType(mode));
}

QCoro::Task<> VideoSource::playAll(
    QList<ContentItem> items, bool shuffle, std::optional<ContentItem>)
{
    if (!m_device().controlApiBase())
        refuse("no_connected_device");
    // The entries come from the items as given, without a read from the library; the play mode is
    // fixed to directAdd.
    QList<Json> entries = queueTracks(items);
    if (shuffle)
        entries = shuffled(std::move(entries));
    co_await setQueue(std::move(entries), queuePlayModePlayType(QueuePlayMode::directAdd));
}

QCoro::Task<> VideoSource::playFrom(
    QList<ContentItem> items, int start, QueueFromMode mode, std::optional<ContentItem>)
{
    if (!m_device().controlApiBase())
        refuse("no_connected_device");
    // An empty list is caught here as well, since start 0 is then not below the size.
    if (start < 0 || start >= items.size())
        refuse("no_playable_tracks");
    // Cut first, filtered after, because `start` counts the items on screen. With a folder, A and
    // B and start 1 the queue is A, B; filtering first would begin at B.
    co_await setQueue(queueTracks(items.mid(start)), queueFromModePlayType(mode));
}

QCoro::Task<LibraryViewAllPage> VideoSource::libraryViewAllPage(
    ContentViewAll link, int limit, int offset)
{
    QCoro::Task<VideoViewAllPage> reading = viewAllPage(std::move(link), limit, offset);
    VideoViewAllPage page = co_await std::move(reading);
    // Only the shape changes: an absent total or eof stays absent.
    co_return LibraryViewAllPage{
        .items = std::move(page.items), .total = page.total, .eof = page.eof};
}

} // namespace orvia
