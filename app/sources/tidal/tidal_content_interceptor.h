#pragma once

#include "core/bounded_cache.h"
#include "core/content_module_slots.h"
#include "core/device_connection.h"
#include "core/lifetime.h"
#include "models/tidal_my_collection_sort.h"
#include "models/tidal_subscription.h"
#include "models/tidal_user.h"
#include "sources/content_repository.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>

namespace orvia {

class BusyController;
class Clock;
class MusicRepository;
class NewpipeDioService;
class OrviaClassicDioService;
class OrviaClassicSections;
class OrviaLinkedSections;
class OrviaMemberDioService;
class OrviaPlaylistDioService;
class OrviaRecentDioService;
class OrviaShareDioService;
class TidalContentDioService;
class TidalPlayDioService;
class ZiruzIruzPlayDioService;

// How a Tidal list row is built from its entries.
struct TidalSectionOptions
{
    bool allowEmpty = false; // an empty list still gives a row
    bool favorites = false; // entries mapped as favourites, marked "_tidalFavorite"
    std::optional<ContentModuleLayout> layout = {};
    std::optional<int> maxItems = {};
    bool myPlaylist = false; // every item marked "_tidalMyPlaylist"
    std::optional<int> trackLimit = {};
};

// Tidal as a content source: the object behind every Tidal list, detail page and play request.
// It reads the current streamer and the current Tidal user on every call and keeps neither.
//
// Playing hands the streamer Tidal's own track (or video) records at "tidalPlay_set_queue"
// (".video"), after the streamer's Tidal login was read back (the session check); what an item
// lacks is fetched from Tidal first, lists in batches of 8. Play operations fail with
// AppError("tidal_login_required") without a Tidal login, "no_connected_device" without a
// streamer and "no_playable_tracks" when nothing playable was gathered; Tidal's failures reach
// the caller. Long lists stop at a hard page cap (TidalContentDioService::MaxPages pages).
//
// Detail pages, sharing and favourites need the login too ("tidal_login_required"), except where
// a member below says it falls back. Playlists the maker's cloud keeps read their tracks from
// the cloud first, through `CloudPlaylists`.
//
// Everything handed to it must outlive the object (the root keeps them). The object may go
// while its calls are out: each of them then ends with OwnerGone at its next step, touching
// nothing of the object.
class TidalContentInterceptor final : public ContentRepository,
                                      public ItemsQueueable,
                                      public ProgressPlayable,
                                      public RecentDeletable,
                                      public PagedViewAll,
                                      public ClassicEntities
{
public:
    using DeviceGetter = std::function<DeviceConnection()>;
    // TidalInterceptor::ensureDeviceSession: never fails.
    using SessionCheck = std::function<QCoro::Task<>(QString base)>;
    // TidalInterceptor::resolveCatalogIdentity.
    using CatalogIdentity = std::function<QCoro::Task<std::optional<TidalUser>>()>;
    using TokenGetter = std::function<std::optional<QString>()>;
    // TidalInterceptor::currentUser: synchronous, country defaulted.
    using UserGetter = std::function<std::optional<TidalUser>()>;

    struct Services
    {
        TidalContentDioService &content;
        TidalPlayDioService &play;
        OrviaShareDioService &share;
        ZiruzIruzPlayDioService &ziruzIruzPlay;
    };

    // What the maker's cloud rows of the Tidal tabs are read with.
    struct SectionServices
    {
        OrviaRecentDioService &recent;
        OrviaPlaylistDioService &playlist;
        OrviaMemberDioService &member;
        OrviaClassicDioService &classic;
        MusicRepository &music;
        Clock &clock;
    };

    // The maker's cloud's own playlist reads. Each may be left empty: it then answers as the
    // cloud does without a member (an empty page, no item).
    struct CloudPlaylists
    {
        struct PageRequest
        {
            ContentItem playlist;
            int limit = 0;
            int offset = 0;
            QString mediaTypes;
            QString source;
            QString sortType;
        };
        // One page of a cloud playlist's tracks, with the total when known.
        std::function<QCoro::Task<ContentPage>(PageRequest request)> tracksPage = {};
        // The tracks of a cloud feed entry, with their count.
        std::function<QCoro::Task<ContentPage>(ContentItem entry)> feedTracks = {};
        // A cloud playlist named by a share link (service "TIDAL"), or none.
        std::function<QCoro::Task<std::optional<ContentItem>>(QString playlistId)> shareItem = {};
    };

    struct Inputs
    {
        BusyController &busy;
        DeviceGetter device;
        SessionCheck sessionCheck;
        CatalogIdentity catalogIdentity;
        TokenGetter memberToken;
        UserGetter currentUser;
        Services services;
        SectionServices sections;
        CloudPlaylists cloud = {};
        // The video service's search, for the related videos of an album page; none leaves
        // that row out.
        NewpipeDioService *newpipe = nullptr;
        // The saved sort of a My Collection slot; empty sorts every slot by date, newest
        // first.
        std::function<TidalMyCollectionFilter(TidalMyCollectionSortSlot)> collectionFilter = {};
    };

    static constexpr int PlayBatch = 8;
    static constexpr int PlaylistPlayPage = 100;
    static constexpr int DetailPage = 100;
    static constexpr int DetailAllLimit = 500;

    explicit TidalContentInterceptor(Inputs inputs);
    ~TidalContentInterceptor() override;
    TidalContentInterceptor(const TidalContentInterceptor &) = delete;
    TidalContentInterceptor &operator=(const TidalContentInterceptor &) = delete;

    [[nodiscard]] QString providerId() const override;

    // User access. `optionalUser`: the current user with a token, else none; `requireUser`
    // throws AppError("tidal_login_required") instead of none; `catalogUser` prefers the
    // catalogue identity (id and country completed).
    [[nodiscard]] std::optional<TidalUser> optionalUser() const;
    [[nodiscard]] TidalUser requireUser() const;
    [[nodiscard]] QCoro::Task<std::optional<TidalUser>> catalogUserOrNull();
    [[nodiscard]] QCoro::Task<TidalUser> catalogUser();

    // Playing.
    [[nodiscard]] QCoro::Task<> play(
        ContentItem item, QueuePlayMode mode, bool shuffle = false) override;
    [[nodiscard]] QCoro::Task<> playWithProgress(
        ContentItem item, QueuePlayMode mode, PlayProgress progress, bool shuffle = false) override;
    // Always play type 15.
    [[nodiscard]] QCoro::Task<> playAll(QList<ContentItem> items, bool shuffle,
        std::optional<ContentItem> playlist = std::nullopt) override;
    // A start outside the list fails with "no_playable_tracks".
    [[nodiscard]] QCoro::Task<> playFrom(QList<ContentItem> items, int start, QueueFromMode mode,
        std::optional<ContentItem> playlist) override;
    [[nodiscard]] QCoro::Task<> enqueueItems(
        QList<ContentItem> items, QueuePlayMode mode, std::optional<ContentItem> playlist) override;

    // Detail pages. Default limit 100. Radios, artists and plain albums have one page only.
    [[nodiscard]] QCoro::Task<ContentPage> detailItemsPage(
        ContentItem item, std::optional<int> limit = std::nullopt, int offset = 0) override;
    // Every entry at once (a playlist up to 500).
    [[nodiscard]] QCoro::Task<QList<ContentItem>> detailItems(ContentItem item);
    [[nodiscard]] QCoro::Task<QList<ContentItem>> trackRadio(ContentItem item);
    [[nodiscard]] QCoro::Task<QList<ContentItem>> artistRadio(ContentItem item);
    // The full record of an album, mix or playlist; the item itself when nothing better is
    // found. Never fails.
    [[nodiscard]] QCoro::Task<ContentItem> albumDetail(ContentItem item) override;
    // One page of a playlist's tracks: the cloud copy first where the cloud keeps it, else
    // Tidal's, 50 a request up to `limit`.
    [[nodiscard]] QCoro::Task<ContentPage> playlistTracksPage(
        ContentItem item, TidalUser user, int limit, int offset);

    // The maker's cloud rows of the Tidal tabs (recent, history, the member's Tidal playlists)
    // and the classical catalogue as Tidal shows it; each made on first use and kept.
    [[nodiscard]] OrviaLinkedSections &orviaSections();
    [[nodiscard]] OrviaClassicSections &classicSections();

    // Sharing.
    // The item a shared (kind, id) names; none when Tidal has none. Fails only without a login.
    [[nodiscard]] QCoro::Task<std::optional<ContentItem>> shareItem(
        ContentItemKind kind, QString id);
    [[nodiscard]] QCoro::Task<std::optional<QString>> shareLink(ContentItem item) override;
    // The playlist completed with its Tidal record; the item itself on any failure.
    [[nodiscard]] QCoro::Task<ContentItem> hydratedPlaylist(ContentItem item);

    // Favourites, ownership, subscription.
    [[nodiscard]] static bool favoriteSupported(const ContentItem &item);
    [[nodiscard]] bool favoriteSupportedFor(const ContentItem &item) const override;
    // Adds or removes the favourite; nothing for unsupported items and the user's own
    // playlists.
    [[nodiscard]] QCoro::Task<> setFavorite(ContentItem item, bool favorite) override;
    [[nodiscard]] static bool isVideoFavorite(const ContentItem &item);
    // Marked "_tidalMyPlaylist", or created by the logged-in user (which needs the login).
    [[nodiscard]] bool isOwnedPlaylist(const ContentItem &item) const;
    // A playlist already gone counts as deleted.
    [[nodiscard]] QCoro::Task<> deletePlaylist(ContentItem item);
    [[nodiscard]] QCoro::Task<TidalSubscription> tidalSubscription();

    // Feeds. The rows of one tab; fails with "tidal_login_required" without a login, and on
    // the home tab when the feed's first page fails. A row whose list fails or is empty is
    // left out.
    [[nodiscard]] QCoro::Task<QList<ContentModule>> feed(TidalFeedKind kind);
    // The six rows of the user's collection, empty ones kept.
    [[nodiscard]] QCoro::Task<QList<ContentModule>> myCollectionModules();
    // The items of a classical catalogue entity; empty without a member.
    [[nodiscard]] QCoro::Task<QList<ContentItem>> classicEntity(QString reference) override;

    using SectionOptions = TidalSectionOptions;
    // One list row titled `titleKey` from the entries `request` gives, mapped as `itemType`;
    // none when the request fails or (unless allowed) gives no entries.
    [[nodiscard]] static QCoro::Task<std::optional<ContentModule>> section(
        QCoro::Task<QList<Json>> request, QString titleKey, QString itemType,
        ContentViewAll viewAll, SectionOptions options = {});

    // View-all lists. The path grammar: "orvia|" lists of the cloud (no login needed), the
    // user's collection lists in their saved sort, "visual-album-search", "tidalv2|" feed
    // paths ("tidalv2|" + path + "|" + item id), category grids (view type "CATEGORY"), the
    // playlist folders, an artist's albums with an optional "|" + filter, similar artists,
    // and any other Tidal list path. Needs the login except for the cloud lists; Tidal's
    // failures reach the caller.
    [[nodiscard]] QCoro::Task<QList<ContentItem>> viewAll(
        ContentViewAll link, std::optional<int> limit = std::nullopt, int offset = 0) override;
    [[nodiscard]] QCoro::Task<ContentPage> viewAllPage(
        ContentViewAll link, int limit, int offset) override;
    [[nodiscard]] QCoro::Task<ContentPage> myCollectionViewAllPage(
        ContentViewAll link, int limit, int offset);
    // An artist's albums path ("artists/<id>/albums", optionally + "|" + filter) as its filter
    // ("ALBUMS" when none is named) and the path without it.
    struct AlbumsPath
    {
        QString filter;
        QString path;
        friend bool operator==(const AlbumsPath &, const AlbumsPath &) = default;
    };
    [[nodiscard]] static std::optional<AlbumsPath> albumsViewAllFilter(const QString &path);

    // Search. Never needs a login: without one every answer is empty, and so is every failure.
    // Playlists page through Tidal's second search by next links kept per (query, offset).
    [[nodiscard]] QCoro::Task<ContentPage> search(QString query, ContentItemKind kind,
        std::optional<int> limit = std::nullopt, int offset = 0) override;
    struct SearchPreview
    {
        std::map<ContentItemKind, ContentPage> kinds; // tracks, albums, artists, videos
        std::optional<ContentItem> topHit;
    };
    [[nodiscard]] QCoro::Task<SearchPreview> searchPreviewMain(QString query);
    [[nodiscard]] QCoro::Task<ContentPage> searchPreviewPlaylists(QString query);
    // The same album on Tidal, for the other services' album pages: by title (the found
    // albums whose title contains `titleFilter`, any case) and by a track's ISRC.
    [[nodiscard]] QCoro::Task<QList<ContentItem>> searchAlbumsByTitle(
        QString query, QString titleFilter);
    [[nodiscard]] QCoro::Task<QList<ContentItem>> albumsByIsrc(QString isrc);

    // Page modules. Slots load side by side and are shown in slot order; a failing slot is a
    // missing row. Without a login an album page has its related videos only and an artist
    // page nothing.
    [[nodiscard]] ContentModuleSlots albumModuleSlots(ContentItem album);
    [[nodiscard]] QCoro::Task<QList<ContentModule>> albumModules(ContentItem album) override;
    [[nodiscard]] QCoro::Task<> watchAlbumModules(
        ContentItem album, ContentModulesListener listener) override;
    [[nodiscard]] ContentModuleSlots artistModuleSlots(ContentItem artist);
    [[nodiscard]] QCoro::Task<QList<ContentModule>> artistModules(ContentItem artist) override;
    [[nodiscard]] QCoro::Task<> watchArtistModules(
        ContentItem artist, ContentModulesListener listener) override;
    // New tracks, albums, playlists and videos of a genre ("genres/<path>"); needs the login.
    [[nodiscard]] QCoro::Task<QList<ContentModule>> genreModules(QString genrePath);
    [[nodiscard]] std::optional<ContentItem> relatedAlbum(const ContentItem &track) const override;
    [[nodiscard]] std::optional<ContentItem> relatedArtist(const ContentItem &track) const override;
    // Tidal's picture of the artist, else the item's own; needs the login.
    [[nodiscard]] QCoro::Task<std::optional<QString>> artistImage(ContentItem artist) override;
    // A cover reference as a 640 × 640 picture address; an address stays as it is.
    [[nodiscard]] static std::optional<QString> tidalCoverUrl(const Json &value);

    // Now-playing panels: empty without a login and on any failure.
    struct CreditLine
    {
        QStringList names;
        QString role;
        friend bool operator==(const CreditLine &, const CreditLine &) = default;
    };
    [[nodiscard]] QCoro::Task<QList<CreditLine>> playingRelatedTrackCredits(QString trackId);
    // The review as Tidal sends it, trimmed.
    [[nodiscard]] QCoro::Task<std::optional<QString>> playingRelatedAlbumReview(QString albumId);
    [[nodiscard]] QCoro::Task<QList<ContentItem>> playingRelatedArtistAlbums(QString artistId);
    [[nodiscard]] QCoro::Task<QList<ContentItem>> playingRelatedArtistTopTracks(QString artistId);

    // The maker's cloud rows under a tab (the home tab only): the member's on-playlist row,
    // rows about recently played artists and tracks, then the closing rows. Never fails.
    [[nodiscard]] QCoro::Task<QList<ContentModule>> orviaFeedSections(TidalFeedKind kind);
    [[nodiscard]] QCoro::Task<QList<ContentModule>> recentOrviaSections();
    [[nodiscard]] QCoro::Task<QList<ContentItem>> recentByMonth(QString month) override;
    [[nodiscard]] static bool isDeletableRecentPath(const QString &path);
    [[nodiscard]] QCoro::Task<bool> deleteRecent(ContentViewAll link, QStringList ids) override;
    [[nodiscard]] QCoro::Task<bool> deleteAllRecent(ContentViewAll link) override;

private:
    struct Gathered
    {
        QList<Json> records;
        bool videos = false;
    };

    [[nodiscard]] QCoro::Task<> playImpl(
        ContentItem item, QueuePlayMode mode, PlayProgress progress, bool shuffle);
    [[nodiscard]] QCoro::Task<std::optional<Gathered>> gather(
        ContentItem item, TidalUser user, PlayProgress progress);
    [[nodiscard]] QCoro::Task<QList<Json>> playlistRecords(
        ContentItem item, TidalUser user, PlayProgress progress);
    [[nodiscard]] QCoro::Task<QList<Json>> allArtistTopTracks(
        QString artistId, TidalUser user, PlayProgress progress);
    [[nodiscard]] QCoro::Task<std::optional<Json>> hydratedDeviceTrack(
        ContentItem item, TidalUser user);
    [[nodiscard]] QCoro::Task<std::optional<Json>> fetchVideoTrack(
        ContentItem item, TidalUser user);
    [[nodiscard]] QCoro::Task<std::optional<Json>> recordFor(
        ContentItem item, TidalUser user, bool video);
    [[nodiscard]] QCoro::Task<QList<Json>> deviceTracksForPlay(
        QList<ContentItem> items, bool video);
    [[nodiscard]] QCoro::Task<> queueItems(
        QList<ContentItem> items, int playType, std::optional<ContentItem> playlist);
    [[nodiscard]] QCoro::Task<> sendQueue(QString base, int playType,
        std::optional<ContentItem> playlist, QList<Json> records, bool video, bool shuffle);
    [[nodiscard]] QString controlBaseOrFail() const;

    [[nodiscard]] QCoro::Task<ContentPage> nativePlaylistPage(QString id, QString collection,
        QString orderDirection, TidalUser user, int limit, int offset);
    [[nodiscard]] QCoro::Task<ContentPage> feedExternalTrack(ContentItem item);
    [[nodiscard]] std::optional<QString> playlistItemsOrderDirection(const ContentItem &item) const;

    [[nodiscard]] QCoro::Task<std::optional<ContentItem>> sharePlaylist(
        QString uuid, TidalUser user);
    [[nodiscard]] QCoro::Task<Json> hydratePlaylistCoverArt(Json entity, TidalUser user);
    [[nodiscard]] QCoro::Task<std::optional<QString>> connectShareLink(
        ContentItem item, QString param);

    [[nodiscard]] TidalMyCollectionFilter collectionFilter(TidalMyCollectionSortSlot slot) const;
    [[nodiscard]] QCoro::Task<QList<ContentModule>> homeFeedModules(TidalUser user);
    [[nodiscard]] QCoro::Task<QList<ContentModule>> classicFeedModules();
    [[nodiscard]] QCoro::Task<QList<ContentModule>> exploreModules(TidalUser user);
    [[nodiscard]] QCoro::Task<QList<ContentModule>> videoModules(TidalUser user);
    [[nodiscard]] QCoro::Task<QList<ContentModule>> hiresModules(TidalUser user);
    [[nodiscard]] QCoro::Task<QList<ContentModule>> myModules(TidalUser user, bool allowEmpty);
    [[nodiscard]] QCoro::Task<std::optional<ContentModule>> visualAlbumSection(TidalUser user);
    [[nodiscard]] QCoro::Task<std::optional<ContentModule>> categorySection(
        TidalUser user, QString titleKey, QString path);
    [[nodiscard]] QCoro::Task<QList<ContentModule>> homeSecondPage(
        TidalUser user, QString cursor, QString userId);

    [[nodiscard]] QCoro::Task<ContentPage> searchPlaylistsPaged(
        QString query, TidalUser user, int offset);
    struct PlaylistSearchPage
    {
        QList<ContentItem> items;
        std::optional<QString> next;
    };
    [[nodiscard]] QCoro::Task<PlaylistSearchPage> searchPlaylistsV2(
        QString query, TidalUser user, std::optional<QString> next);
    [[nodiscard]] QCoro::Task<PlaylistSearchPage> playlistSearchStep(
        QString query, TidalUser user, std::optional<QString> next);

    [[nodiscard]] ContentModuleSlot artistAlbumsSlot(TidalUser user, QString artistId,
        QString titleKey, int limit, QString filter, QString path);
    [[nodiscard]] ContentModuleSlot artistListSlot(QCoro::Task<QList<Json>> request,
        QString titleKey, QString kind, ContentViewAll viewAll, std::optional<int> trackLimit,
        std::optional<ContentModuleLayout> layout);
    [[nodiscard]] ContentModuleSlot albumReviewSlot(TidalUser user, QString albumId);
    [[nodiscard]] ContentModuleSlot albumCreditsSlot(TidalUser user, QString albumId);
    [[nodiscard]] ContentModuleSlot relatedVideosSlot(QString query);
    [[nodiscard]] ContentModuleSlot artistAboutSlot(TidalUser user, QString artistId);

    [[nodiscard]] QCoro::Task<QList<ContentModule>> relationSections(TidalUser user);
    [[nodiscard]] QCoro::Task<QList<ContentModule>> relationArtistSections(TidalUser user);
    [[nodiscard]] QCoro::Task<QList<ContentModule>> relationTrackSections(TidalUser user);
    [[nodiscard]] QCoro::Task<std::optional<ContentModule>> relationArtistRow(
        TidalUser user, ContentItem artist);
    [[nodiscard]] QCoro::Task<std::optional<ContentModule>> relationTrackRow(
        TidalUser user, ContentItem track);

    Inputs m_in;
    // The next link of the playlist search, by (trimmed query, offset of the page it gives):
    // for the signed-in member only, and the newest MaxPlaylistCursors of them.
    static constexpr qsizetype MaxPlaylistCursors = 256;
    BoundedCache<std::pair<QString, int>, std::optional<QString>> m_playlistCursors{
        MaxPlaylistCursors};
    std::unique_ptr<OrviaLinkedSections> m_orvia;
    std::unique_ptr<OrviaClassicSections> m_classicSections;
    Lifetime m_lifetime;
};

} // namespace orvia
