/*
 * Opens the page for a parsed share target. routeShareTarget first asks whether the device state
 * and the sign-in allow it, then sends the target down one of five paths: cloud, channel, cloud
 * video playlist, list or detail. A path loads what it needs through the optional hooks and ends
 * in a detached push, so routing is over before the page closes. Since the router can go away
 * during a wait, a QPointer to it is tested afterwards and the path gives up when it is null. In
 * minimize mode the page goes onto a tab's own stack.
 */
#include "orvia_one/features/links/share_target_router.h"

#include "core/busy_controller.h"
#include "core/detach.h"
#include "core/logging.h"
#include "data/dtos/ziruz_iruz_dto.h"
#include "orvia_one/app_state/health/device_health_bloc.h"
#include "orvia_one/features/links/share_link_parser.h"
#include "orvia_one/router/overlay_navigation.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "orvia_one/router/route_extras.h"
#include "orvia_one/router/shell_branches.h"
#include "orvia_one/shared/content/content_nav.h"
#include "orvia_one/shared/shell/music_service.h"
#include "services/streamer/device_call.h"
#include "sources/cloud/orvia_share.h"

#include <QPointer>
#include <QVariantMap>

#include <algorithm>
#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Nothing means the target has no detail page of its own: routeShareTarget then shows it as a
// list, and routeUnited treats it as a playlist. The video service gets nothing for every kind, so
// its playlists open as lists too, unless their id is numeric.
std::optional<ContentItemKind> detailKind(const ShareTarget &target)
{
    if (target.service == ShareService::ZiruzIruz)
        return std::nullopt;
    switch (target.kind) {
    case ShareKind::Album:
        return ContentItemKind::album;
    case ShareKind::Artist:
        return ContentItemKind::artist;
    case ShareKind::Playlist:
        return ContentItemKind::playlist;
    case ShareKind::Mix:
        return ContentItemKind::mix;
    default:
        return std::nullopt;
    }
}

// Pushes the detail location once the player overlay is gone; the page's result is not
// waited for.
QCoro::Task<> pushDetail(PlayerAwareGoRouter *router, QString location, QVariantMap extra)
{
    if (router)
        detach(router->push(std::move(location), std::move(extra)), u"share.open"_s);
    co_return;
}

// Pushes `route` with `extra` straight onto branch `branch`'s stack, when that stack is built;
// the page's result is not waited for.
void pushOnBranch(
    PlayerAwareGoRouter *router, int branch, const QString &route, const QVariant &extra)
{
    PageStackNavigator *stack = router ? router->branchNavigator(branch) : nullptr;
    if (!stack || !stack->isBuilt())
        return;
    detach(stack->push(router->buildPage(route, extra)), u"share.open"_s);
}

// Without a shell the router switches the branch itself, so `router` must not be null on that
// path; the caller has checked it.
void showBranch(PlayerAwareGoRouter *router, ShareLinkShell *shell, int index)
{
    if (shell)
        shell->openBranch(index);
    else
        router->goBranch(index);
}

// The service's branch back to its root, shown and announced; after the next frame the page
// goes on top, so the shell has laid the branch out before it comes. Without a service, the
// branch in view.
QCoro::Task<> showOnServiceBranch(PlayerAwareGoRouter *shownRouter,
    std::optional<MusicService> service, ShareLinkShell *shell, QString route, QVariant extra)
{
    QPointer<PlayerAwareGoRouter> router(shownRouter);
    if (!router)
        co_return;
    const int branch = service ? musicServiceBranch(*service) : router->shownBranchIndex();
    if (branch < 0 || branch >= ShellBranchCount)
        co_return;
    if (service) {
        // Cleared to its root first, so the shared page sits directly above the root and going
        // back does not lead through older pages.
        if (PageStackNavigator *stack = router->branchNavigator(branch))
            stack->popToFirst();
        showBranch(router, shell, branch);
    } else if (router->isShellShown() && router->currentBranch() != branch) {
        // Taken when the shell is in front but its current branch is not the one in view; a branch
        // already current is not announced again.
        showBranch(router, shell, branch);
    }
    QCoro::Task<> frame = router->endOfFrame();
    co_await std::move(frame);
    if (router)
        pushOnBranch(router, branch, route, extra);
}

