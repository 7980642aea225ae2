/*
 * Decides from a page's header item, provider id and rows what a detail page shows and where its
 * taps lead. The functions keep no state between calls and take what they need as arguments, so
 * they can be called in any order. Small predicates such as the artist-page and disc-album tests
 * feed the later rules for body, window, heart and sticky bar, so changing one predicate shifts
 * several answers at once. Some rules upper-case the provider id before comparing and others
 * compare it as given, so the caller's spelling matters.
 */
#include "orvia_one/features/detail/bloc/detail_view_rules.h"

#include "core/lenient_json.h"
#include "orvia_one/router/route_builders.h"
#include "orvia_one/shared/content/cards/content_raw_reads.h"
#include "orvia_one/shared/content/content_provider.h"
#include "orvia_one/shared/content/multi_album.h"
#include "orvia_one/shared/content_list/content_list_sorts.h"
#include "sources/cloud/orvia_sync_detail.h"
#include "usecases/playlist/playlist_sync_service.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Both window rules ask this, so they agree on when an album is shown whole. The rows are examined
// only for an album on a provider that groups discs.
bool isAlbumWithDiscs(
    const ContentItem &header, const QString &providerId, const QList<ContentItem> &items)
{
    return header.kind == ContentItemKind::album && supportsMultiAlbum(providerId)
        && multiAlbumHasMultipleDiscs(items);
}

