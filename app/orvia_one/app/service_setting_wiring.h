#pragma once

#include "orvia_one/features/service_settings/bloc/service_setting_screens.h"

#include <functional>

namespace orvia {

class AppDependencies;
class Clock;
class DialogService;
class ToastBloc;

// The settings panes' view of the root: the sync interceptor and each service's own reads, the
// five sign-in holders, the member's login, the connected streamer and the Qobuz downloads.
// `root` and the others must outlive the screens.
[[nodiscard]] ServiceSettingScreenInputs serviceSettingInputs(AppDependencies &root,
    DialogService *dialogs, ToastBloc *toasts, Clock *clock, std::function<void()> openDownloads);

} // namespace orvia
