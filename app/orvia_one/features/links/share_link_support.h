#pragma once

// What the link intake asks of the app around it, one interface per concern: where a shared
// target's item is loaded from, where its page opens, what a link must pass before it opens,
// how the shell shows a service's branch, when the app is ready for links, and the toasts.
// The composition root implements them; the share-target router opens what the gate parses.

#include "core/json.h"
#include "models/content_item.h"
#include "orvia_one/features/links/share_target.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

namespace orvia {

struct DeviceHealthState;

// The detail and view-all routes of a source.
struct ShareTargetRoutes
{
    QString detail;
    QString viewAll;
};

// A playlist of the maker's cloud: its id, the source it is shown under when the cloud names
// none, whether it is asked for as the member's own, and the media types of its entries.
struct ShareCloudPlaylistRequest
{
    QString id;
    QString fallbackSource = QStringLiteral("UNITED");
    bool isOrvia = false;
    QString mediaTypes = QStringLiteral("UNITED");
};

// What a shared target's item is loaded from: the streaming services, the maker's cloud, and
// the video site as the video service's proxy answers for it.
class ShareTargetSources
{
public:
    virtual ~ShareTargetSources() = default;

    // The item of a streaming service ("TIDAL", "QOBUZ", "BUGS", "APPLE_MUSIC") for a kind and
    // an id; none: the service has none. A failure counts as none.
    virtual QCoro::Task<std::optional<ContentItem>> serviceItem(
        QString key, ContentItemKind kind, QString id)
        = 0;
    // The maker cloud's playlist; none: the cloud has none (or nobody is signed in). A failure
    // counts as none.
    virtual QCoro::Task<std::optional<ContentItem>> cloudPlaylist(ShareCloudPlaylistRequest request)
        = 0;
    // The video entries of a watch address and of a playlist address, and one video by its id
    // (none when there is none). Failures count as nothing found.
    virtual QCoro::Task<QList<Json>> videoTrackItems(QString watchUrl) = 0;
    virtual QCoro::Task<std::optional<Json>> videoShortTrack(QString videoId) = 0;
    virtual QCoro::Task<QList<Json>> videoPlaylistItems(QString playlistUrl) = 0;

protected:
    ShareTargetSources() = default;
};

// Where a shared target's page opens: the routes of each source, the list a view-all page
// shows, how the page is opened, and the channel check before the video service's channel
// page.
class ShareTargetPages
{
public:
    virtual ~ShareTargetPages() = default;

    // The routes of a source key; none: the app has no such source.
    [[nodiscard]] virtual std::optional<ShareTargetRoutes> routes(const QString &key) const = 0;
    // The list source the view-all route shows for a fixed list of items.
    [[nodiscard]] virtual QVariant listSource(QList<ContentItem> items) const = 0;
    // Opens `route` with `extra` on the tab of the source `key`.
    virtual QCoro::Task<> open(QString key, QString route, QVariant extra) = 0;
    // Whether the video channel `channelId` can be shown; when not, it has shown why (the toast
    // "orvia_tube_channel_not_found" or "orvia_tube_channel_unsupported").
    virtual QCoro::Task<bool> channelAvailable(QString channelId) = 0;

protected:
    ShareTargetPages() = default;
};

// What a link must pass before it opens: a usable streamer and a signed-in service.
class ShareLinkGuards
{
public:
    virtual ~ShareLinkGuards() = default;

    // The streamer's health; null: no health monitor, nothing blocks a link.
    [[nodiscard]] virtual const DeviceHealthState *deviceHealth() const = 0;
    // The sign-in guard for the source key ("TIDAL", "ZIRUZIRUZ", "UNITED", …): true when the
    // link may open; when false it has shown its own notice.
    virtual QCoro::Task<bool> ensureServiceLoggedIn(QString key) = 0;

protected:
    ShareLinkGuards() = default;
};

// How the shell lays out a link's page in minimize mode (service screens as stacks).
class ShareLinkShell
{
public:
    virtual ~ShareLinkShell() = default;

    [[nodiscard]] virtual bool minimizeApp() const = 0;
    // Shows shell branch `index` and announces it (the current-branch tracker and the
    // tab-changed event), also when it was shown already.
    virtual void openBranch(int index) = 0;

protected:
    ShareLinkShell() = default;
};

// When the app is ready for a link: after the start-up's first routing, and after the
// maker-account sync.
class ShareLinkReadiness
{
public:
    virtual ~ShareLinkReadiness() = default;

    // Completes once the start-up splash has made its first routing (the gate bounds the wait).
    virtual QCoro::Task<> initialRouteDone() = 0;
    // Completes once the maker-account sync is ready; it bounds its own wait.
    virtual QCoro::Task<> accountSyncReady() = 0;

protected:
    ShareLinkReadiness() = default;
};

// The toasts the intake shows, by translation key.
class ShareLinkToasts
{
public:
    virtual ~ShareLinkToasts() = default;

    virtual void toast(const QString &key) = 0;

protected:
    ShareLinkToasts() = default;
};

// Opens what a parsed link names; the share-target router is the app's one.
class ShareTargetOpener
{
public:
    virtual ~ShareTargetOpener() = default;

    virtual QCoro::Task<> routeShareTarget(ShareTarget target) = 0;

protected:
    ShareTargetOpener() = default;
};

} // namespace orvia
