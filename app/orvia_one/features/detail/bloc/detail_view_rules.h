#pragma once

#include "models/content_item.h"
#include "models/content_module.h"
#include "orvia_one/features/detail/bloc/detail_formatting.h"

#include <QList>
#include <QString>

#include <optional>

// What a detail page draws and where its taps lead, decided from its state and its provider:
// the body, the list window, the header's controls, the heart, the sticky bar, the loading
// overlay and the playlist-sync host. Pure and never failing. `providerId` is the provider's id
// as the interceptor gives it ("tidal", "MUSIC", "orvia_home" …); it is compared upper-cased
// unless a rule says "exactly".
namespace orvia {

// The rows the list window starts with and grows by.
inline constexpr int DetailWindowStep = 100;
// How close to the end of the scroll extent the window grows.
inline constexpr qreal DetailWindowGrowMargin = 600;
// The scroll offset from which the sticky bar shows, on a window wider than the width below.
inline constexpr qreal DetailStickyOffset = 280;
inline constexpr qreal DetailStickyMinWidth = 1200;

// An artist without a raw "_radio" value: an artist page (a radio page of an artist is a list).
[[nodiscard]] bool isDetailArtistPage(const ContentItem &header);

enum class DetailBody {
    Container,
    Artist,
    // The classic catalogue's artist page.
    ClassicArtist,
};
// `classicCatalogue`: the provider's interceptor is the video service's classic catalogue.
[[nodiscard]] DetailBody detailBodyFor(
    const ContentItem &header, const QString &providerId, bool classicCatalogue);
// Whether a route's provider key (route_builders::ProviderKey) names the classic catalogue:
// "ziruzIruzClassic", exactly.
[[nodiscard]] bool isClassicCatalogueKey(const QString &providerKey);

// "MUSIC", "TIDAL", "QOBUZ" and "APPLE_MUSIC" group an album's tracks by disc.
[[nodiscard]] bool supportsMultiAlbum(const QString &providerId);
// Whether the rows show track numbers: an album or a video on "VIDEO"; an album on "MUSIC",
// "TIDAL", "QOBUZ", "BUGS", "APPLE_MUSIC" and "KUGOU".
[[nodiscard]] bool albumTrackNumbers(const ContentItem &header, const QString &providerId);
[[nodiscard]] bool isVideoAlbumDetail(const ContentItem &header, const QString &providerId);
// Raw "type", upper-cased, is "YOUTUBE" or "ZIRUZIRUZ".
[[nodiscard]] bool isZiruzIruzPlaylist(const ContentItem &header);
// A playlist the cloud did not import from a service, on the streamer's library
// (`musicLibrary`: the provider's interceptor is the library's) or the provider "orvia_home"
// (exactly), else a member's own cloud playlist.
[[nodiscard]] bool showPlaylistSort(
    const ContentItem &header, const QString &providerId, bool musicLibrary);
// The album track order picker: the library's album with rows.
[[nodiscard]] bool showAlbumTrackSort(const ContentItem &header, bool musicLibrary, bool hasItems);
// Kugou's recommendation order: a Kugou playlist without raw "playlist_extra_id" or "fav_type"
// and whose raw "isOrvia" is not the boolean true.
[[nodiscard]] bool showKugouAlgorithmSort(const ContentItem &header, const QString &providerId);

// The source the page's sections and taps are told: the header's raw "source", else the
// provider id, upper-cased.
[[nodiscard]] QString detailPageSource(const ContentItem &header, const QString &providerId);

// How many leading rows the list shows: `visibleCount` of them, or all; all of a multi-disc
// album on a provider that groups discs, so the grouping sees the whole album.
[[nodiscard]] int detailWindowCount(const ContentItem &header, const QString &providerId,
    const QList<ContentItem> &items, int visibleCount);
// Whether a scroll to `position` (of `maxExtent`) grows the window by DetailWindowStep: not once
// the window holds every row, else within DetailWindowGrowMargin of the end.
[[nodiscard]] bool detailWindowShouldGrow(const ContentItem &header, const QString &providerId,
    const QList<ContentItem> &items, int visibleCount, qreal position, qreal maxExtent);

// The about sections (drawn under the header) and the related ones (under the rows), each in
// their order.
[[nodiscard]] QList<ContentModule> detailAboutModules(const QList<ContentModule> &modules);
[[nodiscard]] QList<ContentModule> detailRelatedModules(const QList<ContentModule> &modules);
// On "MUSIC" the artist's albums ("tidal_artist_albums") newest release first; any other
// module as it is.
[[nodiscard]] ContentModule releaseDescMusicArtistAlbums(
    const ContentModule &module, const QString &providerId);
// A view-all of the library's artist albums opens a list sorted as albums: "MUSIC" exactly.
[[nodiscard]] bool detailViewAllSortsAsAlbums(
    const ContentModule &module, const QString &providerId);
// The place of the first preview item with the tapped item's id; none when none matches.
[[nodiscard]] std::optional<int> detailSectionTapIndex(
    const QList<ContentItem> &previewItems, const ContentItem &tapped);

// The heart of the header and of the sticky bar is hidden for an artist page on "MUSIC", an
// album on "VIDEO", a category on "KUGOU", a tailored playlist (raw "tailored" true) and a
// weekly one (raw "type" "weekly").
[[nodiscard]] bool hideHeartFor(const ContentItem &header, const QString &providerId);

enum class DetailHeartKind {
    None,
    // The cloud playlist's like button.
    PlaylistLike,
    // The star heart of the page's state.
    Heart,
};
// `likeTarget`: another member's public cloud playlist or a user pick, which shows the like
// button even where the heart hides.
[[nodiscard]] DetailHeartKind detailHeaderHeart(bool hide, bool likeTarget, bool favoriteSupported);
// The toast after a heart tap that went through, by the level it went to.
[[nodiscard]] QString detailFavoriteToastKey(int nextStar);

// Where a tapped item leads.
struct DetailTapRoute
{
    enum class Action {
        // A category: its playlists on the provider's view-all route (`viewAll`, `title`).
        OpenCategory,
        // An album, playlist, mix or artist: `route` with `item` (its raw "source" filled in).
        OpenDetail,
        // Anything else is played.
        Play,
    };

