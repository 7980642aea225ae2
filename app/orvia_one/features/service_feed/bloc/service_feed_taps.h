#pragma once

#include "models/content_item.h"
#include "models/content_module.h"
#include "models/queue_play_mode.h"
#include "orvia_one/shared/content_list/content_all_source.h"

#include <QString>

#include <optional>

// Where a tap on a card of a service feed leads, and what a row's view-all opens. Pure; the
// feed view carries them out.
namespace orvia {

enum class FeedService { tidal, qobuz, appleMusic, bugs, kugou };

// The service a name stands for ("tidal", "qobuz", "apple_music", "bugs", "kugou").
[[nodiscard]] std::optional<FeedService> feedServiceFromName(const QString &name);
[[nodiscard]] QString feedServiceName(FeedService service);

// Each service's routes and sign-in gate source.
struct FeedServiceRoutes
{
    QString viewAll = {};
    QString detail = {};
    QString gateSource = {};
    // The service code of the rows' cards ("TIDAL" …).
    QString code = {};

    [[nodiscard]] static FeedServiceRoutes of(FeedService service);
};

struct FeedTap
{
    enum class Action {
        nothing,
        // `source` on the service's view-all route, titled `title` (translated when
        // `translateTitle`).
        openViewAll,
        // The item on the service's detail route.
        openDetail,
        // The item's page through the content navigator (`detailSource`): Bugs' cloud playlists.
        navigateToDetail,
        // A category's genre page or playlists (Tidal).
        openCategory,
        // "/bugs/theme" with the row's cards, preselecting `selectedId`.
        openTheme,
        // "/kugou/free_listen" with the item.
        openFreeListen,
        // A Kugou banner: its page (`url`, when not empty) or the membership page (`vip`).
        openBanner,
        // Played behind the sign-in gate, in `mode` (none: the tap queue mode).
        play,
    };

    Action action = Action::nothing;
    ContentAllSource source = {};
    QString title = {};
    bool translateTitle = false;
    ContentItem item = {};
    QString detailSource = {};
    std::optional<QString> selectedId = {};
    QString url = {};
    // Kugou banners of jump type 2: the profile is read again once the page closes.
    bool refreshProfile = false;
    bool vip = false;
    std::optional<QueuePlayMode> mode = {};
};

// The tap on `item` of `row` in a feed of `service`.
[[nodiscard]] FeedTap feedItemTap(
    FeedService service, const ContentItem &item, const ContentModule &row);
// The row's view-all.
[[nodiscard]] FeedTap feedViewAll(FeedService service, const ContentModule &row);
// Whether rows without a link still offer view-all in a tab of `kind` (its enum name).
[[nodiscard]] bool feedAlwaysViewAll(FeedService service, const QString &kind);

// Apple Music: the album a recommended track (or album) opens; none when the track's record
// names no album with an id.
[[nodiscard]] std::optional<ContentItem> recommendAlbumTarget(const ContentItem &item);

} // namespace orvia
