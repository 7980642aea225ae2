#pragma once

#include "models/content_item.h"
#include "models/content_module.h"
#include "models/content_module_slots.h"
#include "models/music_library_records.h"
#include "models/queue_play_mode.h"
#include "sources/music/music_paged_items.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace orvia {

// One window of a list: its items and the number of entries of the whole list, absent when
// the source does not know it.
struct ContentPage
{
    QList<ContentItem> items = {};
    std::optional<int> total = {};

    friend bool operator==(const ContentPage &, const ContentPage &) = default;
};

// Told while a source collects the tracks of a long list for playing: the number collected so
// far and the list's total when known.
using PlayProgress = std::function<void(int collected, std::optional<int> total)>;

// What every content source (the streamer's music and video library, the maker's cloud home,
// cloud radio, the video service, each streaming service, the file sources) offers the
// screens and the content actions, which hold a source only through this interface.
//
// Every operation answers the empty result unless the source overrides it: an empty list, a
// page with no items and no total, absent for an image, link or related item, false for
// favoriteSupportedFor, and no effect for setFavorite and the play operations. Reading
// operations of most sources answer empty instead of failing; the play operations fail with
// AppError and a translation key ("no_connected_device", "no_playable_tracks").
//
// A limit given as std::nullopt is the source's own default. Optional capabilities
// (ItemsQueueable, ProgressPlayable, PagedViewAll, ClassicEntities … below) are separate
// interfaces that a source also derives from; callers find them with as<Capability>(), never
// by the source's type (scripts/check-sources refuses a downcast to a concrete source outside
// the composition root).
class ContentRepository
{
public:
    virtual ~ContentRepository();

    // The source's id ("MUSIC", "VIDEO", "orvia_home", "tidal" …); callers compare it
    // upper-cased. Empty by default.
    [[nodiscard]] virtual QString providerId() const;

    // One window of a view-all list.
    [[nodiscard]] virtual QCoro::Task<QList<ContentItem>> viewAll(
        ContentViewAll link, std::optional<int> limit = std::nullopt, int offset = 0);
    // One page of the entries under an album, playlist, artist or other container.
    [[nodiscard]] virtual QCoro::Task<ContentPage> detailItemsPage(
        ContentItem item, std::optional<int> limit = std::nullopt, int offset = 0);
    // The album completed with what the source knows; anything else comes back unchanged.
    [[nodiscard]] virtual QCoro::Task<ContentItem> albumDetail(ContentItem album);
    // The extra sections under an album, artist or playlist page.
    [[nodiscard]] virtual QCoro::Task<QList<ContentModule>> albumModules(ContentItem album);
    [[nodiscard]] virtual QCoro::Task<QList<ContentModule>> artistModules(ContentItem artist);
    [[nodiscard]] virtual QCoro::Task<QList<ContentModule>> playlistModules(ContentItem playlist);
    // The sections of an album or artist page as they arrive: `listener` hears those finished
    // so far, in page order, as contentModuleSlotStream tells them. By default it hears once:
    // the whole list, or none when the list fails. Never fails.
    [[nodiscard]] virtual QCoro::Task<> watchAlbumModules(
        ContentItem album, ContentModulesListener listener);
    [[nodiscard]] virtual QCoro::Task<> watchArtistModules(
        ContentItem artist, ContentModulesListener listener);
    [[nodiscard]] virtual QCoro::Task<std::optional<QString>> artistImage(ContentItem artist);
    // What the actions "open the album" and "open the artist" of a track open.
    [[nodiscard]] virtual std::optional<ContentItem> relatedAlbum(const ContentItem &track) const;
    [[nodiscard]] virtual std::optional<ContentItem> relatedArtist(const ContentItem &track) const;
    [[nodiscard]] virtual QCoro::Task<ContentPage> search(QString query, ContentItemKind kind,
        std::optional<int> limit = std::nullopt, int offset = 0);

