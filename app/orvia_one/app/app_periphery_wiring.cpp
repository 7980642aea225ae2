#include "orvia_one/app/app_periphery_wiring.h"

#include "core/env.h"
#include "core/orvia_preferences.h"
#include "usecases/app_update_interceptor.h"
#include "orvia_one/app/app_dependencies.h"
#include "orvia_one/app/device_control_wiring.h"
#include "orvia_one/core/analytics/orvia_analytics.h"
#include "orvia_one/core/connection/connection_bloc.h"
#include "orvia_one/core/update/app_store_version_lookup.h"
#include "orvia_one/core/update/app_update_overlay_state.h"
#include "orvia_one/core/update/app_update_status_controller.h"
#include "orvia_one/router/url_router.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

AppPeriphery::AppPeriphery() = default;
AppPeriphery::~AppPeriphery()
{
    if (analytics)
        analytics->detach();
}

std::unique_ptr<AppPeriphery> makeAppPeriphery(const AppPeripheryInputs &inputs)
{
    auto periphery = std::make_unique<AppPeriphery>();
    AppDependencies &deps = inputs.dependencies;
    periphery->storeLookup
        = std::make_unique<AppStoreVersionLookup>(QUrl(Env::current().storeListingBase()));
    if (inputs.appUpdate) {
        periphery->updateOverlay = std::make_unique<AppUpdateOverlayState>(
            AppUpdateOverlayState::Inputs{.controller = *inputs.appUpdate,
                .clock = inputs.clock,
                .connection = deps.connectionGetter(),
                .fetchTargetVersion
                = [update = &deps.deviceControl().appUpdate()](
                      QString firmware) { return update->fetchTargetVersion(std::move(firmware)); },
                .lookupNotes = [lookup = periphery->storeLookup.get()](
                                   bool korean) { return lookup->lookup(korean); },
                .appVersion = [version = deps.appVersion()] { return version; },
                .korean =
                    [preferences = &deps.preferences()] {
                        return preferences->getAppLanguage().startsWith(u"ko"_s);
                    },
                .suppression = inputs.suppression});
        QObject::connect(&deps.connectionBloc(), &BlocBase::stateChanged,
            periphery->updateOverlay.get(), &AppUpdateOverlayState::onConnectionChanged);
    }
    // No sink is connected: screen views go nowhere.
    periphery->analytics = std::make_unique<OrviaAnalytics>(
        OrviaAnalytics::Inputs{.clock = inputs.clock, .waitFrame = inputs.frameWait});
    periphery->analytics->attach(&inputs.router);
    return periphery;
}

} // namespace orvia
