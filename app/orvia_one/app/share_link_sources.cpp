/*
 * Gives the shared-link intake its answers from the rest of the app: items and lists from the
 * music sources, routes, sign-in and channel checks, shell state and toasts. AppLinkIntake owns
 * one AppShareLinkSupport and plugs it into every role that it fills in the intake's inputs. Most
 * methods only forward to the root's objects; the helper coroutines at the top cover the cases
 * where an object is absent. The channel check is a free function, so that callers other than the
 * link intake can use it.
 */
#include "orvia_one/app/share_link_sources.h"

#include "core/busy_controller.h"
#include "core/shell_layout_store.h"
#include "orvia_one/app/app_dependencies.h"
#include "orvia_one/app_state/connection/device_account_sync_status.h"
#include "orvia_one/app_state/health/device_health_bloc.h"
#include "orvia_one/features/links/share_intent_gate.h"
#include "orvia_one/features/shell/bloc/main_shell_controller.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "orvia_one/shared/content/content_nav.h"
#include "orvia_one/shared/content/content_provider.h"
#include "orvia_one/shared/content/service_login_guard.h"
#include "orvia_one/shared/content_list/content_all_source.h"
#include "services/newpipe/newpipe_dio_service.h"
#include "sources/apple_music/apple_music_source.h"
#include "sources/bugs/bugs_source.h"
#include "sources/cloud/orvia_home_source.h"
#include "sources/qobuz/qobuz_source.h"
#include "sources/tidal/tidal_source.h"
#include "sources/tube/tube_source.h"
#include "ui_kit/toast_bloc.h"

#include <QPointer>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Gives the unknown-service case a task to return, so the caller awaits it like a real lookup.
QCoro::Task<std::optional<ContentItem>> noItem()
{
    co_return std::nullopt;
}

void showToast(const QPointer<ToastBloc> &toasts, const QString &key)
{
    if (toasts)
        toasts->showKey(key);
}

// Waits until the streamer's login has been read into the app, while the status is there.
QCoro::Task<> waitUntilOrviaReady(QPointer<DeviceAccountSyncStatus> status)
{
    // With no status there is nothing to wait for, so the caller goes on at once.
    if (!status)
        co_return;
    QCoro::Task<> waiting = status->waitUntilOrviaReady();
    co_await std::move(waiting);
}

