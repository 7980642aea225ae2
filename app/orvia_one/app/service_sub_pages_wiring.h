#pragma once

#include "orvia_one/features/kugou/bloc/kugou_account_port.h"

#include <QVariantMap>

#include <memory>

namespace orvia {

class AppDependencies;
class BugsThemeScreens;
class Clock;
class KugouAuthBloc;
class KugouSubPages;
class PlayerAwareGoRouter;
class ServiceLoginGuard;
class ToastBloc;

// What the Kugou account screens ask of Kugou's sign-in state holder, which must outlive them.
[[nodiscard]] KugouAccountPort kugouAccountPortOf(
    KugouAuthBloc &kugou, std::function<QCoro::Task<>()> openVipPayment = {});

// The arguments the router built its page `pageKey` with; empty when the page has gone.
[[nodiscard]] QVariantMap routeArgumentsOf(PlayerAwareGoRouter *router, int pageKey);

// The pages over the Bugs and Kugou screens: the Bugs theme screen, and the Kugou profile
// editor, quality screen and free-listening screen. Everything handed in must outlive them.
struct ServiceSubPages
{
    std::unique_ptr<BugsThemeScreens> bugsTheme;
    std::unique_ptr<KugouSubPages> kugou;

    ServiceSubPages();
    ServiceSubPages(ServiceSubPages &&) noexcept;
    ServiceSubPages &operator=(ServiceSubPages &&) noexcept;
    ~ServiceSubPages();
};

// `openVipPayment` opens Kugou's purchase page (the quality screen's locked tiers).
// `deviceErrorCovers`: whether the device error covers the interface (no busy overlay then).
[[nodiscard]] ServiceSubPages makeServiceSubPages(AppDependencies &root,
    PlayerAwareGoRouter &router, Clock *clock, ToastBloc *toasts, ServiceLoginGuard *loginGuard,
    std::function<QCoro::Task<>()> openVipPayment, std::function<bool()> deviceErrorCovers = {});

} // namespace orvia
