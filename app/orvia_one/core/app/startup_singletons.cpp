/*
 * Makes the app's EventController and hands it to the start-up registrations.
 */
#include "orvia_one/core/app/startup_registrations.h"

#include "core/event_controller.h"

namespace orvia {

void registerStartupSingletons(StartupRegistrations &registrations)
{
    registrations.add(std::make_unique<EventController>());
}

} // namespace orvia