// The content-detail page of the branch in view, pushed onto that branch's stack at once.
QCoro::Task<> showOnCurrentBranch(PlayerAwareGoRouter *router, QVariant detailExtra)
{
    if (!router)
        co_return;
    const int branch = router->shownBranchIndex();
    if (branch < 0 || branch >= ShellBranchCount)
        co_return;
    pushOnBranch(router, branch, detailRouteForBranch(branch), detailExtra);
}

// `load` under the busy overlay when there is one.
template<typename T>
QCoro::Task<T> underBusy(BusyController *busy, std::function<QCoro::Task<T>()> load)
{
    if (!busy) {
        QCoro::Task<T> loading = load();
        co_return co_await std::move(loading);
    }
    QCoro::Task<T> loading = busy->run(std::move(load));
    co_return co_await std::move(loading);
}

// An empty id is refused explicitly, as all_of is true for an empty range. "12345" passes, "PL12"
// and "-5" do not; the id stays text, so its length cannot overflow a number.
bool isWholeNumber(const QString &id)
{
    if (id.isEmpty())
        return false;
    return std::all_of(id.cbegin(), id.cend(), [](QChar c) { return c.isDigit(); });
}

QString rawSource(const ContentItem &item)
{
    if (!item.raw.is_object())
        return {};
    const auto found = item.raw.find("source");
    if (found == item.raw.end() || !found->is_string())
        return {};
    return QString::fromStdString(found->get<std::string>());
}

