#pragma once

#include "models/content_item.h"
#include "models/content_module.h"

#include <QList>
#include <QString>

#include <optional>

// The global search's tables: which sources are searched in which order, for which kinds and
// with which limits, how the search page lays out its tabs and sections, and where a tapped
// result goes. Pure; the state holder and the page read them.
namespace orvia {

// In the order the sources are searched.
enum class SearchService {
    orviaHome,
    music,
    tidal,
    qobuz,
    bugs,
    kugou,
    appleMusic,
    ziruzIruz,
    vuruzIrido,
};

[[nodiscard]] QList<SearchService> searchServicesInOrder();
// "orviaHome", "ziruzIruz" …: the name the routes and the header carry.
[[nodiscard]] QString searchServiceName(SearchService service);
// "SearchService.orviaHome" …
[[nodiscard]] QString searchServiceText(SearchService service);
[[nodiscard]] std::optional<SearchService> searchServiceFromName(const QString &name);

// The kinds a source is searched for, in order; the first is the one a count override sets.
[[nodiscard]] QList<ContentItemKind> searchKindsFor(SearchService service);
[[nodiscard]] int searchLimitFor(SearchService service, ContentItemKind kind);
// How many kinds must have answered before the source stops loading.
[[nodiscard]] int searchExpectedKindsFor(SearchService service);

// The page's tabs in display order (not the search order).
[[nodiscard]] QList<SearchService> searchTabOrder();
[[nodiscard]] QString searchTabLabelKey(SearchService service);

// The sections of a result tab, top to bottom; only kinds that answered are shown. The cloud's
// playlists and the radio channels show their first answer as one section.
[[nodiscard]] QList<ContentItemKind> searchSectionOrder(SearchService service);
// A section's title key; empty for a kind that has none.
[[nodiscard]] QString searchSectionTitleKey(SearchService service, ContentItemKind kind);
[[nodiscard]] ContentModuleLayout searchSectionLayout(ContentItemKind kind);
// The literal title of the top-hit section: "Top Hit" on Tidal, "Most Popular" on Qobuz.
[[nodiscard]] QString searchTopHitTitle(SearchService service);

// The Qobuz zone of a UI language: the code upper-cased when Qobuz has that zone, else "US".
[[nodiscard]] QString qobuzSearchZone(const QString &languageCode);
// A chip's count: "300+" above 300.
[[nodiscard]] QString searchCountText(int total);

// Where a tapped result goes.
enum class SearchTapAction {
    // The item's page: `route` with the item.
    openDetail,
    // A plain playlist of the video site, opened through the content navigator as "ZIRUZIRUZ".
    openForeignPlaylist,
    // Played through the tab's own source.
    playNative,
    // Queued through the provider of the item's own source.
    enqueueElsewhere,
};

struct SearchTap
{
    SearchTapAction action = SearchTapAction::playNative;
    QString route = {};
    // The item's source tag as written (empty when it has none).
    QString source = {};
};

// The item's raw "source" tag as written; empty when it has none.
[[nodiscard]] QString searchItemSource(const ContentItem &item);

// The tap on `item` in a tab whose provider is `providerId` with `detailRoute`.
// `foreignPlaylist`: the item is a playlist of the video site (isZiruzIruzForeignPlaylist);
// `hasProvider`: the item's source names a content provider of the app.
[[nodiscard]] SearchTap searchItemTap(const ContentItem &item, const QString &providerId,
    const QString &detailRoute, bool foreignPlaylist, bool hasProvider);

} // namespace orvia
