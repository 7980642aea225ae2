#pragma once

#include "orvia_one/features/bugs/bloc/bugs_theme_support.h"
#include "orvia_one/features/kugou/bloc/kugou_account_port.h"
#include "orvia_one/features/kugou/bloc/kugou_sub_pages.h"

#include <QPointer>
#include <QVariantMap>

#include <memory>

namespace orvia {

class AppDependencies;
class BugsSource;
class BugsThemeScreens;
class BusyController;
class Clock;
class KugouSource;
class KugouSubPages;
class PlayerAwareGoRouter;
class ServiceLoginGuard;
class ToastBloc;

// The arguments the router built its page `pageKey` with; empty when the page has gone.
[[nodiscard]] QVariantMap routeArgumentsOf(PlayerAwareGoRouter *router, int pageKey);

// Answers the Kugou sub pages from the root's objects: the connected streamer's control API
// base, the busy overlay, the Kugou source's songs of an item, and the router's pages (whose
// arguments and closing answer as if the page went once the router did).
class AppKugouSubPages final : public KugouSubPageRoutes, public KugouSubPageServices
{
public:
    AppKugouSubPages(AppDependencies &root, PlayerAwareGoRouter &router);
    ~AppKugouSubPages() override;
    AppKugouSubPages(const AppKugouSubPages &) = delete;
    AppKugouSubPages &operator=(const AppKugouSubPages &) = delete;

    [[nodiscard]] QVariantMap routeArguments(int pageKey) const override;
    void closePage(int pageKey, QVariant result) override;

    [[nodiscard]] std::optional<QString> controlApiBase() const override;
    QCoro::Task<> underBusy(std::function<QCoro::Task<>()> steps) override;
    QCoro::Task<ContentPage> detailItemsPage(ContentItem item, int offset, int limit) override;

private:
    const AppDependencies &m_root;
    QPointer<PlayerAwareGoRouter> m_router;
    QPointer<BusyController> m_busy;
    KugouSource *m_kugou;
};

// Answers the Bugs theme screen from the root's objects: the Bugs source's lists, the busy
// overlay (left out while `deviceErrorCovers` says the device error covers the interface), and
// the router's pages (whose arguments answer empty and pushes do nothing once the router went).
class AppBugsThemeSupport final : public BugsThemeServices, public BugsThemeRoutes
{
public:
    AppBugsThemeSupport(AppDependencies &root, PlayerAwareGoRouter &router,
        std::function<bool()> deviceErrorCovers);
    ~AppBugsThemeSupport() override;
    AppBugsThemeSupport(const AppBugsThemeSupport &) = delete;
    AppBugsThemeSupport &operator=(const AppBugsThemeSupport &) = delete;

    QCoro::Task<QList<ContentItem>> viewAll(ContentViewAll link) override;
    void showBusyWhile(std::function<QCoro::Task<>()> wait) override;
    [[nodiscard]] bool deviceErrorCovers() const override;

    [[nodiscard]] QVariantMap routeArguments(int pageKey) const override;
    void push(int pageKey, QString location, QVariant extra) override;

private:
    BugsSource *m_bugs;
    QPointer<PlayerAwareGoRouter> m_router;
    QPointer<BusyController> m_busy;
    std::function<bool()> m_deviceErrorCovers;
};

// The pages over the Bugs and Kugou screens: the Bugs theme screen, and the Kugou profile
// editor, quality screen and free-listening screen. Everything handed in must outlive them.
struct ServiceSubPages
{
    // What the Bugs theme screen asks of the app; gone after it.
    std::unique_ptr<AppBugsThemeSupport> bugsThemeSupport;
    std::unique_ptr<BugsThemeScreens> bugsTheme;
    // What the Kugou pages ask of the app; gone after them.
    std::unique_ptr<AppKugouSubPages> kugouSupport;
    std::unique_ptr<KugouSubPages> kugou;

    ServiceSubPages();
    ServiceSubPages(ServiceSubPages &&) noexcept;
    ServiceSubPages &operator=(ServiceSubPages &&) noexcept;
    ~ServiceSubPages();
};

// `kugouAccount`: the Kugou pages' account, reports and pages (the quality screen's locked
// tiers open the purchase page).
// `deviceErrorCovers`: whether the device error covers the interface (no busy overlay then).
[[nodiscard]] ServiceSubPages makeServiceSubPages(AppDependencies &root,
    PlayerAwareGoRouter &router, Clock *clock, ToastBloc *toasts, ServiceLoginGuard *loginGuard,
    KugouAccountPort kugouAccount, std::function<bool()> deviceErrorCovers = {});

} // namespace orvia