// Such a category gets the artist body, yet isDetailArtistPage still answers false for it, so the
// sticky bar's picture and play road treat it like any non-artist page.
bool isCategoryOnKugou(const ContentItem &header, const QString &providerId)
{
    return header.kind == ContentItemKind::category && providerId.toUpper() == u"KUGOU"_s;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The kind alone does not decide: a radio artist gets the Container body and keeps its heart on
// "MUSIC".
bool isDetailArtistPage(const ContentItem &header)
{
    return header.kind == ContentItemKind::artist && !presentMember(header.raw, "_radio");
}

DetailBody detailBodyFor(
    const ContentItem &header, const QString &providerId, bool classicCatalogue)
{
    // The artist test comes first, and `classicCatalogue` matters only inside it; a Kugou category
    // gets the plain Artist body either way.
    if (isDetailArtistPage(header))
        return classicCatalogue ? DetailBody::ClassicArtist : DetailBody::Artist;
    if (isCategoryOnKugou(header, providerId))
        return DetailBody::Artist;
    return DetailBody::Container;
}

bool isClassicCatalogueKey(const QString &providerKey)
{
    return providerKey == route_builders::ProviderKey::ZiruzIruzClassic;
}

bool supportsMultiAlbum(const QString &providerId)
{
    return isOneOf(providerId, {u"MUSIC", u"TIDAL", u"QOBUZ", u"APPLE_MUSIC"});
}

bool albumTrackNumbers(const ContentItem &header, const QString &providerId)
{
    if (providerId.toUpper() == u"VIDEO"_s)
        return header.kind == ContentItemKind::album || header.kind == ContentItemKind::video;
    return header.kind == ContentItemKind::album
        && isOneOf(providerId, {u"MUSIC", u"TIDAL", u"QOBUZ", u"BUGS", u"APPLE_MUSIC", u"KUGOU"});
}

bool isVideoAlbumDetail(const ContentItem &header, const QString &providerId)
{
    return header.kind == ContentItemKind::album && providerId.toUpper() == u"VIDEO"_s;
}

bool isZiruzIruzPlaylist(const ContentItem &header)
{
    return isOneOf(memberText(header.raw, "type"), {u"YOUTUBE", u"ZIRUZIRUZ"});
}

bool showPlaylistSort(const ContentItem &header, const QString &providerId, bool musicLibrary)
{
    // Must precede the library test below, which would otherwise offer sorting on an imported
    // playlist too.
    if (header.kind != ContentItemKind::playlist
        || orvia_sync_detail::isServiceImportedPlaylist(header))
        return false;
    if (musicLibrary || providerId == u"orvia_home"_s)
        return true;
    return orvia_sync_detail::isOrviaMemberPlaylist(header);
}

bool showAlbumTrackSort(const ContentItem &header, bool musicLibrary, bool hasItems)
{
    return musicLibrary && header.kind == ContentItemKind::album && hasItems;
}

bool showKugouAlgorithmSort(const ContentItem &header, const QString &providerId)
{
    return providerId.toUpper() == u"KUGOU"_s && header.kind == ContentItemKind::playlist
        && !hasMember(header.raw, "playlist_extra_id") && !hasMember(header.raw, "fav_type")
        && !isTrue(presentMember(header.raw, "isOrvia"));
}

// A header with raw source "tidal" on provider "MUSIC" answers "TIDAL": the item's own source
// wins.
QString detailPageSource(const ContentItem &header, const QString &providerId)
{
    return contentItemSource(header).value_or(providerId).toUpper();
}

int detailWindowCount(const ContentItem &header, const QString &providerId,
    const QList<ContentItem> &items, int visibleCount)
{
    const int count = int(items.size());
    if (isAlbumWithDiscs(header, providerId, items))
        return count;
    // With 250 rows, a count of 100 stays 100 and 300 becomes 250; an empty list gives 0.
    return std::clamp(visibleCount, 0, count);
}

bool detailWindowShouldGrow(const ContentItem &header, const QString &providerId,
    const QList<ContentItem> &items, int visibleCount, qreal position, qreal maxExtent)
{
    // Without this check, scrolling near the end would keep growing a window that already shows
    // every row.
    if (visibleCount >= items.size() || isAlbumWithDiscs(header, providerId, items))
        return false;
    // For an extent of 5000 the window grows from position 4400 on. An extent of 600 or less grows
    // it even at position 0, so short content fills up without scrolling.
    return position >= maxExtent - DetailWindowGrowMargin;
}

QList<ContentModule> detailAboutModules(const QList<ContentModule> &modules)
{
    QList<ContentModule> about;
    for (const ContentModule &module : modules) {
        if (module.effectiveLayout() == ContentModuleLayout::about)
            about.append(module);
    }
    return about;
}

QList<ContentModule> detailRelatedModules(const QList<ContentModule> &modules)
{
    QList<ContentModule> related;
    for (const ContentModule &module : modules) {
        // The exact opposite of the test in detailAboutModules, so each module lands in one of the
        // two lists and none is drawn twice or lost.
        if (module.effectiveLayout() != ContentModuleLayout::about)
            related.append(module);
    }
    return related;
}

ContentModule releaseDescMusicArtistAlbums(const ContentModule &module, const QString &providerId)
{
    // Matches the stored title, so a module whose title was already replaced comes back unsorted.
    if (providerId.toUpper() != u"MUSIC"_s || module.title != u"tidal_artist_albums"_s)
        return module;
    return module.copyWith(
        {.items = sortMusicAlbumsByMode(module.items, MusicAlbumSortMode::releaseDesc)});
}

// The provider id is not upper-cased here, unlike in releaseDescMusicArtistAlbums.
bool detailViewAllSortsAsAlbums(const ContentModule &module, const QString &providerId)
{
    return providerId == u"MUSIC"_s && module.title == u"tidal_artist_albums"_s;
}

std::optional<int> detailSectionTapIndex(
    const QList<ContentItem> &previewItems, const ContentItem &tapped)
{
    // Ids decide, not positions: if two preview items share an id, a tap on the second answers the
    // first one's index.
    for (int i = 0; i < previewItems.size(); ++i) {
        if (previewItems.at(i).id == tapped.id)
            return i;
    }
    return std::nullopt;
}

bool hideHeartFor(const ContentItem &header, const QString &providerId)
{
    const QString provider = providerId.toUpper();
    if (isDetailArtistPage(header) && provider == u"MUSIC"_s)
        return true;
    if (isVideoAlbumDetail(header, providerId) || isCategoryOnKugou(header, providerId))
        return true;
    return isTrue(presentMember(header.raw, "tailored"))
        || memberText(header.raw, "type") == u"weekly"_s;
}

DetailHeartKind detailHeaderHeart(bool hide, bool likeTarget, bool favoriteSupported)
{
    // Tested first, so the like button needs neither a visible heart nor favorite support.
    if (likeTarget)
        return DetailHeartKind::PlaylistLike;
    if (hide || !favoriteSupported)
        return DetailHeartKind::None;
    return DetailHeartKind::Heart;
}

QString detailFavoriteToastKey(int nextStar)
{
    return nextStar > 0 ? u"success_add_to_favorite"_s : u"success_remove_favorite"_s;
}

DetailTapRoute detailTapRoute(
    const ContentItem &item, const QString &providerId, const QString &providerDetailRoute)
{
    switch (item.kind) {
    case ContentItemKind::category:
        // An item with id "42" opens the path "42/playlists".
        return {.action = DetailTapRoute::Action::OpenCategory,
            .item = item,
            .viewAll = {.path = item.id + u"/playlists"_s, .type = u"PLAYLIST"_s},
            .title = item.title};
    case ContentItemKind::album:
    case ContentItemKind::playlist:
    case ContentItemKind::mix:
    case ContentItemKind::artist: {
        const std::optional<QString> own = contentItemSource(item);
        const QString source = own.value_or(providerId).toUpper();
        ContentItem target = item;
        // An item without a source gets the provider's, so "tidal" is written as "TIDAL" into a
        // copy and the opened page knows its service. A raw value that is not an object is
        // replaced by an empty one first, as it cannot take a named member.
        if (!own) {
            Json raw = item.raw.is_object() ? item.raw : Json::object();
            raw["source"] = source.toStdString();
            target = item.copyWith({.raw = raw});
        }
        return {.action = DetailTapRoute::Action::OpenDetail,
            .route = detailRouteForSource(source).value_or(providerDetailRoute),
            .item = target};
    }
    default:
        return {.action = DetailTapRoute::Action::Play, .item = item};
    }
}

// `code` must already be upper case, since only the other side of each comparison is converted.
bool detailWatchesService(const QString &code, const QString &providerId, const ContentItem *header)
{
    if (!header)
        return false;
    return providerId.toUpper() == code || contentItemSourceUpper(*header) == code;
}

bool detailSignInChanged(const QString &code, const DetailSignIn &before, const DetailSignIn &after)
{
    if (before.signedIn != after.signedIn)
        return true;
    // Both sides have the same signed-in state by now, so testing `before` covers both; a country
    // change while signed out is ignored.
    return code == u"TIDAL"_s && before.signedIn && before.countryCode != after.countryCode;
}

// The bounds differ: a width of exactly 1200 hides the bar, an offset of exactly 280 shows it.
bool detailStickyShouldShow(qreal offset, qreal width)
{
    return width > DetailStickyMinWidth && offset >= DetailStickyOffset;
}

bool detailStickyOffsetCrossed(qreal last, qreal offset)
{
    // Moving from 279 to 280 crosses, 280 to 500 does not. The comparison must match the one in
    // detailStickyShouldShow, or the bar would miss a redraw.
    return (last >= DetailStickyOffset) != (offset >= DetailStickyOffset);
}

QString detailStickySubtitle(const DetailPageView &page)
{
    // Tests the kind only, so a radio artist has no subtitle either.
    if (page.header.kind == ContentItemKind::artist)
        return {};
    const ContentItem display = detailDisplayHeader(page);
    QStringList names;
    for (const auto &[id, name] : detailAlbumArtists(display))
        names.append(name);
    if (!names.isEmpty())
        return names.join(u", "_s);
    return display.subtitle.trimmed();
}

std::optional<QString> detailStickyImage(
    const DetailPageView &page, const std::optional<QString> &artistImageUrl)
{
    if (isDetailArtistPage(page.header) && artistImageUrl) {
        if (artistImageUrl->isEmpty())
            return std::nullopt;
        return artistImageUrl;
    }
    return appleMusicDetailHeaderUrl(page.header);
}

bool detailStickyPlayButtons(const DetailPageView &page, bool hasArtistModules)
{
    return detailTrackCount(page) >= 1 || hasArtistModules;
}

DetailStickyPlayRoad detailStickyPlayRoad(const ContentItem &header, bool classicCatalogue)
{
    // A radio artist takes HeaderPlay, like a playlist or an album.
    return isDetailArtistPage(header) && !classicCatalogue ? DetailStickyPlayRoad::PlayHeaderItem
                                                           : DetailStickyPlayRoad::HeaderPlay;
}

bool detailShowsLoadingOverlay(bool loading, const DetailPageView &page)
{
    // An empty list that is done drops the overlay, while one with rows still to come keeps it
    // after `loading` ends.
    return loading || (page.items.isEmpty() && !page.done);
}

bool detailShowsPlaylistSync(bool loaded, const ContentItem &header)
{
    return loaded && orvia_sync_detail::orviaSyncPlaylistItem(header)
        && PlaylistSyncService::providerOf(header).has_value();
}

} // namespace orvia
