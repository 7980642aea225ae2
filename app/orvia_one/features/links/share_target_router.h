#pragma once

#include "core/json.h"
#include "models/content_item.h"
#include "orvia_one/features/links/share_target.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <optional>

namespace orvia {

class BusyController;
class PlayerAwareGoRouter;
struct DeviceHealthState;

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
class ShareTargetRouter
{
public:
    // The detail and view-all routes of a source.
    struct Routes
    {
        QString detail;
        QString viewAll;
    };

    // A playlist of the maker's cloud: its id, the source it is shown under when the cloud
    // names none, whether it is asked for as the member's own, and the media types of its
    // entries.
    struct CloudPlaylistRequest
    {
        QString id;
        QString fallbackSource = QStringLiteral("UNITED");
        bool isOrvia = false;
        QString mediaTypes = QStringLiteral("UNITED");
    };

    // The video site's look-ups, as the video service's proxy answers them: the video entries
    // of a watch address and of a playlist address, and one video by its id (none when there is
    // none). Failures count as nothing found.
    struct VideoSite
    {
        std::function<QCoro::Task<QList<Json>>(QString watchUrl)> trackItems = {};
        std::function<QCoro::Task<std::optional<Json>>(QString videoId)> shortTrack = {};
        std::function<QCoro::Task<QList<Json>>(QString playlistUrl)> playlistItems = {};
    };

    // What the router reads and opens through; the app fills these from its content sources.
    // An empty one finds nothing (no routes: nothing opens at all).
    struct Sources
    {
        // The item of a streaming service ("TIDAL", "QOBUZ", "BUGS", "APPLE_MUSIC") for a kind
        // and an id; none: the service has none. A failure counts as none.
        std::function<QCoro::Task<std::optional<ContentItem>>(
            QString key, ContentItemKind kind, QString id)>
            serviceItem;
        // The maker cloud's playlist; none: the cloud has none (or nobody is signed in). A
        // failure counts as none.
        std::function<QCoro::Task<std::optional<ContentItem>>(CloudPlaylistRequest request)>
            cloudPlaylist;
        // Empty members find nothing.
        VideoSite videoSite = {};
        // Whether the video channel `channelId` can be shown; when not, it has shown why (the
        // toast "orvia_tube_channel_not_found" or "orvia_tube_channel_unsupported"). Empty:
        // every channel is not found, with that toast.
        std::function<QCoro::Task<bool>(QString channelId)> channelAvailable = {};
        // The routes of a source key; none: the app has no such source.
        std::function<std::optional<Routes>(const QString &key)> routes;
        // The list source the view-all route shows for a fixed list of items.
        std::function<QVariant(QList<ContentItem> items)> listSource;
        // Opens `route` with `extra` on the tab of the source `key`; empty: pushed on the tab in
        // view.
        std::function<QCoro::Task<>(QString key, QString route, QVariant extra)> open;
    };

    struct Hooks
    {
        // The streamer's health; empty or null: no health monitor, nothing blocks a link.
        std::function<const DeviceHealthState *()> deviceHealth;
        Sources sources;
        std::function<void(const QString &key)> toast;
        // The app's busy overlay, shown while the item loads; null: none.
        BusyController *busy = nullptr;
        // The sign-in guard for the source key ("TIDAL", "ZIRUZIRUZ", "UNITED", …): true when
        // the link may open; when false it has shown its own notice. Empty: every source passes.
        std::function<QCoro::Task<bool>(QString key)> ensureServiceLoggedIn = {};
        // Minimize mode (service screens as stacks); empty: off.
        std::function<bool()> minimizeApp = {};
        // Shows shell branch `index` and announces it (the current-branch tracker and the
        // tab-changed event), also when it was shown already; empty: the router's goBranch.
        std::function<void(int index)> openBranch = {};
    };

    ShareTargetRouter(PlayerAwareGoRouter &router, Hooks hooks);

    QCoro::Task<> routeShareTarget(ShareTarget target);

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