    Action action = Action::Play;
    QString route = {};
    ContentItem item = {};
    ContentViewAll viewAll = {};
    QString title = {};

    friend bool operator==(const DetailTapRoute &, const DetailTapRoute &) = default;
};
[[nodiscard]] DetailTapRoute detailTapRoute(
    const ContentItem &item, const QString &providerId, const QString &providerDetailRoute);

// Whether the page follows the sign-in of `code` ("TIDAL", "QOBUZ", "BUGS", "APPLE_MUSIC"): its
// provider is that service, or its header's raw "source" is; false without a header.
[[nodiscard]] bool detailWatchesService(
    const QString &code, const QString &providerId, const ContentItem *header);
// One service's sign-in as the page compares it.
struct DetailSignIn
{
    bool signedIn = false;
    // Tidal's user country; empty elsewhere.
    QString countryCode = {};

    friend bool operator==(const DetailSignIn &, const DetailSignIn &) = default;
};
// A change the page restarts for: signed in or out; for Tidal also another country while
// signed in.
[[nodiscard]] bool detailSignInChanged(
    const QString &code, const DetailSignIn &before, const DetailSignIn &after);

// The sticky bar shows on a window wider than 1200 once the page scrolled 280 or more.
[[nodiscard]] bool detailStickyShouldShow(qreal offset, qreal width);
// A scroll from `last` to `offset` crosses 280 (the only scrolls that redraw the view).
[[nodiscard]] bool detailStickyOffsetCrossed(qreal last, qreal offset);
// Nothing for an artist; else the album artists' names joined with ", "; else the display
// header's subtitle, trimmed.
[[nodiscard]] QString detailStickySubtitle(const DetailPageView &page);
// An artist page: its artist picture when that is not empty, none when it is empty, the header
// picture when there is none; any other page the header picture.
[[nodiscard]] std::optional<QString> detailStickyImage(
    const DetailPageView &page, const std::optional<QString> &artistImageUrl);
// The sticky bar's play and shuffle buttons show with a track or with artist sections.
[[nodiscard]] bool detailStickyPlayButtons(const DetailPageView &page, bool hasArtistModules);

enum class DetailStickyPlayRoad {
    // The artist's source plays the artist item itself (no sign-in guard).
    PlayHeaderItem,
    // The header's play decision.
    HeaderPlay,
};
[[nodiscard]] DetailStickyPlayRoad detailStickyPlayRoad(
    const ContentItem &header, bool classicCatalogue);

// The page shows its loading overlay while it loads, or while it has no row and is not done.
[[nodiscard]] bool detailShowsLoadingOverlay(bool loading, const DetailPageView &page);
// A loaded member playlist of the cloud linked to Qobuz, Tidal or Bugs gets the sync host.
[[nodiscard]] bool detailShowsPlaylistSync(bool loaded, const ContentItem &header);

} // namespace orvia
