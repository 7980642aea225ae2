/*
 * Joins the settings pages to the app's root and to the desktop. makeSettingsWiring creates the
 * navigation and support objects first, since the screens take raw pointers to both, then fills
 * one large Inputs value from the root, the caller and the environment. The support object works
 * out its answers when asked, through the connection getter, the installed translator and Qt's
 * desktop services, and stores none of them. The screens also receive the address lookups that
 * localClientIpSourcesOf bundles.
 */
#include "orvia_one/app/settings_wiring.h"

#include "core/env.h"
#include "data/discovery/device_discovery.h"
#include "orvia_one/app/app_dependencies.h"
#include "orvia_one/app/device_control_wiring.h"
#include "orvia_one/app_state/display/app_translations.h"
#include "orvia_one/app_state/health/device_health_bloc.h"
#include "orvia_one/features/settings/bloc/file_manager_reveal.h"
#include "orvia_one/features/settings/bloc/settings_screens.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "orvia_one/shared/settings/pc_settings_nav.h"
#include "platform/url_scheme_handlers.h"

#include <QDesktopServices>
#include <QPointer>

namespace orvia {

AppSettingsSupport::AppSettingsSupport(std::function<DeviceConnection()> connection)
    : m_connection(std::move(connection))
{ }

AppSettingsSupport::~AppSettingsSupport() = default;

DeviceConnection AppSettingsSupport::connection() const
{
    // Calling an empty std::function would throw, so a missing getter gives a default-constructed
    // connection instead.
    return m_connection ? m_connection() : DeviceConnection{};
}

// No installed translator and a translator without a locale both give an empty string, so a caller
// can't tell the two apart.
QString AppSettingsSupport::languageCode() const
{
    const AppTranslator *translator = installedAppTranslator();
    const std::optional<AppLocale> locale
        = translator ? translator->localizations().locale() : std::nullopt;
    return locale ? locale->languageCode() : QString();
}

void AppSettingsSupport::revealFiles(const QStringList &paths)
{
    revealInFileManager(paths);
}

// True means that the system accepted the request, not that the page was loaded or shown.
bool AppSettingsSupport::openExternally(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}

// Only the scheme decides: for an https link the question is whether anything handles "https",
// whatever the host or path.
bool AppSettingsSupport::canOpenLink(const QUrl &url) const
{
    return hasSchemeHandler(url.scheme());
}

SettingsWiring::SettingsWiring() = default;
SettingsWiring::~SettingsWiring() = default;

LocalClientIpSources localClientIpSourcesOf(AppDependencies &root)
{
    DeviceDiscovery *discovery = &root.deviceDiscovery();
    // Held weakly, so once the health bloc is gone its lookup gives an empty string. The discovery
    // pointer below has no such check.
    const QPointer<DeviceHealthBloc> health(&root.deviceHealthBloc());
    const auto connection = root.connectionGetter();
    // The connection is fetched again at each call, so the address follows a change of streamer. A
    // connection without an ip gives an empty string.
    return {.connectedDeviceIp = [connection] { return connection().ip.value_or(QString()); },
        .healthConnectIp = [health] { return health ? health->state().connectIp : QString(); },
        .localAddress =
            [discovery](std::optional<QString> prefer) {
                return discovery->localAddress(std::move(prefer));
            }};
}

std::unique_ptr<SettingsWiring> makeSettingsWiring(const SettingsWiringInputs &inputs)
{
    const Env &env = Env::current();
    AppDependencies &root = inputs.root;
    auto wiring = std::make_unique<SettingsWiring>();
    wiring->nav = std::make_unique<PcSettingsNav>();
    // Uses the same kind of getter as the address lookups, so a pane asking for the connection
    // gets the current one, not a snapshot from start-up.
    wiring->support = std::make_unique<AppSettingsSupport>(root.connectionGetter());
    // The support object is passed as both context and desktop because it implements the two
    // interfaces. The wiring declares nav and support before screens, so the screens are destroyed
    // while both pointers are still valid; keep that order.
    wiring->screens
        = std::make_unique<SettingsScreens>(SettingsScreens::Inputs{.router = &inputs.router,
            .nav = wiring->nav.get(),
            .session = &root.deviceSession(),
            .events = inputs.events,
            .clock = inputs.clock,
            .preferences = &root.preferences(),
            .context = wiring->support.get(),
            .desktop = wiring->support.get(),
            .auth = &root.authBloc(),
            .mediaController = &root.mediaController(),
            .developerMode = inputs.developerMode,
            .networkLog = inputs.networkLog,
            .appVersion = root.appVersion(),
            .toasts = inputs.toasts,
            .dialogs = inputs.dialogs,
            .memberDevices = &root.memberDeviceUseCases(),
            .deviceName = &root.deviceControl().deviceName(),
            .musicPlayType = &root.musicPlayTypeUseCases(),
            .equalizer = &root.deviceControl().equalizer(),
            .videoSetting = &root.deviceControl().videoSetting(),
            .streamingSetting = &root.deviceControl().streamingSetting(),
            .remoteControl = &root.deviceControl().remoteControl(),
            .displaySetting = &root.deviceControl().displaySetting(),
            .sourceVolume = &root.deviceControl().sourceVolume(),
            .spotifyConnectPage = QUrl(env.spotifyConnectPage()),
            .communityPages = env.communityPages(),
            .instagramAccount = env.instagramAccount(),
            .supportSites = {.korean = env.koreanSupportSite(),
                .international = env.internationalSupportSite(),
                .mailAddress = env.supportMailAddress()},
            .locationHistory = &root.locationHistory(),
            .localIp = localClientIpSourcesOf(root),
            .eventUseCases = &root.eventUseCases()});
    return wiring;
}

} // namespace orvia