QString errorText(const std::exception &error)
{
    return QString::fromUtf8(error.what());
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The router is held by reference and must be alive when a route starts; the QPointers made from
// it cover the waits after that.
ShareTargetRouter::ShareTargetRouter(PlayerAwareGoRouter &router, Hooks hooks)
    : m_router(router), m_hooks(std::move(hooks))
{ }

// The same key picks the sign-in guard, the routes, the streaming service and the "source" field
// of a stub, so a changed spelling has to match in all of them. No default case is given, which
// lets a compiler warn about an enum value left out.
QString ShareTargetRouter::sourceKey(ShareService service)
{
    switch (service) {
    case ShareService::ZiruzIruz:
        return u"ZIRUZIRUZ"_s;
    case ShareService::AppleMusic:
        return u"APPLE_MUSIC"_s;
    case ShareService::Tidal:
        return u"TIDAL"_s;
    case ShareService::Qobuz:
        return u"QOBUZ"_s;
    case ShareService::Bugs:
        return u"BUGS"_s;
    case ShareService::United:
        return u"UNITED"_s;
    }
    return {};
}

// An item made from the target alone, used when nothing could be loaded. A Tidal playlist "abc"
// gets the raw fields id "abc", source "TIDAL" and uuid "abc"; a Bugs playlist repeats the id as
// "es_album_id" instead of "uuid".
ContentItem ShareTargetRouter::stubItem(const ShareTarget &target, ContentItemKind kind)
{
    ContentItem item;
    item.kind = kind;
    item.id = target.id;
    item.raw = Json::object();
    item.raw["id"] = target.id.toStdString();
    if (target.service == ShareService::United)
        item.raw["isOrvia"] = true;
    item.raw["source"] = sourceKey(target.service).toStdString();
    if (kind == ContentItemKind::mix)
        item.raw["type"] = "MIX";
    if (kind == ContentItemKind::playlist && target.service == ShareService::Tidal)
        item.raw["uuid"] = target.id.toStdString();
    if (kind == ContentItemKind::playlist && target.service == ShareService::Bugs) {
        item.raw["es_album_id"] = target.id.toStdString();
        item.raw["realType"] = "MUSIC_PD";
    }
    return item;
}

bool ShareTargetRouter::deviceBlocksShare() const
{
    const DeviceHealthState *health = m_hooks.guards ? m_hooks.guards->deviceHealth() : nullptr;
    // Either sign blocks: an error kind from the health state, or the error page being in view.
    // With no health state the location alone decides, and the log then says "none" for both
    // fields.
    if ((!health || health->errorKind() == DeviceErrorKind::None)
        && m_router.location() != u"/device_error"_s)
        return false;
    const QString status = health ? deviceHealthStatusName(health->status) : u"none"_s;
    const QString kind = health ? deviceErrorKindName(health->errorKind()) : u"none"_s;
    Logging::d(LogArea::Share,
        u"[share] skip — device error overlay (status=%1 kind=%2)"_s.arg(status, kind));
    return true;
}

void ShareTargetRouter::toast(const QString &key) const
{
    if (m_hooks.toasts)
        m_hooks.toasts->toast(key);
}

QCoro::Task<> ShareTargetRouter::routeShareTarget(ShareTarget target)
{
    Logging::d(LogArea::Share, u"[share] route raw="_s + target.toString());
    // Comes before the sign-in guard, so a blocked link does not raise a sign-in notice over the
    // device error.
    if (deviceBlocksShare())
        co_return;
    QPointer<PlayerAwareGoRouter> router(&m_router);
    const QString key = sourceKey(target.service);
    if (m_hooks.guards) {
        QCoro::Task<bool> guarding = m_hooks.guards->ensureServiceLoggedIn(key);
        const bool signedIn = co_await std::move(guarding);
        if (!signedIn || !router)
            co_return;
    }
    // The cloud and channel paths branch off before the route lookup: the first tests for its
    // source itself, the second opens a fixed route.
    if (target.service == ShareService::United) {
        QCoro::Task<> routing = routeUnited(std::move(target));
        co_await std::move(routing);
        co_return;
    }
    if (target.service == ShareService::ZiruzIruz && target.kind == ShareKind::Channel) {
        QCoro::Task<> routing = routeChannel(std::move(target));
        co_await std::move(routing);
        co_return;
    }
    const std::optional<Routes> routes = m_hooks.pages ? m_hooks.pages->routes(key) : std::nullopt;
    if (!routes) {
        Logging::d(LogArea::Share, u"[share] skip — no source for "_s + key);
        co_return;
    }
    const bool listPlaylist
        = target.kind == ShareKind::Playlist || target.kind == ShareKind::ListPlaylist;
    // The id's shape decides where a video playlist is loaded from: "12345" goes to the cloud,
    // "PLx9" falls through to the list path.
    if (target.service == ShareService::ZiruzIruz && listPlaylist && isWholeNumber(target.id)) {
        QCoro::Task<> routing = routeCloudVideoPlaylist(std::move(target), *routes);
        co_await std::move(routing);
        co_return;
    }
    const std::optional<ContentItemKind> kind = detailKind(target);
    // A Tidal track, for example, has no detail kind and opens as a list of one; a Tidal album
    // goes on to routeDetail.
    if (!kind) {
        QCoro::Task<> routing = routeList(std::move(target), *routes);
        co_await std::move(routing);
        co_return;
    }
    QCoro::Task<> routing = routeDetail(std::move(target), *kind, *routes);
    co_await std::move(routing);
}

QCoro::Task<> ShareTargetRouter::routeChannel(ShareTarget target)
{
    QPointer<PlayerAwareGoRouter> router(&m_router);
    bool available = false;
    if (m_hooks.pages) {
        // The check shows its own toast when the channel cannot be shown; the one below covers the
        // case without pages, where nothing was asked.
        QCoro::Task<bool> checking = m_hooks.pages->channelAvailable(target.id);
        available = co_await std::move(checking);
    } else {
        toast(u"orvia_tube_channel_not_found"_s);
    }
    if (!available || !router)
        co_return;
    openShare(sourceKey(target.service), u"/orvia_tube/channel"_s, QVariant(target.id));
}

// A numeric playlist id of the video service names a playlist of the maker's cloud: asked for
// as anyone's first, then as the member's own.
QCoro::Task<> ShareTargetRouter::routeCloudVideoPlaylist(ShareTarget target, Routes routes)
{
    QPointer<PlayerAwareGoRouter> router(&m_router);
    const QString key = sourceKey(target.service);
    std::optional<ContentItem> item;
    // The second try is reached when the first finds nothing or fails, since fetchOrviaPlaylist
    // turns both into none. A hit ends the loop, so the member's own copy is not asked for.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const bool isOrvia = attempt == 1;
        QCoro::Task<std::optional<ContentItem>> loading = fetchOrviaPlaylist({.id = target.id,
            .fallbackSource = key,
            .isOrvia = isOrvia,
            .mediaTypes = u"YOUTUBE"_s});
        item = co_await std::move(loading);
        if (!router)
            co_return;
        if (item)
            break;
    }
    if (!item) {
        toast(u"share_fetch_failed"_s);
        co_return;
    }
    openShare(key, routes.detail, QVariant::fromValue(*item));
}

