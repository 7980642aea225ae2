#include "orvia_one/app/kugou_tab_wiring.h"

#include "core/detach.h"
#include "orvia_one/app/app_dependencies.h"
#include "orvia_one/core/events/refresh_hooks.h"
#include "orvia_one/features/kugou/bloc/kugou_tab_screens.h"
#include "orvia_one/features/service_auth/bloc/kugou_auth_bloc.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "orvia_one/shared/content/content_nav.h"
#include "sources/kugou/kugou_content_interceptor.h"

#include <QPointer>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

QCoro::Task<KugouRecommendPage> albumsOf(
    KugouContentInterceptor *kugou, QList<KugouPerfectionFilterSelection> filter, int page)
{
    auto load = kugou->fetchPerfectionAlbums(std::move(filter), page);
    const KugouContentInterceptor::Page answer = co_await std::move(load);
    co_return KugouRecommendPage{answer.items, answer.total};
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

std::unique_ptr<KugouTabScreens> makeKugouTabScreens(AppDependencies &root,
    PlayerAwareGoRouter *router, DialogService *dialogs, GridColumns *gridColumns, Clock *clock,
    KugouAccountPort account, KugouDeviceRefresh deviceRefresh)
{
    KugouAuthBloc *auth = &root.kugouAuthBloc();
    QPointer<KugouAuthBloc> kugou(auth);
    QPointer<PlayerAwareGoRouter> shown(router);
    const auto connection = root.connectionGetter();
    KugouContentInterceptor *content = &root.kugouContentInterceptor();
    const ContentNavigator *navigator = &root.contentNavigator();
    const auto signedIn = [kugou] { return kugou && kugou->isSignedIn(); };
    KugouAccountPaneInputs pane{.signIn = auth,
        .account = account,
        .controlApiBase = [connection] { return connection().controlApiBase(); },
        .dialogs = dialogs,
        .clock = clock};
    KugouRecommendTabInputs recommend{
        .port = {.tagGroups = [content] { return content->fetchPerfectionTagGroups(); },
            .albums = [content](QList<KugouPerfectionFilterSelection> filter,
                          int page) { return albumsOf(content, std::move(filter), page); }},
        .signIn = auth,
        .signedIn = signedIn,
        .openAlbum =
            [shown, navigator](ContentItem album) {
                if (shown)
                    detach(navigator->navigateToDetail(
                               shown->contextOf(-1), std::move(album), u"KUGOU"_s),
                        u"kugouTab.album"_s);
            },
        .gridColumns = gridColumns,
        .events = deviceRefresh.events,
        .runDeviceRefresh =
            [runner = DeviceRefreshRunner(
                 {.busy = &root.busyController(), .suppression = deviceRefresh.suppression})](
                std::function<QCoro::Task<>()> reload) mutable {
                detach(runner.run(std::move(reload), true), u"kugouTab.deviceRefresh"_s);
            }};
    return std::make_unique<KugouTabScreens>(std::move(pane), std::move(recommend));
}

} // namespace orvia
