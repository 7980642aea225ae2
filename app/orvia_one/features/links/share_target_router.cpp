#include "orvia_one/features/links/share_target_router.h"

#include "core/busy_controller.h"
#include "core/detach.h"
#include "core/logging.h"
#include "orvia_one/core/health/device_health_bloc.h"
#include "orvia_one/router/overlay_navigation.h"
#include "orvia_one/router/player_aware_go_router.h"

#include <QPointer>
#include <QVariantMap>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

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

QString serviceRoot(ShareService service)
{
    switch (service) {
    case ShareService::ZiruzIruz:
        return u"/orvia_tube"_s;
    case ShareService::AppleMusic:
        return u"/apple_music"_s;
    case ShareService::Tidal:
        return u"/tidal"_s;
    case ShareService::Qobuz:
        return u"/qobuz"_s;
    case ShareService::Bugs:
        return u"/bugs"_s;
    case ShareService::United:
        return u"/home"_s;
    }
    return u"/home"_s;
}

// Pushes the detail location once the player overlay is gone; the page's result is not
// waited for.
QCoro::Task<> pushDetail(PlayerAwareGoRouter *router, QString location, QVariantMap extra)
{
    if (router)
        detach(router->push(std::move(location), std::move(extra)), u"share.open"_s);
    co_return;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

ShareTargetRouter::ShareTargetRouter(PlayerAwareGoRouter &router, Hooks hooks)
    : m_router(router), m_hooks(std::move(hooks))
{ }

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

QCoro::Task<std::optional<ContentItem>> ShareTargetRouter::loadItem(ShareTarget target)
{
    if (!m_hooks.shareItem)
        co_return std::nullopt;
    const auto load = [shareItem = m_hooks.shareItem, target] { return shareItem(target); };
    try {
        QCoro::Task<std::optional<ContentItem>> loading
            = m_hooks.busy ? m_hooks.busy->run(load) : load();
        co_return co_await std::move(loading);
    } catch (const std::exception &error) {
        Logging::d(
            LogArea::Share, u"[share] route hydrate failed: "_s + QString::fromUtf8(error.what()));
    }
    co_return std::nullopt;
}

QCoro::Task<> ShareTargetRouter::routeShareTarget(ShareTarget target)
{
    Logging::d(LogArea::Share, u"[share] route raw="_s + target.toString());
    const DeviceHealthState *health = m_hooks.deviceHealth ? m_hooks.deviceHealth() : nullptr;
    if ((health && health->errorKind() != DeviceErrorKind::None)
        || m_router.location() == u"/device_error"_s) {
        const QString status = health ? deviceHealthStatusName(health->status) : u"none"_s;
        const QString kind = health ? deviceErrorKindName(health->errorKind()) : u"none"_s;
        Logging::d(LogArea::Share,
            u"[share] skip — device error overlay (status=%1 kind=%2)"_s.arg(status, kind));
        co_return;
    }
    const bool united = target.service == ShareService::United;
    if (united && (target.kind == ShareKind::Track || target.kind == ShareKind::Video))
        co_return;
    std::optional<ContentItemKind> kind = detailKind(target);
    if (united && !kind)
        kind = ContentItemKind::playlist;
    QPointer<PlayerAwareGoRouter> router(&m_router);
    QCoro::Task<std::optional<ContentItem>> loading = loadItem(target);
    std::optional<ContentItem> item = co_await std::move(loading);
    if (!router)
        co_return;
    const QString key = sourceKey(target.service);
    if (!kind) {
        // A list of what the service found; nothing found is said by a toast.
        if (!item) {
            if (m_hooks.toast)
                m_hooks.toast(u"share_fetch_failed"_s);
            co_return;
        }
    }
    if (!item)
        item = stubItem(target, *kind);
    Logging::d(LogArea::Share,
        u"[share] route "_s + (item->title.isEmpty() ? u"STUB"_s : u"hydrated"_s) + u' '
            + target.toString());
    const QVariantMap extra{{u"item"_s, QVariant::fromValue(*item)}, {u"source"_s, key}};
    if (united) {
        // A cloud item opens on the home tab, never under the full-window player.
        QString location = u"/home/content_detail"_s;
        detach(closePlayerOverlayThen(
                   NavigationContext{.router = router, .navigator = {}, .pageKey = -1},
                   [location, extra](
                       PlayerAwareGoRouter *shown) { return pushDetail(shown, location, extra); }),
            u"share.open"_s);
        co_return;
    }
    // Pushed, not gone to: the back arrow returns to where the user was. The page's result is
    // not waited for.
    detach(
        m_router.push(serviceRoot(target.service) + u"/content_detail"_s, extra), u"share.open"_s);
}

} // namespace orvia