    // Whether the source keeps a favourite of its own for `item`. The default is no: a source
    // without favourites of its own keeps its stars on the maker's cloud only.
    [[nodiscard]] virtual bool favoriteSupportedFor(const ContentItem &item) const;
    // Adds `item` to the source's own favourites (true) or removes it (false). Throws when
    // the service reports an error. Only called while favoriteSupportedFor(item) answers true;
    // the default does nothing.
    [[nodiscard]] virtual QCoro::Task<> setFavorite(ContentItem item, bool favorite);

    [[nodiscard]] virtual QCoro::Task<std::optional<QString>> shareLink(ContentItem item);
    // The items the member played in `month` ("2026-05").
    [[nodiscard]] virtual QCoro::Task<QList<ContentItem>> recentByMonth(QString month);

    // Plays one item (a track, or every track of an album, playlist or artist) in `mode`.
    [[nodiscard]] virtual QCoro::Task<> play(
        ContentItem item, QueuePlayMode mode, bool shuffle = false);
    // Plays the whole list; `playlist` is the playlist it belongs to, if any.
    [[nodiscard]] virtual QCoro::Task<> playAll(
        QList<ContentItem> items, bool shuffle, std::optional<ContentItem> playlist = std::nullopt);
    // Plays the list from `start` on.
    [[nodiscard]] virtual QCoro::Task<> playFrom(QList<ContentItem> items, int start,
        QueueFromMode mode, std::optional<ContentItem> playlist);

    // The capability C of this source, or null when it has none.
    template<class C>
    [[nodiscard]] C *as()
    {
        return dynamic_cast<C *>(this);
    }
    template<class C>
    [[nodiscard]] const C *as() const
    {
        return dynamic_cast<const C *>(this);
    }

protected:
    ContentRepository() = default;
    ContentRepository(const ContentRepository &) = default;
    ContentRepository &operator=(const ContentRepository &) = default;
};

// The capability C of `source`, or null without a source or when it has none.
template<class C>
[[nodiscard]] C *capabilityOf(ContentRepository *source)
{
    return source ? source->as<C>() : nullptr;
}

// A source that can add a list of items to the streamer's queue. The screens offer "add to
// queue" only for such a source.
class ItemsQueueable
{
public:
    virtual ~ItemsQueueable();

    [[nodiscard]] virtual QCoro::Task<> enqueueItems(
        QList<ContentItem> items, QueuePlayMode mode, std::optional<ContentItem> playlist)
        = 0;

protected:
    ItemsQueueable() = default;
    ItemsQueueable(const ItemsQueueable &) = default;
    ItemsQueueable &operator=(const ItemsQueueable &) = default;
};

// A source that reports progress while it collects a long list for playing. Callers pass a
// progress callback only to such a source.
class ProgressPlayable
{
public:
    virtual ~ProgressPlayable();

    // play() of the same item, calling `progress` as tracks are collected.
    [[nodiscard]] virtual QCoro::Task<> playWithProgress(
        ContentItem item, QueuePlayMode mode, PlayProgress progress, bool shuffle = false)
        = 0;

protected:
    ProgressPlayable() = default;
    ProgressPlayable(const ProgressPlayable &) = default;
    ProgressPlayable &operator=(const ProgressPlayable &) = default;
};

// A source that deletes entries of the member's recent-play lists on the maker's cloud. The
// lists it deletes from are those OrviaLinkedSections::isDeletableRecentPath accepts
// ("orvia|recent|<kind>|…"); both answer false on any failure.
class RecentDeletable
{
public:
    virtual ~RecentDeletable();

    // The entries of `ids` (the records' "id", else the item ids) of the list `viewAll`.
    [[nodiscard]] virtual QCoro::Task<bool> deleteRecent(ContentViewAll viewAll, QStringList ids)
        = 0;
    // The whole recent list of that kind, also the entries not loaded.
    [[nodiscard]] virtual QCoro::Task<bool> deleteAllRecent(ContentViewAll viewAll) = 0;

protected:
    RecentDeletable() = default;
    RecentDeletable(const RecentDeletable &) = default;
    RecentDeletable &operator=(const RecentDeletable &) = default;
};

