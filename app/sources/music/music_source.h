#pragma once

#include "core/device_connection.h"
#include "core/lifetime.h"
#include "models/content_module_slots.h"
#include "sources/content_repository.h"
#include "sources/music/music_file_actions.h"
#include "sources/music/music_meta_info.h"
#include "sources/music/music_paged_items.h"
#include "sources/music/music_source_context.h"
#include "sources/music/music_track_records.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace orvia {

class BusyController;
class ContentArtistImageFill;
class MusicLibrary;
class NewpipeDioService;
struct MusicLibraryQuery;
struct MusicQualityFilter;
struct MusicViewAllPath;
class OrviaMusicDioService;
class OrviaQueueDioService;
class UsbMountRoots;

// The streamer's own music library as a content source: its tracks as items and queue
// entries, playing and queueing library items, and album pages with their track order.
//
// Every item made here carries "source" "MUSIC". Play operations collect the tracks of the
// item, drop those the streamer cannot reach (paths outside its mount roots, network shares
// of another subnet) and hand the rest to the streamer in one busy send: library records to
// "music_song", ready-made queue entries (the first one has a "type") to
// "/total_queue_play_list_add". They fail with AppError("no_connected_device") without a
// control base and AppError("no_playable_tracks") when nothing is left to play; failures of
// the library reads and of the queue request reach the caller unchanged.
//
// Album pages keep each library album's sorted tracks until clearLocalAlbumTrackCache(), which
// the root calls when the connected streamer changes and when the streamer reports a change of
// its library; it also empties the mount-roots cache.
//
// Tracks of the maker's cloud (member albums and playlists, feed posts of one track) come from
// the cloud reads handed in (Services::cloud): their pages are the cloud's pages, with the
// playability marks and art of library tracks, and playing them sends the tracks the cloud
// gives (a member album's first CloudAlbumTracksPlayed, a playlist's all, read in pages of
// CloudPlaylistPage with progress).
//
// The object and everything handed to it must outlive its calls (the root keeps them all for
// the whole run).
class MusicSource final : public ContentRepository,
                          public ItemsQueueable,
                          public ProgressPlayable,
                          public LibraryPagedViewAll,
                          public LibraryLetterJumps,
                          public ArtistNavItems,
                          public StreamerLibraryReads
{
public:
    using DeviceGetter = MusicSourceContext::DeviceGetter;
    using TokenGetter = MusicSourceContext::TokenGetter;
    // The maker's cloud reads and the services (see MusicCloudReads and MusicSourceServices).
    using CloudReads = MusicCloudReads;
    using Services = MusicSourceServices;

    // The first tracks of a member album that play (one page), and the page size of a cloud
    // playlist's tracks read to play it.
    static constexpr int CloudAlbumTracksPlayed = MusicSourceContext::CloudAlbumTracksPlayed;
    static constexpr int CloudPlaylistPage = MusicSourceContext::CloudPlaylistPage;

    MusicSource(BusyController &busy, DeviceGetter device, MusicLibrary &library,
        TokenGetter memberToken, Services services);
    ~MusicSource() override;
    MusicSource(const MusicSource &) = delete;
    MusicSource &operator=(const MusicSource &) = delete;

    [[nodiscard]] QString providerId() const override;

    // The long lists of the library, named by their view-all paths (see music_view_all_path.h);
    // the content list asks for them page by page. A path that names no list gives the empty
    // page (no items, eof 1). The recommendation always asks for at least 300 albums, answers
    // at most 300 with eof 1, and reshuffles the streamer's album pool before its first page.
    // Track pages without a first letter carry the playability marks; the tracks of one genre
    // never do. Query failures are thrown, except one without any answer on a later page
    // (offset above 0), which ends the list with the empty page.
    [[nodiscard]] QCoro::Task<MusicPagedItems> viewAllPaged(
        ContentViewAll link, int limit, int offset = 0);
    // viewAllPaged() as a library page.
    [[nodiscard]] QCoro::Task<LibraryViewAllPage> libraryViewAllPage(
        ContentViewAll link, int limit, int offset) override;
    // The items of viewAllPaged; default limit 50.
    [[nodiscard]] QCoro::Task<QList<ContentItem>> viewAll(
        ContentViewAll link, std::optional<int> limit = std::nullopt, int offset = 0) override;
    // Up to 1000 items from the first entry of `letter` on; nothing for a list without a
    // letter position (the recommendation, one genre's tracks, a path naming no list).
    [[nodiscard]] QCoro::Task<std::optional<MusicPagedItems>> letterQuickPage(
        ContentViewAll link, QString letter) override;
    // Shuffle play of a track list: the streamer's track pool reshuffled, then up to 3000 of
    // the path's tracks (its letter and filters; not its sort or order) in random order, with
    // playability marks, in one busy send.
    [[nodiscard]] QCoro::Task<QList<ContentItem>> fetchRandomTracksForShufflePlay(
        QString path) override;
    // Whether at least 3000 tracks match the path's letter and filters, in one busy send.
    [[nodiscard]] QCoro::Task<bool> filteredTracksAtLeast(QString path) override;

    // Albums, artists, composers (as artist items) or tracks matching `query`, scanned window
    // by window (MusicLibrary::searchTracks); default limit 50. Other kinds answer nothing
    // without a request. A failed window fails the search.
    [[nodiscard]] QCoro::Task<ContentPage> search(QString query, ContentItemKind kind,
        std::optional<int> limit = std::nullopt, int offset = 0) override;

    // The sections of an album page, in this order: the other albums of its artist
    // ("tidal_artist_albums", the album itself included) and the related videos of the video
    // service, searched by the album's title and artist. Each slot loads at the same time as
    // the other; one that fails or finds nothing gives no section. Albums of the maker's cloud
    // have no artist albums.
    [[nodiscard]] ContentModuleSlots albumModuleSlots(ContentItem album);
    [[nodiscard]] QCoro::Task<QList<ContentModule>> albumModules(ContentItem album) override;
    [[nodiscard]] QCoro::Task<> watchAlbumModules(
        ContentItem album, ContentModulesListener listener) override;
    // The sections of an artist page as they load, in slot order: its top tracks
    // ("sec_top_tracks": every track of its first 100 albums by title, five shown) and its
    // albums ("tidal_artist_albums"). `listener` is told once per slot (see
    // contentModuleSlotStream).
    [[nodiscard]] QCoro::Task<> watchArtistModules(
        ContentItem artist, ContentModulesListener listener) override;
    // The last list watchArtistModules gives, with missing artist pictures filled.
    [[nodiscard]] QCoro::Task<QList<ContentModule>> artistModules(ContentItem artist) override;
    // A genre page: its albums ("music_album"), artists ("music_artist") and composers
    // ("classic_genre_composer"), each left out when its read fails or finds nothing.
    [[nodiscard]] QCoro::Task<QList<ContentModule>> genreModules(ContentItem genre);
    // Up to `limit` tracks of the genre `genreId` (by its name), with playability marks, the
    // playing album's art where they lack one, and "genreId" in their records. Empty for an
    // unknown genre and on any failure.
    [[nodiscard]] QCoro::Task<QList<ContentItem>> relatedGenreTracks(QString genreId, int limit,
        std::optional<QString> albumAbi = std::nullopt,
        std::optional<QString> albumThumbnail = std::nullopt) override;
    // What "open the album" and "open the artist" of a library track open; none when the
    // track names no album (id and title) or no artist id.
    [[nodiscard]] std::optional<ContentItem> relatedAlbum(const ContentItem &track) const override;
    [[nodiscard]] std::optional<ContentItem> relatedArtist(const ContentItem &track) const override;
    // The artist page's item for an artist id: the library's artist (titled `name` when given),
    // else a plain item of that id and name. An empty id sends nothing.
    [[nodiscard]] QCoro::Task<ContentItem> artistNavItem(QString artistId, QString name) override;
    // The item's picture by the library's art rule; none when it has none.
    [[nodiscard]] QCoro::Task<std::optional<QString>> artistImage(ContentItem artist) override;

    // The list items of library records, with the connected streamer's art.
    [[nodiscard]] ContentItem albumItem(const MusicAlbum &album) const override;
    [[nodiscard]] ContentItem artistItem(const MusicArtist &artist) const override;

    [[nodiscard]] QCoro::Task<ContentItem> albumDetail(ContentItem album) override;
    // Default limit 50.
    [[nodiscard]] QCoro::Task<ContentPage> detailItemsPage(
        ContentItem item, std::optional<int> limit = std::nullopt, int offset = 0) override;

    [[nodiscard]] QCoro::Task<> play(
        ContentItem item, QueuePlayMode mode, bool shuffle = false) override;
    // Queue mode "directAdd" (15).
    [[nodiscard]] QCoro::Task<> playAll(QList<ContentItem> items, bool shuffle,
        std::optional<ContentItem> playlist = std::nullopt) override;
    [[nodiscard]] QCoro::Task<> playFrom(QList<ContentItem> items, int start, QueueFromMode mode,
        std::optional<ContentItem> playlist) override;
    [[nodiscard]] QCoro::Task<> enqueueItems(
        QList<ContentItem> items, QueuePlayMode mode, std::optional<ContentItem> playlist) override;
    [[nodiscard]] QCoro::Task<> playWithProgress(
        ContentItem item, QueuePlayMode mode, PlayProgress progress, bool shuffle = false) override;
    // The queue replaced by `items` (mode "replace"), without shuffle or playlist.
    [[nodiscard]] QCoro::Task<> playReplacingQueue(QList<ContentItem> items) override;

    // Whether the streamer can play the item's file: an item of another streamer counts as
    // playable; without a control base an item with a path is playable and one without is not.
    [[nodiscard]] QCoro::Task<bool> isTrackPlayable(ContentItem item);
    // The items with "_isPlayable" set in their raw records.
    [[nodiscard]] QCoro::Task<QList<ContentItem>> annotatePlayability(QList<ContentItem> items);

    void clearLocalAlbumTrackCache();
    [[nodiscard]] bool hasCachedAlbumTracks(const QString &albumId) const;

    // Tags and file information. The edit reads the editable record from the streamer, then
    // writes the new tags with the streamer's device token; a cover given for an album or
    // artist is first compressed off this thread (see meta_artwork.h), one given for a track
    // is not sent. False without a streamer, without a readable record, when the cover cannot
    // be brought under the limit, or when the write fails; never throws.
    [[nodiscard]] QCoro::Task<bool> submitMetaInfoEdit(
        ContentItem item, music_meta_info::MetaInfoEdit edit);
    // The streamer's information about the item's file; empty without a path, a streamer or
    // an answer. Never throws.
    [[nodiscard]] QCoro::Task<Json> fetchFileInfo(ContentItem item);

    // The tracks of a library album as its favourite record lists them, in album order (a
    // list; empty for anything but an album, and when its tracks cannot be found or read).
    [[nodiscard]] QCoro::Task<Json> favoriteTracksPayload(ContentItem item);
    // Hands a favourite's picture record to the streamer; nothing without one. Failures are
    // thrown.
    [[nodiscard]] QCoro::Task<> uploadFavoriteImage(Json record);
    // The connected streamer's device id; empty when none.
    [[nodiscard]] QString deviceMac() const;

private:
    // The parts, split by request kind, over the context they share.
    struct Parts;
    std::unique_ptr<Parts> m_parts;
    // Ends the calls still out when this object goes: they throw OwnerGone and touch
    // nothing of it.
    Lifetime m_lifetime;
};

} // namespace orvia
