#pragma once

#include "models/content_item.h"
#include "models/content_module.h"
#include "orvia_one/shared/content_list/content_all_source.h"
#include "orvia_one/shared/content_list/content_item_list.h"

#include <QList>
#include <QString>

#include <optional>

// Where a tap in the content list leads, by the item's kind and source and the list's
// provider, and what play-all plays. Pure; ContentAllTapController carries them out.
namespace orvia {

struct ContentSources;

// A tap's way out of the list.
struct ContentAllTapRoute
{
    enum class Action {
        // A category naming its own list ("_viewAllPath"): that list on the view-all route.
        openViewAll,
        // A category without one: its genre page or its playlists.
        openCategory,
        // A plain video-service playlist: its web page.
        openZiruzIruzPage,
        // A playlist of the maker's cloud in a cloud list: its cloud detail page.
        openOrviaDetail,
        // The classical video catalogue's detail route, with the item.
        openClassicDetail,
        // The detail page of `source`.
        openDetail,
        // Tracks, videos and anything else: played.
        playSingle,
    };

    Action action = Action::playSingle;
    // The sign-in check of the item (or the list's service) comes first.
    bool gated = false;
    QString source = {};
    ContentViewAll viewAll = {};

    friend bool operator==(const ContentAllTapRoute &, const ContentAllTapRoute &) = default;
};

// `providerId`: the list's provider ("orvia_home", "tidal" …); `detailRoute`: its detail route.
[[nodiscard]] ContentAllTapRoute contentAllTapRoute(
    const ContentItem &item, const QString &providerId, const QString &detailRoute);

// How a tapped track (or video, or other playable item) is played.
struct ContentAllSinglePlay
{
    enum class Way {
        // A cloud list: through the list's content actions with the loaded items as siblings,
        // so the play-type setting can play from here.
        withSiblings,
        // Through the list's own state holder, in the tap queue mode.
        native,
        // Queued through the content actions of the item's own service (`source`).
        otherSource,
    };

    Way way = Way::native;
    QString source = {};
    // The item's place among the loaded items (withSiblings); none when it is not there.
    std::optional<int> index = {};

    friend bool operator==(const ContentAllSinglePlay &, const ContentAllSinglePlay &) = default;
};

// `items`: the list's loaded items; `sources`: what contentProviderForSource looks in.
[[nodiscard]] ContentAllSinglePlay contentAllSinglePlay(const ContentItem &item,
    const QString &providerId, const ContentItemList &items, const ContentSources &sources);

// Play-all plays only what is loaded (no pages are fetched first): searches, Bugs' latest
// tracks and videos, Apple Music's library songs.
[[nodiscard]] bool contentAllQueuesLoadedOnly(const ContentAllSource &source);
// Play-all of a recent list goes through the cloud home's source when there is one.
[[nodiscard]] bool contentAllPlaysThroughHome(const ContentAllSource &source);

// The list a history month opens: the key after "history:" ("most": the empty key, all time)
// and the media types of the list's own history source when not blank, else the item's.
[[nodiscard]] ContentAllHistory contentAllHistoryMonth(
    const ContentItem &item, const ContentAllSource &listSource);

// The list a grouped section's view-all opens: the module's view-all, else its items as a
// fixed list.
[[nodiscard]] ContentAllSource contentAllSectionSource(const ContentModule &module);
// The module's title as shown: its text when raw, else its translation with its arguments.
[[nodiscard]] QString contentAllSectionTitle(const ContentModule &module);
// Albums, playlists, mixes and artists open a page of their own when tapped; other kinds play.
[[nodiscard]] bool contentItemOpensAsPage(ContentItemKind kind);

} // namespace orvia
