/*
 * Builds the update installer from the build's download page and registers the status controller
 * that uses it.
 */
#include "orvia_one/app/app_update_wiring.h"

#include "core/env.h"
#include "orvia_one/app/startup_registrations.h"
#include "orvia_one/app_state/update/app_update_status_controller.h"
#include "orvia_one/app_state/update/pc_app_update_installer.h"

namespace orvia {

AppUpdateStatusController &registerAppUpdateStatus(StartupRegistrations &registrations)
{
    const Env &env = Env::current();
    auto *installer = new PcAppUpdateInstaller(PcAppUpdateInstaller::Inputs{
        .downloadPage = QUrl(env.releaseDownloadPage()),
    });
    auto controller = std::make_unique<AppUpdateStatusController>(*installer);
    // The controller takes the installer by reference, so the installer must exist first and can
    // only be parented afterwards.
    installer->setParent(controller.get());
    return registrations.add(std::move(controller));
}

} // namespace orvia
