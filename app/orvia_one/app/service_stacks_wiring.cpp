#include "orvia_one/app/service_stacks_wiring.h"

#include "orvia_one/app/app_dependencies.h"
#include "orvia_one/app_state/connection/device_select_done.h"
#include "orvia_one/features/links/share_route_lock.h"
#include "orvia_one/features/service_auth/bloc/service_auth_blocs.h"
#include "orvia_one/features/shell/bloc/main_shell_controller.h"
#include "orvia_one/router/url_router.h"
#include "orvia_one/shared/shell/service_stack_reconciler.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// A member signed in to `auth`'s service who is signed out (not merely reloading) while on its
// pages goes back to the service's first page.
template<typename Bloc>
void followSignOut(
    Bloc &auth, const QString &serviceRoot, ServiceStackReconciler &reconciler, QObject *context)
{
    auto signedIn = std::make_shared<bool>(auth.isSignedIn());
    QObject::connect(&auth, &BlocBase::stateChanged, context,
        [auth = &auth, serviceRoot, reconciler = &reconciler, signedIn] {
            if (auth->isLoading())
                return;
            const bool now = auth->isSignedIn();
            if (*signedIn && !now)
                reconciler->resetToServiceLogin(serviceRoot);
            *signedIn = now;
        });
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

ServiceStacksWiring::ServiceStacksWiring() = default;
ServiceStacksWiring::~ServiceStacksWiring()
{
    if (unhook)
        unhook();
}

std::unique_ptr<ServiceStacksWiring> makeServiceStacksWiring(AppDependencies &root,
    UrlRouter &router, CurrentBranchTracker &branch, MainShellController &shell,
    EventController &events, Clock &clock)
{
    auto wiring = std::make_unique<ServiceStacksWiring>();
    wiring->reconciler
        = std::make_unique<ServiceStackReconciler>(ServiceStackReconciler::Inputs{.router = &router,
            .branch = &branch,
            .session = &root.deviceSession(),
            .shareRouteHeld = [] { return ShareRouteLock::isHeld(); }});
    ServiceStackReconciler *reconciler = wiring->reconciler.get();
    wiring->host = std::make_unique<ServiceStackReconcileHost>(*reconciler, events, clock);
    root.deviceSelectDone().setStackReset([reconciler] { reconciler->resetToHome(true, true); });
    shell.setPendingResets(
        [reconciler](int index) { return reconciler->consumePendingReset(index); });
    wiring->unhook = [select = &root.deviceSelectDone(), shell = QPointer(&shell)] {
        select->setStackReset({});
        if (shell)
            shell->setPendingResets({});
    };

    wiring->listeners = std::make_unique<QObject>();
    QObject *context = wiring->listeners.get();
    followSignOut(root.tidalAuthBloc(), u"/tidal"_s, *reconciler, context);
    followSignOut(root.qobuzAuthBloc(), u"/qobuz"_s, *reconciler, context);
    followSignOut(root.bugsAuthBloc(), u"/bugs"_s, *reconciler, context);
    followSignOut(root.appleMusicAuthBloc(), u"/apple_music"_s, *reconciler, context);
    return wiring;
}

} // namespace orvia
