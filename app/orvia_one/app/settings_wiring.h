#pragma once

#include "orvia_one/app_state/util/phone_lan_ip.h"
#include "orvia_one/features/settings/bloc/settings_support.h"

#include <functional>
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

// Answers the settings panes from the root and the desktop: the connection holder's streamer,
// the installed translator's language, the file manager, the desktop's URL handling and the
// link schemes the system has an application for.
class AppSettingsSupport final : public SettingsContext, public SettingsDesktop
{
public:
    explicit AppSettingsSupport(std::function<DeviceConnection()> connection);
    ~AppSettingsSupport() override;
    AppSettingsSupport(const AppSettingsSupport &) = delete;
    AppSettingsSupport &operator=(const AppSettingsSupport &) = delete;

    [[nodiscard]] DeviceConnection connection() const override;
    [[nodiscard]] QString languageCode() const override;

    void revealFiles(const QStringList &paths) override;
    bool openExternally(const QUrl &url) override;
    [[nodiscard]] bool canOpenLink(const QUrl &url) const override;

private:
    std::function<DeviceConnection()> m_connection;
};

// The settings tab: the one navigation object through which the app opens a section, and the
// maker of the tab's and its own panes' controllers.
struct SettingsWiring
{
    SettingsWiring();
    ~SettingsWiring();
    SettingsWiring(const SettingsWiring &) = delete;
    SettingsWiring &operator=(const SettingsWiring &) = delete;

    std::unique_ptr<PcSettingsNav> nav;
    std::unique_ptr<AppSettingsSupport> support;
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