QCoro::Task<> ShareTargetRouter::routeList(ShareTarget target, Routes routes)
{
    QPointer<PlayerAwareGoRouter> router(&m_router);
    QList<ContentItem> items;
    // A failed load leaves the list empty and so ends in the same toast as an empty result.
    try {
        QCoro::Task<QList<ContentItem>> loading = underBusy<QList<ContentItem>>(
            m_hooks.busy, [this, target] { return fetchListItems(target); });
        items = co_await std::move(loading);
    } catch (const std::exception &error) {
        Logging::d(LogArea::Share, u"[share] route list failed: "_s + errorText(error));
    }
    if (!router)
        co_return;
    if (items.isEmpty()) {
        toast(u"share_fetch_failed"_s);
        co_return;
    }
    const QString key = sourceKey(target.service);
    // Read before the items are moved into the list source on the next line; the first item names
    // the whole page.
    const QString title = items.first().title;
    QVariant source = m_hooks.pages ? m_hooks.pages->listSource(std::move(items)) : QVariant();
    openShare(key, routes.viewAll, viewAllRouteExtra(std::move(source), title));
}

// Tries up to three sources in turn: the streaming service, for a playlist also the maker's cloud,
// and last a stub. The page therefore opens even when these loads fail, unlike the list path.
QCoro::Task<> ShareTargetRouter::routeDetail(
    ShareTarget target, ContentItemKind kind, Routes routes)
{
    QPointer<PlayerAwareGoRouter> router(&m_router);
    std::optional<ContentItem> item;
    try {
        QCoro::Task<std::optional<ContentItem>> loading = underBusy<std::optional<ContentItem>>(
            m_hooks.busy, [this, target, kind] { return fetchShareItem(target, kind); });
        item = co_await std::move(loading);
    } catch (const std::exception &error) {
        Logging::d(LogArea::Share, u"[share] route hydrate failed: "_s + errorText(error));
    }
    if (!router)
        co_return;
    const QString key = sourceKey(target.service);
    // A playlist the service does not know may be one of the cloud's; `key` is passed along so
    // that it is still shown under the shared service if the cloud names no source.
    if (!item && kind == ContentItemKind::playlist) {
        QCoro::Task<std::optional<ContentItem>> loading
            = fetchOrviaPlaylist({.id = target.id, .fallbackSource = key});
        item = co_await std::move(loading);
        if (!router)
            co_return;
        if (item) {
            Logging::d(LogArea::Share,
                u"[share] route orvia fallback id=%1 title=\"%2\" image=%3 source=%4"_s.arg(
                    target.id, item->title, item->imageUrl.value_or(QString()), rawSource(*item)));
        }
    }
    // Noted before the item is filled in, because afterwards the log line could not tell a stub
    // from a loaded item.
    const bool stub = !item;
    if (stub)
        item = stubItem(target, kind);
    const QString thumbnail = orvia_share::thumbnail(*item);
    if (!thumbnail.isEmpty())
        item->imageUrl = thumbnail;
    Logging::d(LogArea::Share,
        u"[share] route %1 service=%2 kind=%3 id=%4 title=\"%5\" image=%6"_s.arg(
            stub ? u"STUB"_s : u"hydrated"_s, key, shareKindName(target.kind), target.id,
            item->title, item->imageUrl.value_or(QString())));
    openShare(key, routes.detail, QVariant::fromValue(*item));
}