// Whether a list read that failed at `offset` fails the whole list. The first page's failure
// does: the list then says it could not load and offers a retry, where an empty page would show
// a list that could not be read as one that holds nothing. A later page's failure ends the list
// at the rows it has.
[[nodiscard]] constexpr bool failureFailsTheList(int offset)
{
    return offset <= 0;
}

// A source whose view-all lists answer pages with the list's total.
class PagedViewAll
{
public:
    virtual ~PagedViewAll();

    [[nodiscard]] virtual QCoro::Task<ContentPage> viewAllPage(
        ContentViewAll link, int limit, int offset)
        = 0;

protected:
    PagedViewAll() = default;
    PagedViewAll(const PagedViewAll &) = default;
    PagedViewAll &operator=(const PagedViewAll &) = default;
};

// One page of a list of the streamer's own library: the items, the total when known, the
// library's end-of-list mark, the row after which the next page starts, and the count of the
// whole list when it comes later (MusicPagedItems tells more).
struct LibraryViewAllPage
{
    QList<ContentItem> items = {};
    std::optional<int> total = {};
    std::optional<int> eof = {};
    std::optional<int> lastIdx = {};
    std::optional<Completer<std::optional<int>>> deferredTotal = {};
};

// A source of the streamer's own library (music, video), whose view-all lists page by the
// library's rows.
class LibraryPagedViewAll
{
public:
    virtual ~LibraryPagedViewAll();

    [[nodiscard]] virtual QCoro::Task<LibraryViewAllPage> libraryViewAllPage(
        ContentViewAll link, int limit, int offset)
        = 0;

protected:
    LibraryPagedViewAll() = default;
    LibraryPagedViewAll(const LibraryPagedViewAll &) = default;
    LibraryPagedViewAll &operator=(const LibraryPagedViewAll &) = default;
};

// The streamer's music library, whose lists jump to a first letter: its lists page by the
// library's own limits and show the letter bar.
class LibraryLetterJumps
{
public:
    virtual ~LibraryLetterJumps();

    // Up to 1000 items from the first entry of `letter` on; none for a list without letters.
    [[nodiscard]] virtual QCoro::Task<std::optional<MusicPagedItems>> letterQuickPage(
        ContentViewAll link, QString letter)
        = 0;

protected:
    LibraryLetterJumps() = default;
    LibraryLetterJumps(const LibraryLetterJumps &) = default;
    LibraryLetterJumps &operator=(const LibraryLetterJumps &) = default;
};

// A source that finds the page item of an artist named by id on another page.
class ArtistNavItems
{
public:
    virtual ~ArtistNavItems();

    [[nodiscard]] virtual QCoro::Task<ContentItem> artistNavItem(QString artistId, QString name)
        = 0;

protected:
    ArtistNavItems() = default;
    ArtistNavItems(const ArtistNavItems &) = default;
    ArtistNavItems &operator=(const ArtistNavItems &) = default;
};

// One page of the member's cloud lists (recent plays, folders, favourites, playlists). A recent
// list tells whether it ended (`isLast`); the others do not.
struct CloudListPage
{
    QList<ContentItem> items = {};
    std::optional<int> total = {};
    std::optional<bool> isLast = {};
};

// Which page of another member's playlists to read, and whether the home's service filter
// narrows them.
struct OrviaMemberPlaylistsOptions
{
    bool applyServiceFilter = false;
    int page = 0;
    int size = 12;
};

// The maker's cloud home: the member's lists, whichever source opened them, the history by
// month of the linked sections, and the members' playlists the profile and feed pages show.
class CloudMemberLists
{
public:
    virtual ~CloudMemberLists();

