#include "orvia_one/app/service_sub_pages_wiring.h"

#include "core/busy_controller.h"
#include "core/detach.h"
#include "orvia_one/app/app_dependencies.h"
#include "orvia_one/features/bugs/bloc/bugs_theme_screens.h"
#include "orvia_one/features/kugou/bloc/kugou_sub_pages.h"
#include "orvia_one/features/service_auth/bloc/kugou_auth_bloc.h"
#include "orvia_one/router/page_stack_navigator.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "orvia_one/router/route_page.h"
#include "sources/bugs/bugs_content_interceptor.h"
#include "sources/kugou/kugou_content_interceptor.h"

#include <QPointer>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

QCoro::Task<> refreshProfile(KugouAuthBloc *kugou, QString base)
{
    const ServiceAuthReply reply;
    kugou->add(KugouAuthRefreshProfileEvent{.controlApiBase = std::move(base), .completer = reply});
    QCoro::Task<ResultValue<>> answering = reply.future();
    co_await std::move(answering);
}

QCoro::Task<> runUnderBusy(QPointer<BusyController> busy, std::function<QCoro::Task<>()> steps)
{
    if (!busy) {
        QCoro::Task<> running = steps();
        co_await std::move(running);
        co_return;
    }
    QCoro::Task<> running = busy->run(std::move(steps));
    co_await std::move(running);
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

KugouAccountPort kugouAccountPortOf(
    KugouAuthBloc &kugou, std::function<QCoro::Task<>()> openVipPayment)
{
    KugouAuthBloc *bloc = &kugou;
    return {.signedInUser = [bloc] { return bloc->user(); },
        .updateAvatar = [bloc](QString picture) { return bloc->updateAvatar(std::move(picture)); },
        .updateNickname
        = [bloc](QString nickname) { return bloc->updateNickname(std::move(nickname)); },
        .refreshProfile = [bloc](QString base) { return refreshProfile(bloc, std::move(base)); },
        .getQualitySetting
        = [bloc](QString base) { return bloc->getQualitySetting(std::move(base)); },
        .setQualitySetting =
            [bloc](QString base, Json setting) {
                return bloc->setQualitySetting(std::move(base), std::move(setting));
            },
        .reportPageClick = [bloc](QString page) { bloc->reportPageClick(page); },
        .openVipPayment = std::move(openVipPayment)};
}

QVariantMap routeArgumentsOf(PlayerAwareGoRouter *router, int pageKey)
{
    PageStackNavigator *navigator = router ? router->navigatorOf(pageKey) : nullptr;
    if (!navigator)
        return {};
    for (const RoutePage &page : navigator->pages()) {
        if (page.key == pageKey)
            return page.screen.arguments;
    }
    return {};
}

ServiceSubPages::ServiceSubPages() = default;
ServiceSubPages::ServiceSubPages(ServiceSubPages &&) noexcept = default;
ServiceSubPages &ServiceSubPages::operator=(ServiceSubPages &&) noexcept = default;
ServiceSubPages::~ServiceSubPages() = default;

ServiceSubPages makeServiceSubPages(AppDependencies &root, PlayerAwareGoRouter &router,
    Clock *clock, ToastBloc *toasts, ServiceLoginGuard *loginGuard,
    std::function<QCoro::Task<>()> openVipPayment, std::function<bool()> deviceErrorCovers)
{
    QPointer<PlayerAwareGoRouter> routerRef(&router);
    QPointer<BusyController> busy(&root.busyController());
    auto arguments = [routerRef](int pageKey) { return routeArgumentsOf(routerRef, pageKey); };
    auto underBusy = [busy](std::function<QCoro::Task<>()> steps) {
        return runUnderBusy(busy, std::move(steps));
    };
    ServiceSubPages pages;
    BugsContentInterceptor *bugs = &root.bugsContentInterceptor();
    pages.bugsTheme = std::make_unique<BugsThemeScreens>(BugsThemeScreens::Inputs{
        .viewAll = [bugs](ContentViewAll link) { return bugs->viewAll(std::move(link)); },
        .routeArguments = arguments,
        .push =
            [routerRef](int pageKey, QString location, QVariant extra) {
                if (!routerRef)
                    return;
                const NavigationContext context = routerRef->contextOf(pageKey);
                if (context.router)
                    detach(context.router->push(std::move(location), std::move(extra)),
                        u"bugs.theme.openTag"_s);
            },
        .showBusyWhile =
            [underBusy](std::function<QCoro::Task<>()> wait) {
                detach(underBusy(std::move(wait)), u"bugs.theme.busy"_s);
            },
        .deviceErrorCovers = std::move(deviceErrorCovers)});
    KugouContentInterceptor *kugou = &root.kugouContentInterceptor();
    pages.kugou = std::make_unique<KugouSubPages>(KugouSubPages::Inputs{
        .account = kugouAccountPortOf(root.kugouAuthBloc(), std::move(openVipPayment)),
        .controlApiBase
        = [connection = root.connectionGetter()] { return connection().controlApiBase(); },
        .clock = clock,
        .toasts = toasts,
        .routeArguments = arguments,
        .closePage =
            [routerRef](int, QVariant result) {
                if (routerRef)
                    routerRef->pop(result);
            },
        .underBusy = underBusy,
        .kugouContent = kugou,
        .detailItemsPage
        = [kugou](ContentItem item, int offset,
              int limit) { return kugou->detailItemsPage(std::move(item), limit, offset); },
        .actions = &root.contentActionsServices(),
        .loginGuard = loginGuard,
        .chooser = {}});
    return pages;
}

} // namespace orvia
