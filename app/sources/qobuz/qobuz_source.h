#pragma once

#include "sources/content_repository.h"
#include "sources/playing_related_reads.h"
#include "sources/qobuz/qobuz_playing_related.h"
#include "sources/qobuz/qobuz_search.h"
#include "sources/qobuz/qobuz_source_context.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <string_view>

namespace orvia {

// Qobuz as a content source: the object behind every Qobuz list, detail page and play request.
// It reads the current streamer and the current Qobuz user on every call and keeps neither.
//
// The streamer plays Qobuz with its own Qobuz login: playing hands it Qobuz's own track records
// at "qobuz_set_queue", cleaned of what it has no use for and carrying the image the app showed
// (qobuz_device_tracks), after the streamer's Qobuz login was read back (the session check,
// which never fails). Play operations fail with AppError("no_connected_device") without a
// streamer, "qobuz_login_required" without a Qobuz login where Qobuz must be asked, and
// "no_playable_tracks" when play or playAll gathered nothing the streamer can play; playFrom and
// enqueueItems then send nothing instead. Qobuz's and the streamer's failures reach the caller.
//
// Playlists come in three forms: Qobuz's own (the catalogue's or the member's), playlists the
// maker's cloud keeps whose tracks are Qobuz tracks, and personalised ones ("weekly"). Their
// track pages fall back from the cloud to Qobuz, and over the ids a playlist may be known by.
//
// The work is done by small parts, one per kind of request (play, detail lists, view-all,
// related sections, search, feed, cloud rows, item actions, sharing), which share one
// QobuzSourceContext; this object forwards to them.
//
// The object and everything handed to it must outlive its calls (the root keeps them).
class QobuzSource final : public ContentRepository,
                          public ItemsQueueable,
                          public ProgressPlayable,
                          public RecentDeletable,
                          public PagedViewAll,
                          public ClassicEntities,
                          public FilteredViewAll,
                          public GenreFilteredFeed<QobuzFeedKind>,
                          public CloudFeedRows<QobuzFeedKind>,
                          public QobuzNowPlayingReads,
                          public MemberCollectionRows
{
public:
    using Inputs = QobuzSourceInputs;
    using DeviceGetter = Inputs::DeviceGetter;
    using SessionCheck = Inputs::SessionCheck;
    using UserGetter = Inputs::UserGetter;
    using TokenGetter = Inputs::TokenGetter;
    using GenreIdsGetter = Inputs::GenreIdsGetter;
    using Services = QobuzSourceServices;
    using CloudPlaylists = QobuzCloudPlaylists;
    using SectionServices = QobuzSectionServices;

    static constexpr int AlbumPlayLimit = QobuzSourceContext::AlbumPlayLimit;
    static constexpr int PlaylistPlayPage = QobuzSourceContext::PlaylistPlayPage;
    static constexpr int DetailPage = QobuzSourceContext::DetailPage;
    static constexpr int CloudAlbumPage = QobuzSourceContext::CloudAlbumPage;

    explicit QobuzSource(Inputs inputs);
    ~QobuzSource() override;
    QobuzSource(const QobuzSource &) = delete;
    QobuzSource &operator=(const QobuzSource &) = delete;

    // "qobuz".
    [[nodiscard]] QString providerId() const override;

    // The stored user with a token; AppError("qobuz_login_required") without one.
    [[nodiscard]] QobuzUser requireUser() const;

    // Playing. Album, playlist, artist and track items are gathered from Qobuz (an album in
    // one request of AlbumPlayLimit tracks, a playlist in pages of PlaylistPlayPage with
    // progress after each); items of the video service play through it without a Qobuz login.
    [[nodiscard]] QCoro::Task<> play(
        ContentItem item, QueuePlayMode mode, bool shuffle = false) override;
    [[nodiscard]] QCoro::Task<> playWithProgress(
        ContentItem item, QueuePlayMode mode, PlayProgress progress, bool shuffle = false) override;
    // The tracks of the list, play type 15; an empty list returns at once.
    [[nodiscard]] QCoro::Task<> playAll(QList<ContentItem> items, bool shuffle,
        std::optional<ContentItem> playlist = std::nullopt) override;
    // A start outside the list does nothing.
    [[nodiscard]] QCoro::Task<> playFrom(QList<ContentItem> items, int start, QueueFromMode mode,
        std::optional<ContentItem> playlist) override;
    [[nodiscard]] QCoro::Task<> enqueueItems(
        QList<ContentItem> items, QueuePlayMode mode, std::optional<ContentItem> playlist) override;

    // Playlist track pages.
    // One page of any Qobuz playlist (Qobuz's, the cloud's, personalised), the total when
    // known. Never fails: what fails is passed over to the next source, else an empty page.
    [[nodiscard]] QCoro::Task<ContentPage> qobuzOrviaHomePlaylistTracksPage(
        ContentItem playlist, int limit, int offset, QString token);
    // One page of Qobuz's own playlist `playlistId`. Qobuz's failures propagate.
    [[nodiscard]] QCoro::Task<ContentPage> playlistTracksPage(
        int limit, int offset, QString playlistId, QString token);

    // View-all lists. A path is one of (with the view type its section gives it):
    //   "qobuztag/<slug>"                          featured playlists of a tag
    //   "qobuzlabel/<label id>"                    a label's albums
    //   "qobuzreleases|<artist id>|<release type>" ["|release_date|asc" or "|…|desc"]
    //   "qobuzappears|<artist id>"                 tracks the artist appears on, newest first
    //   "qobuztoptracks|<artist id>"               the artist's top tracks
    //   "qobuzsimilar|<artist id>"                 similar artists
    //   "qobuzmy|<list path>|<type>|<collection key>|<kind>"   the member's lists; the list
    //       path is "favorite/getUserFavorites", "purchase/getUserPurchases" or
    //       "playlist/getUserPlaylists" (the member's own playlists, marked "_qobuzMyPlaylist")
    //   "qobuzfeatured/<type>/<featured type>[/<genre ids or ->]"
    // and the cloud's own "orvia|…" rows. Never fails for a Qobuz path: an unknown or malformed
    // path, a missing login and any failure give an empty page without total.
    [[nodiscard]] QCoro::Task<ContentPage> viewAllPage(
        ContentViewAll link, int limit, int offset) override;
    // The items of viewAllPage; default limit 50.
    [[nodiscard]] QCoro::Task<QList<ContentItem>> viewAll(
        ContentViewAll link, std::optional<int> limit = std::nullopt, int offset = 0) override;

    // Detail pages. Need the login ("qobuz_login_required") except where noted.
    // One page of a detail list, default limit DetailPage. An album, an artist and a radio
    // have one page only; a cloud feed post's tracks need no Qobuz login.
    [[nodiscard]] QCoro::Task<ContentPage> detailItemsPage(
        ContentItem item, std::optional<int> limit = std::nullopt, int offset = 0) override;
    // The whole list: an album's tracks (one request of AlbumPlayLimit), a playlist's, an
    // artist's albums, a radio's tracks. Qobuz's failures propagate.
    [[nodiscard]] QCoro::Task<QList<ContentItem>> detailItems(ContentItem item);
    // The album completed with Qobuz's record (over every id it may be known by), a playlist
    // with Qobuz's; the item itself when nothing better is found. Never fails.
    [[nodiscard]] QCoro::Task<ContentItem> albumDetail(ContentItem item) override;
    // Qobuz's record of the track, for its credits. Failures propagate.
    [[nodiscard]] QCoro::Task<Json> trackDetails(ContentItem item);

    // The radio of a track, an album or an artist. Failures propagate.
    [[nodiscard]] QCoro::Task<QList<ContentItem>> trackRadio(ContentItem item);
    [[nodiscard]] QCoro::Task<QList<ContentItem>> albumRadio(ContentItem item);
    [[nodiscard]] QCoro::Task<QList<ContentItem>> artistRadio(ContentItem item);

    // Related sections. Need the login ("qobuz_login_required"); a section whose request fails
    // is left out. The watch forms tell `listener` the sections finished so far, in page
    // order, each time one finishes.
    [[nodiscard]] QCoro::Task<> watchAlbumModules(
        ContentItem album, ContentModulesListener listener) override;
    [[nodiscard]] QCoro::Task<QList<ContentModule>> albumModules(ContentItem album) override;
    [[nodiscard]] QCoro::Task<> watchArtistModules(
        ContentItem artist, ContentModulesListener listener) override;
    [[nodiscard]] QCoro::Task<QList<ContentModule>> artistModules(ContentItem artist) override;
    // Similar playlists and the about text; none for personalised and cloud-kept playlists.
    [[nodiscard]] QCoro::Task<QList<ContentModule>> playlistModules(ContentItem playlist) override;
    // Up to 20 videos for the query; none for a blank query or on failure.
    [[nodiscard]] QCoro::Task<QList<ContentItem>> ziruzIruzSearch(QString query) override;

    // Search. None fails: without a login, and on any failure, the empty result.
    // One page of one kind (track, album, artist, playlist; any other kind: the empty page
    // without a request); default limit 20.
    [[nodiscard]] QCoro::Task<ContentPage> search(QString query, ContentItemKind kind,
        std::optional<int> limit = std::nullopt, int offset = 0) override;
    using SearchPreview = QobuzSearchPreview;
    // The first `limit` results of the four kinds in one request, and Qobuz's top result.
    [[nodiscard]] QCoro::Task<SearchPreview> searchPreview(QString query, int limit);
    // The filters Qobuz offers for `zone`, labelled in `languageCode`, by their order.
    [[nodiscard]] QCoro::Task<QList<QobuzSearchFilterOption>> fetchSearchFilters(
        QString languageCode, QString zone);
    // The label of a filter's "info" map in the language (its first key that contains the
    // code, any case), else in "en-US", else in its first language.
    [[nodiscard]] static QString qobuzFilterLabel(const Json &info, const QString &languageCode);

    // Related content.
    // The performer (else artist) of a track, as an artist item.
    [[nodiscard]] std::optional<ContentItem> relatedArtist(const ContentItem &track) const override;
    // The album of a track, from its "album" map or its "album_id" and "album_title".
    [[nodiscard]] std::optional<ContentItem> relatedAlbum(const ContentItem &track) const override;
    // Qobuz's picture of the artist; the item's own on any failure, also without a login.
    [[nodiscard]] QCoro::Task<std::optional<QString>> artistImage(ContentItem artist) override;

    // The now-playing panel. None fails: without a login, for an empty id and on any failure
    // each gives its empty result.
    // The artist's first 20 albums, newest first.
    [[nodiscard]] QCoro::Task<QList<ContentItem>> playingRelatedArtistAlbums(
        QString artistId) override;
    // The artist's biography as about text.
    [[nodiscard]] QCoro::Task<std::optional<QString>> playingRelatedArtistBio(
        QString artistId) override;
    using AlbumMeta = QobuzAlbumMeta;
    // The album's description as about text, and its label.
    [[nodiscard]] QCoro::Task<AlbumMeta> playingRelatedAlbumMeta(QString albumId) override;
    // The label's first 20 albums but `albumId`.
    [[nodiscard]] QCoro::Task<QList<ContentItem>> playingRelatedLabelAlbums(
        QString labelId, QString albumId) override;

    // The cross-service album finder. Never fail: no items without a login or on failure.
    // Albums found for `query` whose title contains `title` (any case; a blank title keeps all).
    [[nodiscard]] QCoro::Task<QList<ContentItem>> searchAlbumsByTitle(QString query, QString title);
    // The albums of the tracks found for the ISRC, each once, in order, with the hi-res flags of
    // the first track found on each.
    [[nodiscard]] QCoro::Task<QList<ContentItem>> albumsByIsrc(QString isrc);

    // Item actions.
    // Albums, playlists (not personalised ones), artists and tracks.
    [[nodiscard]] static bool favoriteSupported(const ContentItem &item);
    [[nodiscard]] bool favoriteSupportedFor(const ContentItem &item) const override;
    // Marks or unmarks an album, artist or track as a favourite, follows or unfollows a
    // playlist; nothing for other kinds and for an item without id. Fails with
    // "qobuz_login_required" without a login; Qobuz's failures propagate.
    [[nodiscard]] QCoro::Task<> setFavorite(ContentItem item, bool favorite) override;
    // Whether the signed-in user owns the playlist (never a personalised one, nor one of the
    // account "qobuz").
    [[nodiscard]] bool isOwnedPlaylist(const ContentItem &item) const;
    // "qobuz_playlist_id_missing" without an id, then "qobuz_login_required" without a login.
    [[nodiscard]] QCoro::Task<> deletePlaylist(ContentItem item);
    // Queues the purchased `tracks` of `album` (the track itself when it has no album) for
    // download on the streamer. "no_connected_device", "no_playable_tracks" without tracks.
    [[nodiscard]] QCoro::Task<> downloadPurchased(ContentItem album, QList<ContentItem> tracks);
    // The streamer's Qobuz streaming quality, 0 (hi-res up to 192 kHz) to 3 (MP3).
    // "no_connected_device" without a streamer.
    [[nodiscard]] QCoro::Task<int> soundQuality();
    [[nodiscard]] QCoro::Task<> setSoundQuality(int quality);
    // The item of a shared Qobuz link of `kind` (album, artist, track, playlist); a playlist
    // Qobuz does not know is looked up in the maker's cloud. None for other kinds, without a
    // login and on any failure.
    [[nodiscard]] QCoro::Task<std::optional<ContentItem>> shareItem(
        ContentItemKind kind, QString id);
    // A share link for the item: "QOBUZ/<KIND>/<Qobuz id>", a playlist first completed from
    // Qobuz; a member's cloud playlist by its cloud id. None for an item without id and when the
    // cloud gives no link; the cloud's request failures reach the caller.
    [[nodiscard]] QCoro::Task<std::optional<QString>> shareLink(ContentItem item) override;

    // The feed tabs. Every tab but classics needs the login ("qobuz_login_required" before
    // any request); its sections are asked together and keep their order, a section that
    // fails or has no items being left out. `genreIds` (comma separated, may be empty) filters
    // the featured lists of the home and explore tabs. Classics: the maker's classical
    // catalogue, whose failures reach the caller.
    [[nodiscard]] QCoro::Task<QList<ContentModule>> feed(
        QobuzFeedKind kind, QString genreIds = {}) override;
    // The my tab for the collection screen: no purchases, and the member's playlists and
    // favourites kept even when empty.
    [[nodiscard]] QCoro::Task<QList<ContentModule>> myCollectionModules() override;
    // The genre ids the user filters by; empty when none are chosen.
    [[nodiscard]] QString qobuzGenreFilterIds() const;
    [[nodiscard]] QString genreFilterIds() const override { return qobuzGenreFilterIds(); }
    // qobuzGenreFilterIds(), for the view-all cache.
    [[nodiscard]] QString viewAllFilterKey() const override { return qobuzGenreFilterIds(); }
    // Qobuz's genres for the filter picker. Needs the login; failures reach the caller.
    [[nodiscard]] QCoro::Task<QList<Json>> genreList();
    // The items of a classical catalogue entity page; empty without the section services.
    [[nodiscard]] QCoro::Task<QList<ContentItem>> classicEntity(QString path) override;

    // The maker's cloud rows of a feed tab (the home tab only; every other tab has none): the
    // cloud playlists holding Qobuz content, the rows built on the artists and tracks the member
    // played lately from Qobuz (these alone need the Qobuz login), then the recent, history
    // and own-playlist rows. Never fails: what fails is left out.
    [[nodiscard]] QCoro::Task<QList<ContentModule>> orviaSections(QobuzFeedKind kind) override;
    // The recent-playback rows alone; empty on failure.
    [[nodiscard]] QCoro::Task<QList<ContentModule>> recentOrviaSections() override;
    [[nodiscard]] QCoro::Task<QList<ContentItem>> recentByMonth(QString month) override;
    [[nodiscard]] static bool isDeletableRecentPath(const QString &path);
    // True when the cloud accepted the deletion.
    [[nodiscard]] QCoro::Task<bool> deleteRecent(ContentViewAll link, QStringList ids) override;
    [[nodiscard]] QCoro::Task<bool> deleteAllRecent(ContentViewAll link) override;

    // The maker's cloud rows and the classical catalogue as Qobuz shows them, each made on
    // first use and kept; none without the section services.
    [[nodiscard]] OrviaLinkedSections *linkedSections();
    [[nodiscard]] OrviaClassicSections *classicSections();

    // The album id of a track: of the "album" map of its record (its "data" map first), the
    // "id", else "album_id"; empty without one.
    [[nodiscard]] static QString albumIdOf(const ContentItem &track);

    // The ids Qobuz may know an album by, most likely first, each once: never "0", "null",
    // the item's Apple Music id, nor the cloud's own record id.
    [[nodiscard]] static QStringList qobuzAlbumLookupIds(const ContentItem &item);
    // The album's id on the maker's cloud when it has one distinct from its Qobuz id.
    [[nodiscard]] static std::optional<QString> distinctOrviaAlbumId(const ContentItem &item);
    // The map entries of response[key] (or response."data"[key]), or of its "items" list.
    [[nodiscard]] static QList<Json> coll(const Json &response, std::string_view key);

private:
    struct Parts;

    std::unique_ptr<Parts> m_parts;
};

} // namespace orvia