    // The view-all keys the cloud serves for every source ("orvia|recent|…",
    // "library_folder:…", "favorite_…", "home_my_playlist…", "library_my_playlist…",
    // "member_playlist:…", "home_popular_playlist…", "playlist/tag|…"), and its own
    // "orvia|on_playlist…".
    [[nodiscard]] virtual QCoro::Task<CloudListPage> cloudListPage(
        ContentViewAll link, int limit, int offset)
        = 0;
    // The month's recent items of the linked sections that serve `mediaTypes`.
    [[nodiscard]] virtual QCoro::Task<QList<ContentItem>> recentByMonthScoped(
        QString month, QString mediaTypes)
        = 0;
    // The home screen's saved filter, joined ("a, ,b" gives "a,b").
    [[nodiscard]] virtual QString currentMediaTypesFilter() const = 0;
    // Always a total: the cloud's, else the number of items; 0 without a token or on failure.
    [[nodiscard]] virtual QCoro::Task<ContentPage> fetchMemberPlaylists(
        qint64 memberId, bool ownerSubtitle, OrviaMemberPlaylistsOptions options)
        = 0;
    // The member's playlists row of the services `mediaTypes` names.
    [[nodiscard]] virtual QCoro::Task<QList<ContentModule>> homeMyPlaylistModules(
        QString mediaTypes)
        = 0;

protected:
    CloudMemberLists() = default;
    CloudMemberLists(const CloudMemberLists &) = default;
    CloudMemberLists &operator=(const CloudMemberLists &) = default;
};

// A streaming service with a classical catalogue: the entities under a classical genre.
class ClassicEntities
{
public:
    virtual ~ClassicEntities();

    [[nodiscard]] virtual QCoro::Task<QList<ContentItem>> classicEntity(QString reference) = 0;

protected:
    ClassicEntities() = default;
    ClassicEntities(const ClassicEntities &) = default;
    ClassicEntities &operator=(const ClassicEntities &) = default;
};

// One page of a detail list read in a chosen order; the first page may bring the list's header.
struct SortedDetailPage
{
    QList<ContentItem> items = {};
    std::optional<int> total = {};
    std::optional<ContentItem> header = {};
};

// A source whose detail lists read in either order (the cloud's playlists, the video site's).
class SortedDetailPages
{
public:
    virtual ~SortedDetailPages();

    [[nodiscard]] virtual QCoro::Task<SortedDetailPage> sortedDetailPage(
        ContentItem item, int limit, int offset, bool ascending)
        = 0;

protected:
    SortedDetailPages() = default;
    SortedDetailPages(const SortedDetailPages &) = default;
    SortedDetailPages &operator=(const SortedDetailPages &) = default;
};

// A source whose category pages are sections of their own.
class CategoryModules
{
public:
    virtual ~CategoryModules();

    [[nodiscard]] virtual QCoro::Task<QList<ContentModule>> categoryModules(ContentItem category)
        = 0;

protected:
    CategoryModules() = default;
    CategoryModules(const CategoryModules &) = default;
    CategoryModules &operator=(const CategoryModules &) = default;
};

// A source that adds up the length of a member's playlist the list itself does not tell.
class PlaylistDurations
{
public:
    virtual ~PlaylistDurations();

    [[nodiscard]] virtual QCoro::Task<int> myAlbumTotalDurationSeconds(ContentItem item) = 0;

protected:
    PlaylistDurations() = default;
    PlaylistDurations(const PlaylistDurations &) = default;
    PlaylistDurations &operator=(const PlaylistDurations &) = default;
};

// A source whose view-all lists depend on a filter of its own (the genres picked for Qobuz):
// the filter's key goes into the cache key of the lists.
class FilteredViewAll
{
public:
    virtual ~FilteredViewAll();

    [[nodiscard]] virtual QString viewAllFilterKey() const = 0;

protected:
    FilteredViewAll() = default;
    FilteredViewAll(const FilteredViewAll &) = default;
    FilteredViewAll &operator=(const FilteredViewAll &) = default;
};

// A streaming service whose home has tabs of `Kind` (its feed-kind enum of content_module.h):
// the service's own rows of one tab.
template<typename Kind>
class ServiceFeedTabs
{
public:
    virtual ~ServiceFeedTabs() = default;

