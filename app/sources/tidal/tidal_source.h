#pragma once

#include "models/content_module_slots.h"
#include "sources/content_repository.h"
#include "sources/playing_related_reads.h"
#include "sources/tidal/tidal_content_session.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>

namespace orvia {

class TidalContentCloudRows;
class TidalContentDetails;
class TidalContentFeeds;
class TidalContentModules;
class TidalContentPlay;
class TidalContentSearch;
class TidalContentShare;
class TidalContentViewAll;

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
class TidalSource final : public ContentRepository,
                          public ItemsQueueable,
                          public ProgressPlayable,
                          public RecentDeletable,
                          public PagedViewAll,
                          public ClassicEntities,
                          public ServiceFeedTabs<TidalFeedKind>,
                          public CloudFeedRows<TidalFeedKind>,
                          public TidalNowPlayingReads,
                          public MemberCollectionRows
{
public:
    using Inputs = TidalContentInputs;
    using DeviceGetter = Inputs::DeviceGetter;
    using TokenGetter = Inputs::TokenGetter;
    using Services = Inputs::Services;
    using SectionServices = Inputs::SectionServices;
    using CloudPlaylists = Inputs::CloudPlaylists;

    static constexpr int PlayBatch = TidalContentLimits::PlayBatch;
    static constexpr int PlaylistPlayPage = TidalContentLimits::PlaylistPlayPage;
    static constexpr int DetailPage = TidalContentLimits::DetailPage;
    static constexpr int DetailAllLimit = TidalContentLimits::DetailAllLimit;

    explicit TidalSource(Inputs inputs);
    ~TidalSource() override;
    TidalSource(const TidalSource &) = delete;
    TidalSource &operator=(const TidalSource &) = delete;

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
    [[nodiscard]] QCoro::Task<QList<ContentModule>> feed(TidalFeedKind kind) override;
    // The six rows of the user's collection, empty ones kept.
    [[nodiscard]] QCoro::Task<QList<ContentModule>> myCollectionModules() override;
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
    using AlbumsPath = TidalAlbumsPath;
    [[nodiscard]] static std::optional<AlbumsPath> albumsViewAllFilter(const QString &path);

    // Search. Never needs a login: without one every answer is empty, and so is every failure.
    // Playlists page through Tidal's second search by next links kept per (query, offset).
    [[nodiscard]] QCoro::Task<ContentPage> search(QString query, ContentItemKind kind,
        std::optional<int> limit = std::nullopt, int offset = 0) override;
    using SearchPreview = TidalSearchPreview;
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
    using CreditLine = TidalCreditLine;
    [[nodiscard]] QCoro::Task<QList<CreditLine>> playingRelatedTrackCredits(
        QString trackId) override;
    // The review as Tidal sends it, trimmed.
    [[nodiscard]] QCoro::Task<std::optional<QString>> playingRelatedAlbumReview(
        QString albumId) override;
    [[nodiscard]] QCoro::Task<QList<ContentItem>> playingRelatedArtistAlbums(
        QString artistId) override;
    [[nodiscard]] QCoro::Task<QList<ContentItem>> playingRelatedArtistTopTracks(
        QString artistId) override;

    // The maker's cloud rows under a tab (the home tab only): the member's on-playlist row,
    // rows about recently played artists and tracks, then the closing rows. Never fails.
    [[nodiscard]] QCoro::Task<QList<ContentModule>> orviaFeedSections(TidalFeedKind kind);
    // orviaFeedSections(), as the feed tabs ask for it.
    [[nodiscard]] QCoro::Task<QList<ContentModule>> orviaSections(TidalFeedKind kind) override
    {
        return orviaFeedSections(kind);
    }
    [[nodiscard]] QCoro::Task<QList<ContentModule>> recentOrviaSections() override;
    [[nodiscard]] QCoro::Task<QList<ContentItem>> recentByMonth(QString month) override;
    [[nodiscard]] static bool isDeletableRecentPath(const QString &path);
    [[nodiscard]] QCoro::Task<bool> deleteRecent(ContentViewAll link, QStringList ids) override;
    [[nodiscard]] QCoro::Task<bool> deleteAllRecent(ContentViewAll link) override;

private:
    // The parts, each told its requests by kind; they share the session and call each other
    // through references handed in here.
    std::unique_ptr<TidalContentSession> m_session;
    std::unique_ptr<TidalContentShare> m_share;
    std::unique_ptr<TidalContentDetails> m_details;
    std::unique_ptr<TidalContentPlay> m_play;
    std::unique_ptr<TidalContentFeeds> m_feeds;
    std::unique_ptr<TidalContentViewAll> m_viewAll;
    std::unique_ptr<TidalContentSearch> m_search;
    std::unique_ptr<TidalContentModules> m_modules;
    std::unique_ptr<TidalContentCloudRows> m_cloudRows;
};

} // namespace orvia
