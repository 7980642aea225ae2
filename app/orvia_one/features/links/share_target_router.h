#pragma once

#include "models/content_item.h"
#include "orvia_one/features/links/share_target.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <optional>

namespace orvia {

class BusyController;
class PlayerAwareGoRouter;
struct DeviceHealthState;

// Where a shared target leads. The streamer must be usable (a link that arrives while the
// streamer is in an error state or the device-error page is up is dropped); the maker cloud's
// tracks and videos are not opened; an album, artist, playlist or mix opens its detail page on
// the service's tab, with a stub item (the id and the source) when the service cannot load it
// or its loading fails; a track, video or channel opens as a list of what the service finds,
// and a toast "share_fetch_failed" says when it finds nothing. The loading runs under the busy
// overlay; the player overlay is closed before a cloud item opens.
class ShareTargetRouter
{
public:
    struct Hooks
    {
        // The streamer's health; empty or null: no health monitor, nothing blocks a link.
        std::function<const DeviceHealthState *()> deviceHealth;
        // Loads the item a target names; empty or nothing: not found. A failure counts as
        // not found.
        std::function<QCoro::Task<std::optional<ContentItem>>(ShareTarget target)> shareItem;
        std::function<void(const QString &key)> toast;
        // The app's busy overlay, shown while the item loads; null: none.
        BusyController *busy = nullptr;
    };

    ShareTargetRouter(PlayerAwareGoRouter &router, Hooks hooks);

    QCoro::Task<> routeShareTarget(ShareTarget target);

    // The upper-case source tag of a service ("TIDAL", "UNITED", …).
    [[nodiscard]] static QString sourceKey(ShareService service);
    // The item opened when the service cannot load the one a detail target names.
    [[nodiscard]] static ContentItem stubItem(const ShareTarget &target, ContentItemKind kind);

private:
    QCoro::Task<std::optional<ContentItem>> loadItem(ShareTarget target);

    PlayerAwareGoRouter &m_router;
    Hooks m_hooks;
};

} // namespace orvia
