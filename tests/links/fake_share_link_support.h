#pragma once

// Fakes of what the link intake asks of the app, shared by the links tests: sources and pages
// that answer as told and write down what they were asked, the guards, the shell, the
// readiness, the toasts and an opener.

#include "core/busy_controller.h"
#include "core/completer.h"
#include "core/detach.h"
#include "orvia_one/app_state/connection/device_account_sync_status.h"
#include "orvia_one/features/links/share_link_support.h"
#include "orvia_one/features/links/share_route_lock.h"
#include "orvia_one/router/player_aware_go_router.h"

#include <QHash>
#include <QStringList>

#include <stdexcept>

namespace orvia::test {

// What a fake source answers.
enum class Answer { None, Found, Fails };

// A streaming service, the maker's cloud and the video site that answer as told.
class FakeShareTargetSources final : public ShareTargetSources
{
public:
    Answer service = Answer::None;
    // The cloud finds the playlist when asked with isOrvia equal to one of these.
    QList<bool> cloudFindsAs = {};
    bool cloudFails = false;
    // What the video site has at a watch or playlist address, and as one video by its id.
    QList<Json> videoTracks = {};
    std::optional<Json> shortVideo = std::nullopt;
    QStringList serviceCalls = {}; // "<key> <kind> <id>"
    QStringList cloudCalls = {}; // "<id> <fallback source> <isOrvia> <media types>"
    QStringList videoSiteCalls = {}; // "tracks <url>", "short <id>", "playlist <url>"
    // With a busy overlay, how many runs it had as the service was last asked.
    const BusyController *busy = nullptr;
    int busyWhileLoading = -1;

    QCoro::Task<std::optional<ContentItem>> serviceItem(
        QString key, ContentItemKind kind, QString id) override
    {
        using namespace Qt::Literals::StringLiterals;
        if (busy)
            busyWhileLoading = busy->activeCount();
        serviceCalls.append(key + u' ' + contentItemKindName(kind) + u' ' + id);
        if (service == Answer::Fails)
            throw std::runtime_error("service down");
        if (service == Answer::None)
            co_return std::nullopt;
        ContentItem item;
        item.kind = kind;
        item.id = id;
        item.title = u"From the service"_s;
        item.raw = Json{{"id", id.toStdString()}, {"source", key.toStdString()}, {"found", true}};
        co_return item;
    }

    QCoro::Task<std::optional<ContentItem>> cloudPlaylist(
        ShareCloudPlaylistRequest request) override
    {
        using namespace Qt::Literals::StringLiterals;
        cloudCalls.append(u"%1 %2 %3 %4"_s.arg(request.id, request.fallbackSource,
            request.isOrvia ? u"true"_s : u"false"_s, request.mediaTypes));
        if (cloudFails)
            throw std::runtime_error("cloud down");
        if (!cloudFindsAs.contains(request.isOrvia))
            co_return std::nullopt;
        ContentItem item;
        item.kind = ContentItemKind::playlist;
        item.id = request.id;
        item.title = u"From the cloud"_s;
        item.raw = Json{{"id", request.id.toStdString()}, {"source", "UNITED"},
            {"thumbnail", "https://cloud.test/p.jpg"}};
        co_return item;
    }

    QCoro::Task<QList<Json>> videoTrackItems(QString watchUrl) override
    {
        return videoSiteList(QStringLiteral("tracks"), std::move(watchUrl));
    }

    QCoro::Task<std::optional<Json>> videoShortTrack(QString videoId) override
    {
        videoSiteCalls.append(QStringLiteral("short ") + videoId);
        co_return shortVideo;
    }

    QCoro::Task<QList<Json>> videoPlaylistItems(QString playlistUrl) override
    {
        return videoSiteList(QStringLiteral("playlist"), std::move(playlistUrl));
    }

private:
    QCoro::Task<QList<Json>> videoSiteList(QString what, QString url)
    {
        videoSiteCalls.append(what + u' ' + url);
        co_return QList<Json>(videoTracks);
    }
};

// The providers' routes of each source; a page opens by a push on the router, and the channel
// check answers as told.
class FakeShareTargetPages final : public ShareTargetPages
{
public:
    explicit FakeShareTargetPages(PlayerAwareGoRouter &router) : m_router(router) { }