// The maker's cloud: its tracks and videos are not opened; a channel, shorts or list playlist
// counts as a playlist.
QCoro::Task<> ShareTargetRouter::routeUnited(ShareTarget target)
{
    if (target.kind == ShareKind::Track || target.kind == ShareKind::Video)
        co_return;
    // An album, artist or mix keeps its kind and goes on as a stub, since a playlist is the one
    // kind loaded from the cloud here; a ListPlaylist becomes a playlist and is loaded.
    const ContentItemKind kind = detailKind(target).value_or(ContentItemKind::playlist);
    QPointer<PlayerAwareGoRouter> router(&m_router);
    std::optional<ContentItem> item;
    if (kind == ContentItemKind::playlist) {
        QCoro::Task<std::optional<ContentItem>> loading = fetchOrviaPlaylist({.id = target.id});
        item = co_await std::move(loading);
        if (!router)
            co_return;
    }
    if (!item)
        item = stubItem(target, kind);
    Logging::d(LogArea::Share,
        u"[share] route united id=%1 title=\"%2\" image=%3"_s.arg(
            target.id, item->title, item->imageUrl.value_or(QString())));
    const QString key = sourceKey(target.service);
    // Asked only for whether the source exists; the routes themselves are not used, as the
    // location below is fixed.
    if (!m_hooks.pages || !m_hooks.pages->routes(key))
        co_return;
    QVariantMap extra = detailRouteExtra(QVariant::fromValue(*item), key);
    if (isMinimized()) {
        openShareOnCurrentTab(std::move(extra));
        co_return;
    }
    // A cloud item opens on the home tab, never under the full-window player.
    QString location = u"/home/content_detail"_s;
    // The closure copies the location and the extra, because it can run after this coroutine has
    // ended.
    detach(
        closePlayerOverlayThen(NavigationContext{.router = router, .navigator = {}, .pageKey = -1},
            [location, extra](
                PlayerAwareGoRouter *shown) { return pushDetail(shown, location, extra); }),
        u"share.open"_s);
}

// Gives the items of a target without a detail page. For the music services an empty list covers a
// missing hook and an item not found alike; an exception passes on to routeList.
QCoro::Task<QList<ContentItem>> ShareTargetRouter::fetchListItems(ShareTarget target)
{
    switch (target.service) {
    case ShareService::ZiruzIruz: {
        QCoro::Task<QList<ContentItem>> loading = fetchZiruzIruzItems(std::move(target));
        co_return co_await std::move(loading);
    }
    case ShareService::AppleMusic:
    case ShareService::Tidal:
    case ShareService::Qobuz:
    case ShareService::Bugs: {
        if (!m_hooks.sources)
            co_return QList<ContentItem>{};
        // Whatever is not a video is asked for as a track, since kinds with a detail page did not
        // come this way.
        const ContentItemKind kind
            = target.kind == ShareKind::Video ? ContentItemKind::video : ContentItemKind::track;
        QCoro::Task<std::optional<ContentItem>> loading
            = m_hooks.sources->serviceItem(sourceKey(target.service), kind, target.id);
        const std::optional<ContentItem> item = co_await std::move(loading);
        if (!item)
            co_return QList<ContentItem>{};
        co_return QList<ContentItem>{*item};
    }
    // Not reached from routeShareTarget, which sends cloud targets to routeUnited; the case keeps
    // the switch complete.
    case ShareService::United:
        break;
    }
    co_return QList<ContentItem>{};
}

// Albums, artists, mixes and channels are not the video site's.
QCoro::Task<QList<ContentItem>> ShareTargetRouter::fetchZiruzIruzItems(ShareTarget target)
{
    ShareTargetSources *site = m_hooks.sources;
    QList<Json> tracks;
    switch (target.kind) {
    case ShareKind::Track:
    case ShareKind::Video:
        if (site) {
            QString watch = ShareLinkParser::videoWatchUrl(target.id).toString(QUrl::FullyEncoded);
            QCoro::Task<QList<Json>> loading = site->videoTrackItems(std::move(watch));
            tracks = co_await std::move(loading);
        }
        // A short is not always listed under its watch address.
        [[fallthrough]];
    case ShareKind::Shorts:
        // Runs for a short, or for a video whose watch address gave nothing; when the lookup above
        // found entries, it is skipped.
        if (tracks.isEmpty() && site) {
            QCoro::Task<std::optional<Json>> loading = site->videoShortTrack(target.id);
            std::optional<Json> single = co_await std::move(loading);
            if (single)
                tracks.append(std::move(*single));
        }
        break;
    case ShareKind::Playlist:
    case ShareKind::ListPlaylist:
        if (site) {
            QString playlist
                = ShareLinkParser::videoPlaylistUrl(target.id).toString(QUrl::FullyEncoded);
            QCoro::Task<QList<Json>> loading = site->videoPlaylistItems(std::move(playlist));
            tracks = co_await std::move(loading);
        }
        break;
    default:
        break;
    }
    co_return ZiruzIruzDto::items(device_call::jsonArray(std::move(tracks)));
}