// The sign-in guard for a link's service, asked on behalf of the router: once the router is gone
// the answer is false.
QCoro::Task<bool> signedInForLink(
    QPointer<ServiceLoginGuard> guard, QPointer<PlayerAwareGoRouter> router, QString key)
{
    // A missing guard lets the link through, unlike a missing router.
    if (!guard)
        co_return true;
    // The guard pointer is checked before this call and not used again after the wait, so it needs
    // no second check.
    QCoro::Task<bool> guarding = guard->ensureServiceLoggedIn(router.data(), std::move(key));
    co_return co_await std::move(guarding);
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// Shared links and the item action sheet ask here before they open a channel.
QCoro::Task<bool> ensureZiruzIruzChannelAvailable(
    TubeSource *tube, BusyController *busy, QPointer<ToastBloc> toasts, QString channelId)
{
    // Surrounding blanks are dropped, so " abc " is looked up as "abc". An id of blanks alone
    // shows the not-found toast without asking the source.
    const QString id = channelId.trimmed();
    if (id.isEmpty()) {
        showToast(toasts, u"orvia_tube_channel_not_found"_s);
        co_return false;
    }
    try {
        // The lookup runs through the busy controller, and the lambda holds its own copy of the
        // id.
        QCoro::Task<Json> reading = busy->run([tube, id] { return tube->channelDetail(id); });
        const Json channel = co_await std::move(reading);
        // A reply can arrive and still name no channel: null, an array or an empty object all
        // count as not found.
        if (channel.is_object() && !channel.empty())
            co_return true;
        showToast(toasts, u"orvia_tube_channel_not_found"_s);
    } catch (const NewpipeChannelException &error) {
        // A topic channel exists but can't be opened, so it gets its own message. Only this
        // exception type is turned into a toast; others pass on to whoever awaits the check.
        showToast(toasts,
            error.isTopicChannel() ? u"orvia_tube_channel_unsupported"_s
                                   : u"orvia_tube_channel_not_found"_s);
    }
    co_return false;
}

// The tube source and busy controller are taken from the root as plain pointers, so the root must
// outlive this object.
AppShareLinkSupport::AppShareLinkSupport(Inputs inputs)
    : m_root(inputs.root)
    , m_tube(&inputs.root.tubeSource())
    , m_busy(&inputs.root.busyController())
    , m_router(&inputs.router)
    , m_toasts(inputs.toasts)
    , m_health(inputs.health)
    , m_loginGuard(inputs.loginGuard)
    , m_preferences(inputs.preferences)
    , m_shell(inputs.shell)
    , m_initialRouteDone(std::move(inputs.initialRouteDone))
    , m_accountSync(inputs.accountSync)
{ }

AppShareLinkSupport::~AppShareLinkSupport() = default;

QCoro::Task<std::optional<ContentItem>> AppShareLinkSupport::serviceItem(
    QString key, ContentItemKind kind, QString id)
{
    // Keys are compared exactly, including case: "TIDAL" matches and "tidal" falls through to the
    // empty result. The id is moved in at most one branch, since each match returns.
    if (key == u"TIDAL")
        return m_root.tidalSource().shareItem(kind, std::move(id));
    if (key == u"QOBUZ")
        return m_root.qobuzSource().shareItem(kind, std::move(id));
    if (key == u"BUGS")
        return m_root.bugsSource().shareItem(kind, std::move(id));
    if (key == u"APPLE_MUSIC")
        return m_root.appleMusicSource().shareItem(kind, std::move(id));
    return ORVIA_UNIT::noItem();
}

QCoro::Task<std::optional<ContentItem>> AppShareLinkSupport::cloudPlaylist(
    ShareCloudPlaylistRequest request)
{
    return m_root.orviaHomeSource().sharePlaylistById(std::move(request.id),
        std::move(request.fallbackSource), request.isOrvia, std::move(request.mediaTypes));
}

QCoro::Task<QList<Json>> AppShareLinkSupport::videoTrackItems(QString watchUrl)
{
    return m_tube->youtubeTrackItems(watchUrl);
}

QCoro::Task<std::optional<Json>> AppShareLinkSupport::videoShortTrack(QString videoId)
{
    return m_tube->youtubeShortTrack(videoId);
}

QCoro::Task<QList<Json>> AppShareLinkSupport::videoPlaylistItems(QString playlistUrl)
{
    return m_tube->youtubePlaylistItems(playlistUrl);
}

// Looks up the provider registered for the key among the root's content sources. An unknown key
// gives no routes at all, rather than a pair of empty ones.
std::optional<ShareTargetRoutes> AppShareLinkSupport::routes(const QString &key) const
{
    const std::optional<ContentProvider> provider
        = contentProviderForSource(m_root.contentSources(), key);
    if (!provider)
        return std::nullopt;
    return ShareTargetRoutes{
        .detail = provider->detailRoute(), .viewAll = provider->viewAllRoute()};
}

QVariant AppShareLinkSupport::listSource(QList<ContentItem> items) const
{
    // Wraps the ready-made items as a static source. The receiver must take a ContentAllSource out
    // of the variant; asking for the bare item list would not find it.
    return QVariant::fromValue(
        ContentAllSource{.kind = ContentAllStatic{.items = std::move(items)}});
}

QCoro::Task<> AppShareLinkSupport::open(QString key, QString route, QVariant extra)
{
    // A shared link starts outside any page, so the context carries the router but an empty
    // navigator.
    return m_root.contentNavigator().navigateToServiceDetail(
        NavigationContext{.router = m_router, .navigator = {}, .pageKey = -1}, std::move(extra),
        std::move(key), std::move(route), m_router);
}

QCoro::Task<bool> AppShareLinkSupport::channelAvailable(QString channelId)
{
    return ensureZiruzIruzChannelAvailable(m_tube, m_busy, m_toasts, channelId);
}

const DeviceHealthState *AppShareLinkSupport::deviceHealth() const
{
    // Points at the state inside the bloc, not at a copy, so use it at once and don't keep it
    // across a wait. Null means there is no health bloc.
    return m_health ? &m_health->state() : nullptr;
}

QCoro::Task<bool> AppShareLinkSupport::ensureServiceLoggedIn(QString key)
{
    return ORVIA_UNIT::signedInForLink(m_loginGuard, m_router, std::move(key));
}

bool AppShareLinkSupport::minimizeApp() const
{
    // A fresh store is made for each question, so this object keeps no earlier answer.
    return ShellLayoutStore(m_preferences).minimizeApp();
}

void AppShareLinkSupport::openBranch(int index)
{
    if (m_shell)
        m_shell->openServiceBranch(index);
}

QCoro::Task<> AppShareLinkSupport::initialRouteDone()
{
    return m_initialRouteDone.future();
}

// Completes at once when there is no sync status, so links are not held up without one.
QCoro::Task<> AppShareLinkSupport::accountSyncReady()
{
    return ORVIA_UNIT::waitUntilOrviaReady(m_accountSync);
}

void AppShareLinkSupport::toast(const QString &key)
{
    showToast(m_toasts, key);
}

// The support object is made in the initialiser list, before the body hands out its address. All
// six roles are overwritten here, so anything the caller put in those fields is ignored.
AppLinkIntake::AppLinkIntake(AppShareLinkSupport::Inputs support, LinkIntake::Inputs intake)
    : m_support(std::make_unique<AppShareLinkSupport>(std::move(support)))
{
    AppShareLinkSupport *answers = m_support.get();
    intake.sources = answers;
    intake.pages = answers;
    intake.guards = answers;
    intake.shell = answers;
    intake.readiness = answers;
    intake.toasts = answers;
    // Made last, once all the roles are set, because the intake is given its inputs here. It works
    // through raw pointers to the support object, which must stay alive as long as it does.
    m_intake = std::make_unique<LinkIntake>(intake);
}

AppLinkIntake::~AppLinkIntake() = default;

} // namespace orvia
