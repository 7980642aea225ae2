#include "orvia_one/app/share_link_sources.h"

#include "core/busy_controller.h"
#include "orvia_one/app/app_dependencies.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "orvia_one/shared/content/content_nav.h"
#include "orvia_one/shared/content/content_provider.h"
#include "orvia_one/shared/content_list/content_all_source.h"
#include "services/newpipe/newpipe_dio_service.h"
#include "sources/apple_music/apple_music_content_interceptor.h"
#include "sources/bugs/bugs_content_interceptor.h"
#include "sources/cloud/orvia_home_interceptor.h"
#include "sources/qobuz/qobuz_content_interceptor.h"
#include "sources/tidal/tidal_content_interceptor.h"
#include "sources/tube/tube_interceptor.h"
#include "ui_kit/toast_bloc.h"

#include <QPointer>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

QCoro::Task<std::optional<ContentItem>> noItem()
{
    co_return std::nullopt;
}

void showToast(const QPointer<ToastBloc> &toasts, const QString &key)
{
    if (toasts)
        toasts->showKey(key);
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// Shared links and the item action sheet ask here before they open a channel.
QCoro::Task<bool> ensureZiruzIruzChannelAvailable(
    TubeInterceptor *tube, BusyController *busy, QPointer<ToastBloc> toasts, QString channelId)
{
    const QString id = channelId.trimmed();
    if (id.isEmpty()) {
        showToast(toasts, u"orvia_tube_channel_not_found"_s);
        co_return false;
    }
    try {
        QCoro::Task<Json> reading = busy->run([tube, id] { return tube->channelDetail(id); });
        const Json channel = co_await std::move(reading);
        if (channel.is_object() && !channel.empty())
            co_return true;
        showToast(toasts, u"orvia_tube_channel_not_found"_s);
    } catch (const NewpipeChannelException &error) {
        showToast(toasts,
            error.isTopicChannel() ? u"orvia_tube_channel_unsupported"_s
                                   : u"orvia_tube_channel_not_found"_s);
    }
    co_return false;
}

ShareTargetRouter::Sources shareLinkSources(
    const AppDependencies &root, PlayerAwareGoRouter &router, ToastBloc *toasts)
{
    const AppDependencies *deps = &root;
    TubeInterceptor *tube = &root.tubeInterceptor();
    QPointer<PlayerAwareGoRouter> shown(&router);
    return {
        .serviceItem = [deps](QString key, ContentItemKind kind,
                           QString id) -> QCoro::Task<std::optional<ContentItem>> {
            if (key == u"TIDAL")
                return deps->tidalContentInterceptor().shareItem(kind, std::move(id));
            if (key == u"QOBUZ")
                return deps->qobuzContentInterceptor().shareItem(kind, std::move(id));
            if (key == u"BUGS")
                return deps->bugsContentInterceptor().shareItem(kind, std::move(id));
            if (key == u"APPLE_MUSIC")
                return deps->appleMusicContentInterceptor().shareItem(kind, std::move(id));
            return ORVIA_UNIT::noItem();
        },
        .cloudPlaylist =
            [deps](ShareTargetRouter::CloudPlaylistRequest request) {
                return deps->orviaHomeInterceptor().sharePlaylistById(std::move(request.id),
                    std::move(request.fallbackSource), request.isOrvia,
                    std::move(request.mediaTypes));
            },
        .videoSite = {.trackItems = [tube](QString url) { return tube->youtubeTrackItems(url); },
            .shortTrack = [tube](QString videoId) { return tube->youtubeShortTrack(videoId); },
            .playlistItems = [tube](QString url) { return tube->youtubePlaylistItems(url); }},
        .channelAvailable =
            [tube, busy = &root.busyController(), toasts = QPointer(toasts)](QString channelId) {
                return ensureZiruzIruzChannelAvailable(tube, busy, toasts, channelId);
            },
        .routes = [deps](const QString &key) -> std::optional<ShareTargetRouter::Routes> {
            const std::optional<ContentProvider> provider
                = contentProviderForSource(deps->contentSources(), key);
            if (!provider)
                return std::nullopt;
            return ShareTargetRouter::Routes{
                .detail = provider->detailRoute(), .viewAll = provider->viewAllRoute()};
        },
        .listSource =
            [](QList<ContentItem> items) {
                return QVariant::fromValue(
                    ContentAllSource{.kind = ContentAllStatic{.items = std::move(items)}});
            },
        .open =
            [deps, shown](QString key, QString route, QVariant extra) {
                return deps->contentNavigator().navigateToServiceDetail(
                    NavigationContext{.router = shown, .navigator = {}, .pageKey = -1},
                    std::move(extra), std::move(key), std::move(route), shown);
            },
    };
}

} // namespace orvia
