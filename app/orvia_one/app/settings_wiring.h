#pragma once

#include "orvia_one/core/util/phone_lan_ip.h"

#include <memory>

namespace orvia {

class AppDependencies;
class Clock;
class DeveloperModeController;
class DialogService;
class EventController;
class NetworkLog;
class PcSettingsNav;
class PlayerAwareGoRouter;
class SettingsScreens;
class ToastBloc;

// The settings tab: the one navigation object through which the app opens a section, and the
// maker of the tab's and its own panes' controllers.
struct SettingsWiring
{
    SettingsWiring();
    ~SettingsWiring();
    SettingsWiring(const SettingsWiring &) = delete;
    SettingsWiring &operator=(const SettingsWiring &) = delete;

    std::unique_ptr<PcSettingsNav> nav;
    std::unique_ptr<SettingsScreens> screens;
};

struct SettingsWiringInputs
{
    // Both must outlive the wiring, as must every non-null pointer below.
    AppDependencies &root;
    PlayerAwareGoRouter &router;
    EventController *events = nullptr;
    Clock *clock = nullptr;
    ToastBloc *toasts = nullptr;
    DialogService *dialogs = nullptr;
    // Both null: no developer options.
    DeveloperModeController *developerMode = nullptr;
    NetworkLog *networkLog = nullptr;
};

[[nodiscard]] std::unique_ptr<SettingsWiring> makeSettingsWiring(
    const SettingsWiringInputs &inputs);

// Where this computer's LAN address is read from: the connected streamer, the health monitor
// and discovery of `root` (which must outlive what it gives).
[[nodiscard]] LocalClientIpSources localClientIpSourcesOf(AppDependencies &root);

} // namespace orvia
