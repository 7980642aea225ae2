#include "orvia_one/features/links/link_intake.h"

#include "core/shell_layout_store.h"
#include "orvia_one/core/connection/device_account_sync_status.h"
#include "orvia_one/core/health/device_health_bloc.h"
#include "orvia_one/features/links/deep_link_source.h"
#include "orvia_one/features/links/share_intent_controller.h"
#include "orvia_one/features/links/share_intent_gate.h"
#include "orvia_one/features/links/share_link_resolver.h"
#include "orvia_one/features/links/share_target_router.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "orvia_one/shared/content/service_login_guard.h"
#include "ui_kit/toast_bloc.h"

#include <QPointer>

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Waits until the streamer's login has been read into the app, while the status is there.
QCoro::Task<> waitUntilOrviaReady(QPointer<DeviceAccountSyncStatus> status)
{
    if (!status)
        co_return;
    QCoro::Task<> waiting = status->waitUntilOrviaReady();
    co_await std::move(waiting);
}

// The sign-in guard for a link's service, asked on behalf of the router: once the router is gone
// the answer is false.
QCoro::Task<bool> signedInForLink(
    QPointer<ServiceLoginGuard> guard, QPointer<PlayerAwareGoRouter> router, QString key)
{
    if (!guard)
        co_return true;
    QCoro::Task<bool> guarding = guard->ensureServiceLoggedIn(router.data(), std::move(key));
    co_return co_await std::move(guarding);
}

} // namespace ORVIA_UNIT
} // namespace

LinkIntake::LinkIntake(Inputs inputs)
    : m_deepLinks(std::make_unique<DeepLinkSource>(inputs.messenger))
    , m_controller(std::make_unique<ShareIntentController>(
          m_deepLinks.get(), *inputs.preferences, *inputs.clock))
    , m_resolver(std::make_unique<ShareLinkResolver>())
{
    QPointer<ToastBloc> toasts(inputs.toasts);
    const auto toast = [toasts](const QString &key) {
        if (toasts)
            toasts->showKey(key);
    };
    QPointer<const DeviceHealthBloc> health(inputs.health);
    OrviaPreferences *preferences = inputs.preferences;
    std::function<QCoro::Task<bool>(QString)> signedIn;
    if (inputs.loginGuard) {
        signedIn = [guard = QPointer(inputs.loginGuard), router = QPointer(inputs.router)](
                       QString key) { return ORVIA_UNIT::signedInForLink(guard, router, key); };
    }
    m_router = std::make_unique<ShareTargetRouter>(*inputs.router,
        ShareTargetRouter::Hooks{
            .deviceHealth = [health]() -> const DeviceHealthState * {
                return health ? &health->state() : nullptr;
            },
            .sources = std::move(inputs.shareSources),
            .toast = toast,
            .busy = inputs.busy,
            .ensureServiceLoggedIn = std::move(signedIn),
            .minimizeApp = [preferences] { return ShellLayoutStore(*preferences).minimizeApp(); },
            .openBranch = std::move(inputs.openBranch),
        });
    std::function<QCoro::Task<>()> accountSyncReady;
    if (inputs.accountSync) {
        QPointer<DeviceAccountSyncStatus> status(inputs.accountSync);
        accountSyncReady = [status] { return ORVIA_UNIT::waitUntilOrviaReady(status); };
    }
    ShareTargetRouter *router = m_router.get();
    m_gate = std::make_unique<ShareIntentGate>(ShareIntentGate::Inputs{
        .controller = m_controller.get(),
        .resolver = m_resolver.get(),
        .clock = inputs.clock,
        .initialRouteDone = std::move(inputs.initialRouteDone),
        .accountSyncReady = std::move(accountSyncReady),
        .route
        = [router](ShareTarget target) { return router->routeShareTarget(std::move(target)); },
        .toast = toast,
        .windowChannel = inputs.windowChannel,
    });
    m_gate->start();
}

LinkIntake::~LinkIntake() = default;

} // namespace orvia