    [[nodiscard]] virtual QCoro::Task<QList<ContentModule>> feed(Kind kind) = 0;

protected:
    ServiceFeedTabs() = default;
    ServiceFeedTabs(const ServiceFeedTabs &) = default;
    ServiceFeedTabs &operator=(const ServiceFeedTabs &) = default;
};

// A service whose home tabs load by the member's genre selection: one tab's rows for the
// genres `genreIds` names (empty: every genre), and the selection saved for it.
template<typename Kind>
class GenreFilteredFeed
{
public:
    virtual ~GenreFilteredFeed() = default;

    [[nodiscard]] virtual QCoro::Task<QList<ContentModule>> feed(Kind kind, QString genreIds) = 0;
    [[nodiscard]] virtual QString genreFilterIds() const = 0;

protected:
    GenreFilteredFeed() = default;
    GenreFilteredFeed(const GenreFilteredFeed &) = default;
    GenreFilteredFeed &operator=(const GenreFilteredFeed &) = default;
};

// A service whose home tabs of `Kind` also show rows of the maker's cloud: those under a tab,
// and the member's recent row of the service.
template<typename Kind>
class CloudFeedRows
{
public:
    virtual ~CloudFeedRows() = default;

    [[nodiscard]] virtual QCoro::Task<QList<ContentModule>> orviaSections(Kind kind) = 0;
    [[nodiscard]] virtual QCoro::Task<QList<ContentModule>> recentOrviaSections() = 0;

protected:
    CloudFeedRows() = default;
    CloudFeedRows(const CloudFeedRows &) = default;
    CloudFeedRows &operator=(const CloudFeedRows &) = default;
};

// A service with a collection of the member's own (the my tab's rows, for the collection
// screen).
class MemberCollectionRows
{
public:
    virtual ~MemberCollectionRows() = default;

    [[nodiscard]] virtual QCoro::Task<QList<ContentModule>> myCollectionModules() = 0;

protected:
    MemberCollectionRows() = default;
    MemberCollectionRows(const MemberCollectionRows &) = default;
    MemberCollectionRows &operator=(const MemberCollectionRows &) = default;
};

// The streamer's own music library beyond its lists: the shuffle of a whole filtered track
// list, a genre's tracks for the now-playing panel, and the list items of its records.
class StreamerLibraryReads
{
public:
    virtual ~StreamerLibraryReads() = default;

    // Whether at least 3000 tracks match the path's letter and filters, in one busy send.
    [[nodiscard]] virtual QCoro::Task<bool> filteredTracksAtLeast(QString path) = 0;
    // The streamer's track pool reshuffled, then up to 3000 of the path's tracks (its letter
    // and filters; not its sort or order) in random order, with playability marks, in one busy
    // send.
    [[nodiscard]] virtual QCoro::Task<QList<ContentItem>> fetchRandomTracksForShufflePlay(
        QString path)
        = 0;
    // The queue replaced by `items` (mode "replace"), without shuffle or playlist.
    [[nodiscard]] virtual QCoro::Task<> playReplacingQueue(QList<ContentItem> items) = 0;
    // Up to `limit` tracks of the genre `genreId` (by its name), with playability marks, the
    // playing album's art where they lack one, and "genreId" in their records. Empty for an
    // unknown genre and on any failure.
    [[nodiscard]] virtual QCoro::Task<QList<ContentItem>> relatedGenreTracks(QString genreId,
        int limit, std::optional<QString> albumAbi = std::nullopt,
        std::optional<QString> albumThumbnail = std::nullopt)
        = 0;
    // The list items of library records, with the connected streamer's art.
    [[nodiscard]] virtual ContentItem albumItem(const MusicAlbum &album) const = 0;
    [[nodiscard]] virtual ContentItem artistItem(const MusicArtist &artist) const = 0;

protected:
    StreamerLibraryReads() = default;
    StreamerLibraryReads(const StreamerLibraryReads &) = default;
    StreamerLibraryReads &operator=(const StreamerLibraryReads &) = default;
};

} // namespace orvia
