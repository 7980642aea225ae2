#include "orvia_one/app/orvia_tube_wiring.h"

#include "orvia_one/app/app_dependencies.h"
#include "orvia_one/features/orvia_tube/bloc/orvia_tube_screens.h"

namespace orvia {

std::unique_ptr<OrviaTubeScreens> makeOrviaTubeScreens(
    AppDependencies &root, const OrviaTubeScreensWiring &wiring)
{
    // The same member the prefetchers are kept for.
    std::function<bool()> signedIn = [key = root.ziruzIruzMemberKey()] { return !key().isEmpty(); };
    return std::make_unique<OrviaTubeScreens>(OrviaTubeScreens::Inputs{
        .channel = {.tube = &root.tubeInterceptor(),
            .busy = &root.busyController(),
            .events = wiring.events,
            .signedIn = std::move(signedIn),
            .device = root.connectionGetter(),
            .actions = &root.contentActionsServices(),
            .toasts = wiring.toasts,
            .dialogs = wiring.dialogs,
            .moreSheet = wiring.moreSheet,
            .router = wiring.router,
            .gridColumns = wiring.gridColumns},
        .prefetchers = root.ziruzIruzPrefetchers(),
        .clock = wiring.clock,
        .tablet = root.isTablet()});
}

} // namespace orvia
