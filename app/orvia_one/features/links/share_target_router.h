#pragma once

#include "core/json.h"
#include "models/content_item.h"
#include "orvia_one/features/links/share_link_support.h"
#include "orvia_one/features/links/share_target.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <optional>

namespace orvia {

class BusyController;
class PlayerAwareGoRouter;

// Where a shared target leads. The streamer must be usable (a link that arrives while the
// streamer is in an error state or the device-error page is up is dropped), and the target's
// service signed in (the sign-in guard shows its own notice when it is not).
//
// An album, artist, playlist or mix of a streaming service opens on the source's detail route
// with the item the service loads; a playlist the service does not know is looked up in the
// maker's cloud, and a stub item (the id and the source) stands in when neither has it. A
// track, video, shorts, channel or list playlist of a streaming service opens the source's
// view-all route with the one item the service finds. A video-service playlist with a numeric
// id is a playlist of the maker's cloud (its video entries); a channel opens the channel page
// once the channel check lets it; the video service's other targets open as a list of what the
// video site has. A toast "share_fetch_failed" says when a list target finds nothing. The maker
// cloud's tracks and videos are not opened; its other targets open as cloud playlists (or
// albums, artists, mixes) on the home tab, after the player overlay is closed. The loading runs
// under the busy overlay.
//
// In minimize mode the page is pushed straight onto the service's own branch instead: the
// branch is popped back to its root, shown and announced, and the page goes on top after the
// next frame. A cloud item then opens on the branch in view.
class ShareTargetRouter final : public ShareTargetOpener
{
public:
    using Routes = ShareTargetRoutes;
    using CloudPlaylistRequest = ShareCloudPlaylistRequest;

    // What the router reads, opens and asks through; each must outlive the router.
    struct Hooks
    {
        // Null: nothing is found.
        ShareTargetSources *sources = nullptr;
        // Null: no routes, nothing opens at all (and every channel is not found, with the toast
        // "orvia_tube_channel_not_found").
        ShareTargetPages *pages = nullptr;
        // Null: nothing blocks a link and every source passes.
        ShareLinkGuards *guards = nullptr;
        // Null: no toasts.
        ShareLinkToasts *toasts = nullptr;
        // The app's busy overlay, shown while the item loads; null: none.
        BusyController *busy = nullptr;
        // Null: minimize mode is off.
        ShareLinkShell *shell = nullptr;
    };

    ShareTargetRouter(PlayerAwareGoRouter &router, Hooks hooks);

    QCoro::Task<> routeShareTarget(ShareTarget target) override;

    // The upper-case source tag of a service ("TIDAL", "UNITED", …).
    [[nodiscard]] static QString sourceKey(ShareService service);
    // The item opened when the service cannot load the one a detail target names.
    [[nodiscard]] static ContentItem stubItem(const ShareTarget &target, ContentItemKind kind);

private:
    bool deviceBlocksShare() const;
    QCoro::Task<> routeUnited(ShareTarget target);
    QCoro::Task<> routeChannel(ShareTarget target);
    QCoro::Task<> routeCloudVideoPlaylist(ShareTarget target, Routes routes);
    QCoro::Task<> routeList(ShareTarget target, Routes routes);
    QCoro::Task<> routeDetail(ShareTarget target, ContentItemKind kind, Routes routes);
    QCoro::Task<QList<ContentItem>> fetchListItems(ShareTarget target);
    QCoro::Task<QList<ContentItem>> fetchZiruzIruzItems(ShareTarget target);
    QCoro::Task<std::optional<ContentItem>> fetchShareItem(
        ShareTarget target, ContentItemKind kind);
    QCoro::Task<std::optional<ContentItem>> fetchOrviaPlaylist(CloudPlaylistRequest request);
    void toast(const QString &key) const;
    [[nodiscard]] bool isMinimized() const;
    void openShare(QString key, QString route, QVariant extra);
    void openShareOnServiceTab(QString key, QString route, QVariant extra);
    // The content-detail page of the branch in view with `detailExtra`.
    void openShareOnCurrentTab(QVariant detailExtra);

    PlayerAwareGoRouter &m_router;
    Hooks m_hooks;
};

} // namespace orvia
