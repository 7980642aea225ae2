#include "orvia_one/app/service_sub_pages_wiring.h"

#include "core/busy_controller.h"
#include "core/detach.h"
#include "orvia_one/app/app_dependencies.h"
#include "orvia_one/features/bugs/bloc/bugs_theme_screens.h"
#include "orvia_one/features/kugou/bloc/kugou_sub_pages.h"
#include "orvia_one/router/page_stack_navigator.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "orvia_one/router/route_page.h"
#include "sources/bugs/bugs_source.h"
#include "sources/kugou/kugou_source.h"

#include <QPointer>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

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

AppKugouSubPages::AppKugouSubPages(AppDependencies &root, PlayerAwareGoRouter &router)
    : m_root(root), m_router(&router), m_busy(&root.busyController()), m_kugou(&root.kugouSource())
{ }

AppKugouSubPages::~AppKugouSubPages() = default;

QVariantMap AppKugouSubPages::routeArguments(int pageKey) const
{
    return routeArgumentsOf(m_router, pageKey);
}

void AppKugouSubPages::closePage(int, QVariant result)
{
    if (m_router)
        m_router->pop(result);
}

std::optional<QString> AppKugouSubPages::controlApiBase() const
{
    return m_root.connection().controlApiBase();
}

QCoro::Task<> AppKugouSubPages::underBusy(std::function<QCoro::Task<>()> steps)
{
    return runUnderBusy(m_busy, std::move(steps));
}

QCoro::Task<ContentPage> AppKugouSubPages::detailItemsPage(ContentItem item, int offset, int limit)
{
    return m_kugou->detailItemsPage(std::move(item), limit, offset);
}

AppBugsThemeSupport::AppBugsThemeSupport(
    AppDependencies &root, PlayerAwareGoRouter &router, std::function<bool()> deviceErrorCovers)
    : m_bugs(&root.bugsSource())
    , m_router(&router)
    , m_busy(&root.busyController())
    , m_deviceErrorCovers(std::move(deviceErrorCovers))
{ }

AppBugsThemeSupport::~AppBugsThemeSupport() = default;

QCoro::Task<QList<ContentItem>> AppBugsThemeSupport::viewAll(ContentViewAll link)
{
    return m_bugs->viewAll(std::move(link));
}

void AppBugsThemeSupport::showBusyWhile(std::function<QCoro::Task<>()> wait)
{
    detach(runUnderBusy(m_busy, std::move(wait)), u"bugs.theme.busy"_s);
}

bool AppBugsThemeSupport::deviceErrorCovers() const
{
    return m_deviceErrorCovers && m_deviceErrorCovers();
}

QVariantMap AppBugsThemeSupport::routeArguments(int pageKey) const
{
    return routeArgumentsOf(m_router, pageKey);
}

void AppBugsThemeSupport::push(int pageKey, QString location, QVariant extra)
{
    if (!m_router)
        return;
    const NavigationContext context = m_router->contextOf(pageKey);
    if (context.router)
        detach(
            context.router->push(std::move(location), std::move(extra)), u"bugs.theme.openTag"_s);
}

ServiceSubPages::ServiceSubPages() = default;
ServiceSubPages::ServiceSubPages(ServiceSubPages &&) noexcept = default;
ServiceSubPages &ServiceSubPages::operator=(ServiceSubPages &&) noexcept = default;
ServiceSubPages::~ServiceSubPages() = default;

ServiceSubPages makeServiceSubPages(AppDependencies &root, PlayerAwareGoRouter &router,
    Clock *clock, ToastBloc *toasts, ServiceLoginGuard *loginGuard, KugouAccountPort kugouAccount,
    std::function<bool()> deviceErrorCovers)
{
    ServiceSubPages pages;
    pages.bugsThemeSupport
        = std::make_unique<AppBugsThemeSupport>(root, router, std::move(deviceErrorCovers));
    pages.bugsTheme = std::make_unique<BugsThemeScreens>(BugsThemeScreens::Inputs{
        .services = pages.bugsThemeSupport.get(), .routes = pages.bugsThemeSupport.get()});
    pages.kugouSupport = std::make_unique<AppKugouSubPages>(root, router);
    pages.kugou = std::make_unique<KugouSubPages>(KugouSubPages::Inputs{.account = kugouAccount,
        .services = pages.kugouSupport.get(),
        .clock = clock,
        .toasts = toasts,
        .routes = pages.kugouSupport.get(),
        .kugouContent = &root.kugouSource(),
        .actions = &root.contentActionsServices(),
        .loginGuard = loginGuard,
        .chooser = {}});
    return pages;
}

} // namespace orvia
