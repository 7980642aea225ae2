#pragma once

#include "sources/apple_music/apple_music_source_context.h"
#include "sources/content_repository.h"
#include "sources/playing_related_reads.h"

#include <QHash>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace orvia {

// Apple Music as a content source: the object behind every Apple Music list, detail page and
// play request. It reaches the login only through the hooks the root hands it (the session
// side's operations) and reads the current streamer and user on every call.
//
// Playing hands the streamer Apple Music's own song records at "apple_music_set_queue", after
// the streamer's login was read back (the check before play): library songs go under their
// catalogue id, music videos are left out. Play operations fail with
// AppError("no_connected_device") without a streamer, "apple_music_login_required" and
// "apple_music_storefront_missing" when neither the app nor the streamer has a usable login,
// and "no_playable_tracks" when nothing playable was gathered; Apple Music's failures reach the
// caller. Whole albums and playlists are collected 100 a page, at most 100 pages.
//
// Track lists answer page by page: the first page of a list asks Apple Music, later pages
// follow the "next" links it answered, kept per list and page start, so that two screens on
// one list (or the same page asked twice) get the right page. Service failures give an empty
// page and a warning; only a missing login fails.
//
// The object and everything handed to it must outlive its calls (the root keeps them).
class AppleMusicSource final : public ContentRepository,
                               public ItemsQueueable,
                               public ProgressPlayable,
                               public RecentDeletable,
                               public PagedViewAll,
                               public ClassicEntities,
                               public ServiceFeedTabs<AppleMusicFeedKind>,
                               public CloudFeedRows<AppleMusicFeedKind>,
                               public GenreChartTracks,
                               public MemberCollectionRows
{
public:
    // The session side's operations, the services, the section services and the feed's
    // single-track entries (see AppleMusicSourceInputs): without the section services the
    // classical tab is empty and no "orvia|" path is answered; without the maker's video
    // search and share links an album has no video row and items no share link.
    using Hooks = AppleMusicSourceHooks;
    using Services = AppleMusicSourceServices;
    using FeedTracks = AppleMusicFeedTracks;
    using SectionServices = AppleMusicSectionServices;
    using Inputs = AppleMusicSourceInputs;
    using PagerResult = AppleMusicPagerResult;
    using TracksPage = AppleMusicTracksPage;

    static constexpr int CollectPage = AppleMusicLimits::CollectPage;
    static constexpr int CollectMaxPages = AppleMusicLimits::CollectMaxPages;
    static constexpr int DetailPage = AppleMusicLimits::DetailPage;
    static constexpr int TrackImageSize = AppleMusicLimits::TrackImageSize;
    static constexpr int ArtistSongsLimit = AppleMusicLimits::ArtistSongsLimit;

    explicit AppleMusicSource(Inputs inputs);
    ~AppleMusicSource() override;
    AppleMusicSource(const AppleMusicSource &) = delete;
    AppleMusicSource &operator=(const AppleMusicSource &) = delete;

    // "apple_music".
    [[nodiscard]] QString providerId() const override;

    // The feed. home: the personal recommendations (5xx answers tried up to three times, 400
    // and then 800 ms apart); explore: genres and charts; my: the library rows, recently added
    // first; classics: the maker's classical catalogue. Home, explore and my fail with
    // AppError("apple_music_login_required") when signed out; other failures give an empty tab
    // (each library row on its own in the my tab).
    [[nodiscard]] QCoro::Task<QList<ContentModule>> feed(AppleMusicFeedKind kind) override;
    // The my tab without recently added.
    [[nodiscard]] QCoro::Task<QList<ContentModule>> myCollectionModules() override;
    [[nodiscard]] QCoro::Task<QList<ContentItem>> classicEntity(QString path) override;
    // The display name the recommendations name the member by; "" when none.
    [[nodiscard]] QCoro::Task<QString> fetchUserName();
    // The playlists of catalogue ids, asked 25 a request; a failed request leaves its
    // playlists out. Needs the login.
    [[nodiscard]] QCoro::Task<QList<ContentItem>> chartPlaylistsByIds(QStringList ids);

    // The maker's cloud rows and the classical catalogue as Apple Music shows them, each made
    // on first use and kept; none without the section services.
    [[nodiscard]] OrviaLinkedSections *orviaSections();
    [[nodiscard]] OrviaClassicSections *classicSections();

    // The login. `requireUser` throws AppError("apple_music_login_required") without a user
    // token. `devToken`: the session side's, else the cached one, else one fetched from the
    // maker's cloud for this call only ("" when none). `authContext`: none without a developer
    // token or a storefront (one missing locally is asked of Apple Music for this call only).
    [[nodiscard]] AppleMusicUser requireUser() const;
    [[nodiscard]] QCoro::Task<QString> devToken();
    [[nodiscard]] QCoro::Task<std::optional<AppleMusicAuthContext>> authContext();

    // Playing.
    [[nodiscard]] QCoro::Task<> play(
        ContentItem item, QueuePlayMode mode, bool shuffle = false) override;
    [[nodiscard]] QCoro::Task<> playWithProgress(
        ContentItem item, QueuePlayMode mode, PlayProgress progress, bool shuffle = false) override;
    // Always play type 15; an empty list does nothing. A missing login does not stop it.
    [[nodiscard]] QCoro::Task<> playAll(QList<ContentItem> items, bool shuffle,
        std::optional<ContentItem> playlist = std::nullopt) override;
    // A start outside the list does nothing.
    [[nodiscard]] QCoro::Task<> playFrom(QList<ContentItem> items, int start, QueueFromMode mode,
        std::optional<ContentItem> playlist) override;
    [[nodiscard]] QCoro::Task<> enqueueItems(
        QList<ContentItem> items, QueuePlayMode mode, std::optional<ContentItem> playlist) override;

    // The records the streamer's queue takes for `items`, the unplayable ones left out.
    [[nodiscard]] static QList<Json> deviceTracksFromSongItems(const QList<ContentItem> &items);

    // Track lists. Default limit 100.
    [[nodiscard]] QCoro::Task<ContentPage> detailItemsPage(
        ContentItem item, std::optional<int> limit = std::nullopt, int offset = 0) override;
    // The album with its tracks and artists; the item itself when it cannot be improved.
    [[nodiscard]] QCoro::Task<ContentItem> albumDetail(ContentItem item) override;
    // The tracks of a tracks answer (flat, or one container resource with its tracks), its
    // next link and its total.
    [[nodiscard]] static TracksPage parseTracksPage(const Json &answer);

    // The numeric catalogue id of a library artist (its own record, its catalogue relation,
    // the library artist with its catalogue, its albums' catalogue artists, an exact-name
    // search, in this order); "" when none is found. Never throws.
    [[nodiscard]] QCoro::Task<QString> resolveLibraryArtistCatalogId(
        ContentItem item, AppleMusicAuthContext auth);

    // One page of an artist's view and whether more follow.
    // The pagers gather `limit` items from `offset` on in batches (100 a request for views, 10
    // for curators, 25 for recently added); the first page of a view starts with the detail
    // request that embeds it and, when that holds enough, sends nothing more.
    [[nodiscard]] QCoro::Task<PagerResult> artistViewPagePaged(AppleMusicAuthContext auth,
        QString artistId, QString view, int limit, int offset, PlayProgress progress = {});
    // `type` "albums" or "playlists".
    [[nodiscard]] QCoro::Task<PagerResult> catalogViewPagePaged(
        AppleMusicAuthContext auth, QString type, QString id, QString view, int limit, int offset);
    [[nodiscard]] QCoro::Task<PagerResult> curatorPlaylistsPagePaged(
        AppleMusicAuthContext auth, QString curatorId, int limit, int offset);
    [[nodiscard]] QCoro::Task<PagerResult> libraryRecentlyAddedPagePaged(
        AppleMusicAuthContext auth, int limit, int offset);

    // View-all lists: one page of the list a section's link names, and the running total (the
    // list's length, or one above the items so far while the service announces more; none for
    // a link this source does not know). The library, chart, curator, artist, album and
    // playlist lists need the login (AppError("apple_music_login_required")); request failures
    // reach the caller.
    [[nodiscard]] QCoro::Task<ContentPage> viewAllPage(
        ContentViewAll link, int limit, int offset) override;
    [[nodiscard]] QCoro::Task<QList<ContentItem>> viewAll(
        ContentViewAll link, std::optional<int> limit = std::nullopt, int offset = 0) override;

    // Detail sections. The album's: the artist's full albums, the releases it also appears on,
    // related videos and the editorial notes, in that order, told to `listener` as they
    // arrive. The artist's: its catalogue views (the library albums for a library artist whose
    // catalogue has nothing). The playlist's: its featured artists and its description.
    // Signed out they fail with AppError("apple_music_login_required"); request failures give
    // fewer sections and a warning.
    [[nodiscard]] QCoro::Task<> watchAlbumModules(
        ContentItem album, ContentModulesListener listener) override;
    [[nodiscard]] QCoro::Task<QList<ContentModule>> albumModules(ContentItem album) override;
    [[nodiscard]] QCoro::Task<QList<ContentModule>> artistModules(ContentItem artist) override;
    [[nodiscard]] QCoro::Task<QList<ContentModule>> playlistModules(ContentItem playlist) override;
    // The first artist an item's record relates to.
    [[nodiscard]] std::optional<ContentItem> relatedArtist(const ContentItem &item) const override;

    // Searches. They read the stored login directly and never fail: no login, token or
    // storefront, or any failure, gives an empty answer (no total for `search`). `search`
    // gathers its page 25 a request.
    [[nodiscard]] QCoro::Task<ContentPage> search(QString query, ContentItemKind kind,
        std::optional<int> limit = std::nullopt, int offset = 0) override;
    // Albums for `query` whose titles hold `title` (any case); the storefront "kr" without a
    // stored one.
    [[nodiscard]] QCoro::Task<QList<ContentItem>> searchAlbumsByTitle(QString query, QString title);
    // The distinct albums holding a song of `isrc`, in the order of the songs.
    [[nodiscard]] QCoro::Task<QList<ContentItem>> albumsByIsrc(QString isrc);
    // Up to 10 chart songs of the catalogue genre matching the first name. Needs the login.
    [[nodiscard]] QCoro::Task<QList<ContentItem>> relatedGenreTracks(
        QStringList genreNames) override;
    [[nodiscard]] static QList<ContentItem> filterByTitle(
        QList<ContentItem> items, const QString &title);

    // Item actions. A favourite adds the item's catalogue counterpart to the member's library;
    // removing one is not something Apple Music offers, so it fails with
    // AppError("apple_music_unfavorite_unsupported") and sends nothing.
    [[nodiscard]] bool favoriteSupportedFor(const ContentItem &item) const override;
    [[nodiscard]] QCoro::Task<> setFavorite(ContentItem item, bool favorite) override;
    // A new library playlist with `tracks` added 100 a request, in order; its id. Fails with
    // "apple_music_login_required" without a context and "CREATE_APPLE_MUSIC_PLAYLIST_FAILED"
    // when the answer names no id; request failures reach the caller.
    [[nodiscard]] QCoro::Task<QString> createLibraryPlaylist(
        QString name, QString description, QList<ContentItem> tracks);
    [[nodiscard]] QCoro::Task<std::optional<ContentItem>> shareItem(
        ContentItemKind kind, QString id);
    [[nodiscard]] QCoro::Task<std::optional<QString>> shareLink(ContentItem item) override;
    [[nodiscard]] QCoro::Task<std::optional<QString>> artistImage(ContentItem artist) override;
    // Catalogue artist id -> name, asked 25 ids a request.
    [[nodiscard]] QCoro::Task<QHash<QString, QString>> artistNamesByIds(QStringList ids);

    // The maker's cloud rows of the home tab: the cloud playlists with Apple Music tracks, a
    // row of albums for each of the last three artists played, a row of chart albums in the
    // genre of each of the last three albums played, then the recent rows and the listening
    // history. Other tabs and a signed-out member have none. Never fails: a failure only
    // leaves its rows out.
    [[nodiscard]] QCoro::Task<QList<ContentModule>> orviaSections(AppleMusicFeedKind kind) override;
    // The recent rows and the history row alone.
    [[nodiscard]] QCoro::Task<QList<ContentModule>> recentOrviaSections() override;
    [[nodiscard]] static bool isDeletableRecentPath(const QString &path);
    [[nodiscard]] QCoro::Task<bool> deleteRecent(ContentViewAll viewAll, QStringList ids) override;
    [[nodiscard]] QCoro::Task<bool> deleteAllRecent(ContentViewAll viewAll) override;
    [[nodiscard]] QCoro::Task<QList<ContentItem>> recentByMonth(QString month) override;

    static constexpr int SearchBatch = AppleMusicLimits::SearchBatch;
    static constexpr int PlaylistTrackChunk = AppleMusicLimits::PlaylistTrackChunk;
    static constexpr int ArtistIdsChunk = AppleMusicLimits::ArtistIdsChunk;

private:
    // The parts, split by request kind, over the context they share.
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};

} // namespace orvia
