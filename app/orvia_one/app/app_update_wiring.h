#pragma once

namespace orvia {

class AppUpdateStatusController;
class Clock;
class OrviaPreferences;
class StartupRegistrations;

// Makes the app's own update status with its installer (which it owns) and registers it, the
// last of the start-up's singletons. The release addresses are the build's.
AppUpdateStatusController &registerAppUpdateStatus(
    StartupRegistrations &registrations, OrviaPreferences &preferences, Clock &clock);

} // namespace orvia
