/*
 * Answers what three feeds ask of the app: module loads, account, streamer and navigation. Each
 * class keeps an Inputs bundle and forwards to it, so account, device id and branch are read
 * afresh on each call and nothing is cached here. They differ mostly in sign-in: the home feed may
 * wait for the streamer's account, the music home reports the present state, and the my tab lets
 * its loads go ahead at once. The small helpers at the top cover a router that has gone and
 * answers that need no waiting.
 */
#include "orvia_one/app/home_feed_support_wiring.h"

#include "core/device_connection.h"
#include "orvia_one/app/orvia_one_lite_app_hooks.h"
#include "orvia_one/app/share_link_sources.h"
#include "orvia_one/app_state/connection/connection_bloc.h"
#include "orvia_one/app_state/events/refresh_hooks.h"
#include "orvia_one/shared/auth/auth_bloc.h"
#include "orvia_one/shared/feed/orvia_home_bloc.h"
#include "sources/cloud/orvia_home_source.h"
#include "sources/content_artist_image_fill.h"
#include "sources/music/music_my_rows.h"

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// The list is a by-value parameter and so lives in the coroutine's own frame across the wait. The
// two pointers are only borrowed and must stay valid until the task ends.
QCoro::Task<QList<ContentModule>> fillImages(
    const ContentArtistImageFill *fill, OrviaHomeSource *cloud, QList<ContentModule> modules)
{
    QCoro::Task<QList<ContentModule>> filling
        = fill->fillMissingArtistImagesInModules(*cloud, std::move(modules));
    co_return co_await std::move(filling);
}

// Wraps a value known at once as a task, so that the plain forwarding methods can return it
// without being coroutines themselves.
QCoro::Task<bool> answered(bool value)
{
    co_return value;
}

// A router that has gone leaves a null router in the context; the navigator is left empty in
// either case.
NavigationContext contextOn(const QPointer<PlayerAwareGoRouter> &router)
{
    return NavigationContext{.router = router, .navigator = {}};
}

// Gives -1 once the router has gone, so callers get a number even then.
int branchOf(const QPointer<PlayerAwareGoRouter> &router)
{
    return router ? router->currentBranch() : -1;
}

} // namespace ORVIA_UNIT
} // namespace

AppOrviaHomeFeed::AppOrviaHomeFeed(Inputs inputs) : m_in(std::move(inputs))
{ }

AppOrviaHomeFeed::~AppOrviaHomeFeed() = default;

QCoro::Task<QList<ContentModule>> AppOrviaHomeFeed::primaryModules(
    QString mediaTypes, QString bannerResolution)
{
    return m_in.cloud->homePrimaryModules(
        {.mediaTypes = std::move(mediaTypes), .bannerResolution = std::move(bannerResolution)});
}

QCoro::Task<QList<ContentModule>> AppOrviaHomeFeed::secondaryModules(
    QString mediaTypes, QString bannerResolution)
{
    return m_in.cloud->homeSecondaryModules(
        {.mediaTypes = std::move(mediaTypes), .bannerResolution = std::move(bannerResolution)});
}

// An empty filter becomes "no value" for the cloud source: "" is sent as nullopt, while "audio" is
// sent as an optional holding "audio".
QCoro::Task<QList<ContentModule>> AppOrviaHomeFeed::recentModules(QString mediaTypes)
{
    return m_in.cloud->homeRecentModules(
        mediaTypes.isEmpty() ? std::nullopt : std::optional(mediaTypes));
}

QCoro::Task<QList<ContentModule>> AppOrviaHomeFeed::myPlaylistModules(QString mediaTypes)
{
    return m_in.cloud->homeMyPlaylistModules(std::move(mediaTypes));
}

QCoro::Task<QList<ContentModule>> AppOrviaHomeFeed::fillArtistImages(QList<ContentModule> modules)
{
    return ORVIA_UNIT::fillImages(m_in.fill, m_in.cloud, std::move(modules));
}

QString AppOrviaHomeFeed::memberId() const
{
    return m_in.auth->memberId();
}

bool AppOrviaHomeFeed::signedIn() const
{
    return m_in.auth->isAuthenticated();
}

// The control address is taken from the connection as it is when the call starts, or is an empty
// string if there is none. m_in.sync may be null here.
QCoro::Task<bool> AppOrviaHomeFeed::ensureSignedIn()
{
    return ensureOrviaSignIn(
        m_in.auth, m_in.sync, m_in.connection().controlApiBase().value_or(QString()), m_in.clock);
}

QString AppOrviaHomeFeed::deviceId() const
{
    return m_in.connection().deviceId.value_or(QString());
}

// Goes through the same runner as runFirstLoad, but passes true as its second argument where the
// first load leaves the default.
QCoro::Task<> AppOrviaHomeFeed::runDeviceRefresh(std::function<QCoro::Task<>()> load)
{
    return m_in.refresh->run(std::move(load), true);
}

QCoro::Task<> AppOrviaHomeFeed::runFirstLoad(std::function<QCoro::Task<>()> load)
{
    return m_in.refresh->run(std::move(load));
}

