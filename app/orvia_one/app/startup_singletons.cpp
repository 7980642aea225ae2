/*
 * Makes the start-up's singletons one by one, gives each to the locator and collects plain
 * pointers to them. The statement order is the registration order that the names record, so moving
 * a line changes it.
 */
#include "orvia_one/app/startup_registrations.h"

#include "core/clock.h"
#include "core/event_controller.h"
#include "orvia_one/app_state/connection/device_account_sync_status.h"
#include "orvia_one/app_state/connection/device_session_controller.h"
#include "orvia_one/app_state/overlay/device_error_overlay_tracker.h"
#include "orvia_one/app_state/overlay/device_ui_noti_controller.h"
#include "orvia_one/app_state/overlay/overlay_suppression_registry.h"

namespace orvia {

StartupSingletons registerStartupSingletons(StartupRegistrations &registrations)
{
    StartupSingletons made;
    // The address stays valid after the move, because only ownership passes to the locator, not
    // the object.
    made.events = &registrations.add(std::make_unique<EventController>());
    made.session = &registrations.add(std::make_unique<DeviceSessionController>());
    made.accountSync
        = &registrations.add(std::make_unique<DeviceAccountSyncStatus>(Clock::instance()));
    made.errorOverlays = &registrations.add(std::make_unique<DeviceErrorOverlayTracker>());
    made.suppression
        = &registrations.add(std::make_unique<OverlaySuppressionRegistry>(Clock::instance()));
    made.uiNoti = &registrations.add(std::make_unique<DeviceUiNotiController>());
    // appUpdate is still null here.
    return made;
}

} // namespace orvia
