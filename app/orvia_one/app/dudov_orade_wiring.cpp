#include "orvia_one/app/dudov_orade_wiring.h"

#include "orvia_one/app/app_dependencies.h"
#include "orvia_one/app_state/noti/device_noti_coordinator.h"
#include "orvia_one/app_state/rerovove/rerovove_premium_bloc.h"
#include "orvia_one/features/dudovorade/bloc/dudov_orade_bloc.h"
#include "orvia_one/features/dudovorade/bloc/dudov_orade_overlays.h"
#include "orvia_one/features/dudovorade/bloc/dudov_orade_screens.h"
#include "orvia_one/features/dudovorade/bloc/dudov_orade_waiting.h"

namespace orvia {

DudovOradeWiring::DudovOradeWiring() = default;
DudovOradeWiring::~DudovOradeWiring() = default;

std::unique_ptr<DudovOradeWiring> makeDudovOradeWiring(const DudovOradeWiringInputs &inputs)
{
    AppDependencies &root = inputs.root;
    auto wiring = std::make_unique<DudovOradeWiring>();
    wiring->cache = std::make_unique<DudovOradeCache>();
    wiring->waiting = std::make_unique<DudovOradeWaiting>(inputs.clock);
    wiring->screens = std::make_unique<DudovOradeScreens>(
        DudovOradeScreens::Inputs{.interceptor = root.dudovOradeUseCases(),
            .cache = *wiring->cache,
            .clock = inputs.clock,
            .waiting = *wiring->waiting,
            .connection = root.connectionGetter(),
            .events = &inputs.events,
            .dialogs = inputs.dialogs,
            .toasts = inputs.toasts,
            .refreshDeviceMenu = [noti = &root.deviceNoti()] { return noti->refreshDeviceMenu(); },
            .rerovovePremiumUninstalled =
                [premium = &root.rerovovePremium()] {
                    premium->add(RerovovePremiumInstallRevisionBumpedEvent{});
                }});
    wiring->waitingOverlay
        = std::make_unique<DudovOradeWaitingOverlayState>(*wiring->waiting, &inputs.events);
    wiring->updateOverlay = std::make_unique<DudovOradeUpdateOverlayState>(
        DudovOradeUpdateOverlayState::Inputs{.events = inputs.events,
            .router = inputs.router,
            .nav = inputs.nav,
            .branch = inputs.branch,
            .suppression = inputs.suppression,
            .nextFrame = inputs.nextFrame});
    return wiring;
}

} // namespace orvia
