#include "orvia_one/app/share_link_sources.h"

#include "interceptors/apple_music/apple_music_content_interceptor.h"
#include "interceptors/bugs/bugs_content_interceptor.h"
#include "interceptors/cloud/orvia_home_interceptor.h"
#include "interceptors/qobuz/qobuz_content_interceptor.h"
#include "interceptors/tidal/tidal_content_interceptor.h"
#include "orvia_one/app/app_dependencies.h"
#include "orvia_one/shared/content/content_nav.h"
#include "orvia_one/shared/content/content_provider.h"
#include "orvia_one/shared/content_list/content_all_source.h"
#include "orvia_one/router/player_aware_go_router.h"

#include <QPointer>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

QCoro::Task<std::optional<ContentItem>> noItem()
{
    co_return std::nullopt;
}

} // namespace ORVIA_UNIT
} // namespace

ShareTargetRouter::Sources shareLinkSources(
    const AppDependencies &root, PlayerAwareGoRouter &router)
{
    const AppDependencies *deps = &root;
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
        .videoItems = {},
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
            [deps, shown](QString key, QString route, QVariantMap extra) {
                return deps->contentNavigator().navigateToServiceDetail(
                    NavigationContext{.router = shown, .navigator = {}, .pageKey = -1},
                    QVariant(std::move(extra)), std::move(key), std::move(route), shown);
            },
    };
}

} // namespace orvia