QCoro::Task<std::optional<ContentItem>> ShareTargetRouter::fetchShareItem(
    ShareTarget target, ContentItemKind kind)
{
    if (target.service == ShareService::ZiruzIruz || target.service == ShareService::United
        || !m_hooks.sources)
        co_return std::nullopt;
    QCoro::Task<std::optional<ContentItem>> loading
        = m_hooks.sources->serviceItem(sourceKey(target.service), kind, target.id);
    co_return co_await std::move(loading);
}

QCoro::Task<std::optional<ContentItem>> ShareTargetRouter::fetchOrviaPlaylist(
    CloudPlaylistRequest request)
{
    if (!m_hooks.sources)
        co_return std::nullopt;
    try {
        // The lambda takes the sources pointer and a copy of the request rather than `this`, so
        // the load itself does not touch the router object.
        QCoro::Task<std::optional<ContentItem>> loading
            = underBusy<std::optional<ContentItem>>(m_hooks.busy,
                [sources = m_hooks.sources, request] { return sources->cloudPlaylist(request); });
        co_return co_await std::move(loading);
    } catch (const std::exception &error) {
        Logging::d(
            LogArea::Share, u"[share] orvia playlist fallback failed: "_s + errorText(error));
    }
    co_return std::nullopt;
}

bool ShareTargetRouter::isMinimized() const
{
    return m_hooks.shell && m_hooks.shell->minimizeApp();
}

// Pushed, not gone to: the back arrow returns to where the user was. The page's result is not
// waited for.
void ShareTargetRouter::openShare(QString key, QString route, QVariant extra)
{
    // Minimize mode is tested first, as there the page goes onto the service's own stack;
    // otherwise the pages hook opens it, and without that hook the router pushes it directly.
    if (isMinimized()) {
        openShareOnServiceTab(std::move(key), std::move(route), std::move(extra));
        return;
    }
    if (m_hooks.pages) {
        detach(m_hooks.pages->open(std::move(key), std::move(route), std::move(extra)),
            u"share.open"_s);
        return;
    }
    detach(m_router.push(std::move(route), std::move(extra)), u"share.open"_s);
}

void ShareTargetRouter::openShareOnServiceTab(QString key, QString route, QVariant extra)
{
    QPointer<PlayerAwareGoRouter> router(&m_router);
    // The arguments move into the closure, which outlives this call. The shell is captured as a
    // bare pointer, so it has to stay alive until the overlay has closed and the branch is shown.
    detach(
        closePlayerOverlayThen(NavigationContext{.router = router, .navigator = {}, .pageKey = -1},
            [service = musicServiceForPlayType(key), shell = m_hooks.shell,
                route = std::move(route), extra = std::move(extra)](PlayerAwareGoRouter *shown) {
                return showOnServiceBranch(shown, service, shell, route, extra);
            }),
        u"share.open"_s);
}

void ShareTargetRouter::openShareOnCurrentTab(QVariant detailExtra)
{
    QPointer<PlayerAwareGoRouter> router(&m_router);
    // The branch is picked when the closure runs, after the overlay has closed, not when the share
    // arrived.
    detach(
        closePlayerOverlayThen(NavigationContext{.router = router, .navigator = {}, .pageKey = -1},
            [detailExtra = std::move(detailExtra)](
                PlayerAwareGoRouter *shown) { return showOnCurrentBranch(shown, detailExtra); }),
        u"share.open"_s);
}

} // namespace orvia