    // No source has routes.
    bool noRoutes = false;
    bool channelAnswer = true;
    QStringList channelChecks = {};
    QStringList opened = {}; // the routes opened

    std::optional<ShareTargetRoutes> routes(const QString &key) const override
    {
        using namespace Qt::Literals::StringLiterals;
        static const QHash<QString, ShareTargetRoutes> table{
            {u"TIDAL"_s, {u"/content/detail"_s, u"/content/all"_s}},
            {u"QOBUZ"_s, {u"/qobuz/detail"_s, u"/qobuz/all"_s}},
            {u"BUGS"_s, {u"/bugs/detail"_s, u"/bugs/all"_s}},
            {u"APPLE_MUSIC"_s, {u"/apple_music/detail"_s, u"/apple_music/all"_s}},
            {u"ZIRUZIRUZ"_s, {u"/orvia_tube/my/detail"_s, u"/orvia_tube/my/all"_s}},
            {u"UNITED"_s, {u"/home/detail"_s, u"/home/all"_s}},
        };
        const auto found = table.constFind(key);
        if (noRoutes || found == table.constEnd())
            return std::nullopt;
        return *found;
    }

    QVariant listSource(QList<ContentItem> items) const override
    {
        return QVariant::fromValue(items);
    }

    QCoro::Task<> open(QString, QString route, QVariant extra) override
    {
        opened.append(route);
        detach(m_router.push(std::move(route), std::move(extra)), QStringLiteral("test.open"));
        co_return;
    }

    QCoro::Task<bool> channelAvailable(QString channelId) override
    {
        channelChecks.append(channelId);
        co_return channelAnswer;
    }

private:
    PlayerAwareGoRouter &m_router;
};

// The streamer's health as told, and a sign-in guard that answers as told and writes down
// whom it was asked for.
class FakeShareLinkGuards final : public ShareLinkGuards
{
public:
    // Null: no health monitor.
    const DeviceHealthState *health = nullptr;
    bool signedIn = true;
    QStringList asked = {};

    const DeviceHealthState *deviceHealth() const override { return health; }

    QCoro::Task<bool> ensureServiceLoggedIn(QString key) override
    {
        asked.append(key);
        co_return signedIn;
    }
};

// Minimize mode on, and the branches the shell was told to show; with a router, it goes there.
class FakeShareLinkShell final : public ShareLinkShell
{
public:
    PlayerAwareGoRouter *router = nullptr;
    QList<int> opened = {};

    bool minimizeApp() const override { return true; }

    void openBranch(int index) override
    {
        opened.append(index);
        if (router)
            router->goBranch(index);
    }
};

// The start-up's first routing, completed by the test, and the maker-account sync's status.
class FakeShareLinkReadiness final : public ShareLinkReadiness
{
public:
    explicit FakeShareLinkReadiness(DeviceAccountSyncStatus &accountSync)
        : m_accountSync(accountSync)
    { }

    Completer<void> splashDone;

    QCoro::Task<> initialRouteDone() override { return splashDone.future(); }
    QCoro::Task<> accountSyncReady() override { return m_accountSync.waitUntilOrviaReady(); }

private:
    DeviceAccountSyncStatus &m_accountSync;
};

// The toast keys shown, in order.
class FakeShareLinkToasts final : public ShareLinkToasts
{
public:
    QStringList shown = {};

    void toast(const QString &key) override { shown.append(key); }
};

// Writes down the ids it was asked to open and whether the route lock was held; holds the
// routing until `routingDone` while `holdRouting`; the id "666" fails.
class FakeShareTargetOpener final : public ShareTargetOpener
{
public:
    QStringList routed = {};
    QList<bool> lockHeld = {};
    bool holdRouting = false;
    Completer<void> routingDone;

    QCoro::Task<> routeShareTarget(ShareTarget target) override
    {
        routed.append(target.id);
        lockHeld.append(ShareRouteLock::isHeld());
        if (holdRouting) {
            QCoro::Task<> waiting = routingDone.future();
            co_await std::move(waiting);
        }
        if (target.id == QStringLiteral("666"))
            throw std::runtime_error("not found");
    }
};

} // namespace orvia::test
