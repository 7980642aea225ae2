#pragma once

#include "orvia_one/shared/content/service_login_guard.h"

#include <QString>

#include <functional>

namespace orvia {

class AppDependencies;
class Clock;
class DeviceAccountSyncStatus;
class ToastBloc;

// The sign-in guard's view of the root's sign-in state holders (the five streaming services'
// and the maker's account for the video service), with the account sync, the toasts and the
// connected streamer. `root` must outlive the guard.
[[nodiscard]] ServiceLoginGuard::Inputs serviceLoginGuardInputs(
    AppDependencies &root, DeviceAccountSyncStatus *accountSync, ToastBloc *toasts, Clock *clock);

// The re-sync's reload of service `serviceTag` ("TIDAL", "QOBUZ", "BUGS", "APPLE_MUSIC",
// "KUGOU"): its holder reads the login of the connected streamer, and no one waits for it.
// Another tag, or no streamer, reloads nothing. `root` must outlive the function.
[[nodiscard]] std::function<void(QString serviceTag)> serviceLoginReload(AppDependencies &root);

} // namespace orvia