int AppOrviaHomeFeed::currentBranch() const
{
    return ORVIA_UNIT::branchOf(m_in.router);
}

NavigationContext AppOrviaHomeFeed::context() const
{
    return ORVIA_UNIT::contextOn(m_in.router);
}

// With an empty guard function each item is let through at once; calling the empty function
// instead would throw std::bad_function_call.
QCoro::Task<bool> AppOrviaHomeFeed::allowItem(ContentItem item)
{
    return m_in.guard ? m_in.guard(std::move(item)) : ORVIA_UNIT::answered(true);
}

QCoro::Task<bool> AppOrviaHomeFeed::channelAvailable(QString channelId)
{
    return ensureZiruzIruzChannelAvailable(m_in.tube, m_in.busy, m_in.toasts, std::move(channelId));
}

AppMusicHomeCloudFeed::AppMusicHomeCloudFeed(Inputs inputs) : m_in(std::move(inputs))
{ }

AppMusicHomeCloudFeed::~AppMusicHomeCloudFeed() = default;

// The music sets take no banner size, so the second argument is ignored here and in
// secondaryModules.
QCoro::Task<QList<ContentModule>> AppMusicHomeCloudFeed::primaryModules(QString mediaTypes, QString)
{
    return m_in.cloud->musicHomePrimaryModules({.mediaTypes = std::move(mediaTypes)});
}

QCoro::Task<QList<ContentModule>> AppMusicHomeCloudFeed::secondaryModules(
    QString mediaTypes, QString)
{
    return m_in.cloud->musicHomeSecondaryModules({.mediaTypes = std::move(mediaTypes)});
}

// Passes the filter on as it is, even when empty, unlike the home feed's version, which turns an
// empty one into "no value".
QCoro::Task<QList<ContentModule>> AppMusicHomeCloudFeed::recentModules(QString mediaTypes)
{
    return m_in.cloud->musicHomeRecentModules(std::move(mediaTypes));
}

QCoro::Task<QList<ContentModule>> AppMusicHomeCloudFeed::myPlaylistModules(QString mediaTypes)
{
    return m_in.cloud->homeMyPlaylistModules(std::move(mediaTypes));
}

bool AppMusicHomeCloudFeed::signedIn() const
{
    return m_in.auth->isAuthenticated();
}

// Starts no sign-in and waits for nothing: a signed-out member gets false straight away.
QCoro::Task<bool> AppMusicHomeCloudFeed::ensureSignedIn()
{
    return ORVIA_UNIT::answered(signedIn());
}

// Three cases end in an empty id: the connection holder has gone, its state has no loaded
// connection, or the loaded connection carries no device id.
QString AppMusicHomeCloudFeed::deviceId() const
{
    const std::optional<DeviceConnection> loaded
        = m_in.connection ? loadedConnection(m_in.connection->state()) : std::nullopt;
    return loaded ? loaded->deviceId.value_or(QString()) : QString();
}

QCoro::Task<> AppMusicHomeCloudFeed::runDeviceRefresh(std::function<QCoro::Task<>()> load)
{
    return m_in.refresh->run(std::move(load));
}

int AppMusicHomeCloudFeed::currentBranch() const
{
    return ORVIA_UNIT::branchOf(m_in.router);
}

NavigationContext AppMusicHomeCloudFeed::context() const
{
    return ORVIA_UNIT::contextOn(m_in.router);
}

QCoro::Task<bool> AppMusicHomeCloudFeed::allowItem(ContentItem item)
{
    return guardedByTheApp(m_in.guard, std::move(item), QString());
}

AppMusicMyTabFeed::AppMusicMyTabFeed(Inputs inputs) : m_in(std::move(inputs))
{ }

AppMusicMyTabFeed::~AppMusicMyTabFeed() = default;

// Both arguments are ignored, so the same rows are asked for whatever the filter.
QCoro::Task<QList<ContentModule>> AppMusicMyTabFeed::primaryModules(QString, QString)
{
    return m_in.my->modules();
}

QCoro::Task<QList<ContentModule>> AppMusicMyTabFeed::myPlaylistModules(QString)
{
    return m_in.my->myCollectionModules();
}

QString AppMusicMyTabFeed::memberId() const
{
    return m_in.auth->memberId();
}

bool AppMusicMyTabFeed::signedIn() const
{
    return m_in.auth->isAuthenticated();
}

// Answers true even while signed out, so it must not be read as proof of an account; signedIn()
// gives the real state.
QCoro::Task<bool> AppMusicMyTabFeed::ensureSignedIn()
{
    return ORVIA_UNIT::answered(true);
}

QString AppMusicMyTabFeed::deviceId() const
{
    return m_in.connection().deviceId.value_or(QString());
}

int AppMusicMyTabFeed::currentBranch() const
{
    return ORVIA_UNIT::branchOf(m_in.router);
}

NavigationContext AppMusicMyTabFeed::context() const
{
    return ORVIA_UNIT::contextOn(m_in.router);
}

QCoro::Task<bool> AppMusicMyTabFeed::allowItem(ContentItem item)
{
    return guardedByTheApp(m_in.guard, std::move(item), QString());
}

} // namespace orvia
