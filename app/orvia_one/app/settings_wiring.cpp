#include "orvia_one/app/settings_wiring.h"

#include "core/env.h"
#include "orvia_one/app/app_dependencies.h"
#include "orvia_one/app/device_control_wiring.h"
#include "orvia_one/features/settings/bloc/file_manager_reveal.h"
#include "orvia_one/features/settings/bloc/settings_screens.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "orvia_one/shared/settings/pc_settings_nav.h"

#include <QDesktopServices>

namespace orvia {

SettingsWiring::SettingsWiring() = default;
SettingsWiring::~SettingsWiring() = default;

std::unique_ptr<SettingsWiring> makeSettingsWiring(const SettingsWiringInputs &inputs)
{
    AppDependencies &root = inputs.root;
    auto wiring = std::make_unique<SettingsWiring>();
    wiring->nav = std::make_unique<PcSettingsNav>();
    wiring->screens = std::make_unique<SettingsScreens>(
        SettingsScreens::Inputs {.router = &inputs.router,
            .nav = wiring->nav.get(),
            .session = &root.deviceSession(),
            .events = inputs.events,
            .clock = inputs.clock,
            .preferences = &root.preferences(),
            .connection = root.connectionGetter(),
            .auth = &root.authBloc(),
            .mediaController = &root.mediaController(),
            .developerMode = inputs.developerMode,
            .networkLog = inputs.networkLog,
            .appVersion = root.appVersion(),
            .toasts = inputs.toasts,
            .dialogs = inputs.dialogs,
            .revealFiles = [](const QStringList &paths) { revealInFileManager(paths); },
            .memberDevices = &root.memberDeviceInterceptor(),
            .deviceName = &root.deviceControl().deviceName(),
            .musicPlayType = &root.musicPlayTypeInterceptor(),
            .equalizer = &root.deviceControl().equalizer(),
            .videoSetting = &root.deviceControl().videoSetting(),
            .streamingSetting = &root.deviceControl().streamingSetting(),
            .remoteControl = &root.deviceControl().remoteControl(),
            .displaySetting = &root.deviceControl().displaySetting(),
            .sourceVolume = &root.deviceControl().sourceVolume(),
            .openExternally = [](const QUrl &url) { return QDesktopServices::openUrl(url); },
            .spotifyConnectPage = QUrl(Env::current().spotifyConnectPage()),
            .communityPages = Env::current().communityPages()});
    return wiring;
}

} // namespace orvia
