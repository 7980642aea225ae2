#pragma once

namespace orvia {

class AppUpdateStatusController;
class StartupRegistrations;

// Makes the app's own update status with its installer (which it owns) and registers it, the
// last of the start-up's singletons. The download page is the build's.
AppUpdateStatusController &registerAppUpdateStatus(StartupRegistrations &registrations);

} // namespace orvia
