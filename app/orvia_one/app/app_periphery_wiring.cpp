/*
 * Wires the features that sit beside the screens: the update checks and screen tracking for the
 * app object, and the account-bound use cases for the composition root. makeAppPeriphery returns
 * an owning bundle whose parts refer to each other and to the caller's inputs.
 * buildAccountPeriphery instead fills slots in the root's parts and relies on others that were
 * filled before it.
 */
#include "orvia_one/app/app_periphery_wiring.h"

#include "core/env.h"
#include "core/logging.h"
#include "core/orvia_preferences.h"
#include "orvia_one/app/app_dependencies.h"
#include "orvia_one/app/app_dependencies_parts.h"
#include "orvia_one/app/device_control_wiring.h"
#include "orvia_one/app_state/analytics/orvia_analytics.h"
#include "orvia_one/app_state/connection/connection_bloc.h"
#include "orvia_one/app_state/update/app_store_version_lookup.h"
#include "orvia_one/app_state/update/app_update_overlay_state.h"
#include "orvia_one/app_state/update/app_update_status_controller.h"
#include "orvia_one/router/url_router.h"
#include "sources/cloud/orvia_relation_providers.h"
#include "sources/cross_service_album_finder.h"
#include "sources/folder/streamer_storage.h"
#include "sources/music/usb_mount_roots.h"
#include "usecases/app_update_use_cases.h"
#include "usecases/dudov_orade_use_cases.h"
#include "usecases/event_use_cases.h"
#include "usecases/naver_image_search_use_cases.h"
#include "usecases/rerovove_use_cases.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

// The version is taken once and kept, whereas the connection is asked for through the stored
// getter at each call, so a change of streamer is seen without making this object again.
AppUpdateCheckSources::AppUpdateCheckSources(
    AppDependencies &root, AppStoreVersionLookup &storeLookup)
    : m_root(root)
    , m_connection(root.connectionGetter())
    , m_update(&root.deviceControl().appUpdate())
    , m_storeLookup(storeLookup)
    , m_appVersion(root.appVersion())
{ }

AppUpdateCheckSources::~AppUpdateCheckSources() = default;

DeviceConnection AppUpdateCheckSources::connection() const
{
    return m_connection();
}

QCoro::Task<std::optional<QString>> AppUpdateCheckSources::fetchTargetVersion(QString firmware)
{
    return m_update->fetchTargetVersion(std::move(firmware));
}

QCoro::Task<std::optional<AppStoreVersionInfo>> AppUpdateCheckSources::lookupNotes(bool korean)
{
    return m_storeLookup.lookup(korean);
}

QString AppUpdateCheckSources::appVersion() const
{
    return m_appVersion;
}

// Read from the preferences each time, so a language switch counts at the next check. Only the
// prefix is compared: both "ko" and "ko_KR" give true.
bool AppUpdateCheckSources::korean() const
{
    return m_root.preferences().getAppLanguage().startsWith(u"ko"_s);
}

AppPeriphery::AppPeriphery() = default;
// The router outlives this object, so the tracker lets go of it here, before the members are
// destroyed. The pointer is null in a bundle that was constructed but not filled.
AppPeriphery::~AppPeriphery()
{
    if (analytics)
        analytics->detach();
}

std::unique_ptr<AppPeriphery> makeAppPeriphery(const AppPeripheryInputs &inputs)
{
    auto periphery = std::make_unique<AppPeriphery>();
    AppDependencies &deps = inputs.dependencies;
    periphery->storeLookup
        = std::make_unique<AppStoreVersionLookup>(QUrl(Env::current().storeListingBase()));
    // The sources refer to the store look-up and the overlay state to the sources, which is why
    // they are made in this order. The struct declares them in the same order, so they are
    // destroyed from the overlay state back to the look-up.
    if (inputs.appUpdate) {
        periphery->updateSources
            = std::make_unique<AppUpdateCheckSources>(deps, *periphery->storeLookup);
        periphery->updateOverlay = std::make_unique<AppUpdateOverlayState>(
            AppUpdateOverlayState::Inputs{.controller = *inputs.appUpdate,
                .clock = inputs.clock,
                .sources = *periphery->updateSources,
                .suppression = inputs.suppression});
        // The overlay state is the receiver, so Qt drops this connection when it is destroyed,
        // even though the connection holder lives on.
        QObject::connect(&deps.connectionBloc(), &BlocBase::stateChanged,
            periphery->updateOverlay.get(), &AppUpdateOverlayState::onConnectionChanged);
    }
    // No sink is connected: screen views go nowhere.
    periphery->analytics = std::make_unique<OrviaAnalytics>(
        OrviaAnalytics::Inputs{.clock = inputs.clock, .waitFrame = inputs.frameWait});
    periphery->analytics->attach(&inputs.router);
    return periphery;
}

namespace {
namespace ORVIA_UNIT {

// Where the classical-music app may download to: the streamer's USB mount roots, then its
// USB storages and network shares as the folder lists name them.
QCoro::Task<QStringList> rerovoveDownloadRoots(
    UsbMountRoots *usb, StreamerStorage *folders, QString controlBase)
{
    // `usb` must not be null, unlike `folders`. The base is a value parameter, so the coroutine's
    // frame keeps it alive while the reading is suspended. A failure here is not caught and goes
    // to the caller.
    QCoro::Task<QStringList> reading = usb->roots(controlBase, u"MUSIC"_s);
    QStringList roots = co_await std::move(reading);
    if (!folders)
        co_return roots;
    // Stays empty when the listing throws: the failure is logged and the mount roots already read
    // are still returned.
    NetworkFolders listed;
    try {
        QCoro::Task<NetworkFolders> listing = folders->listNetworkFolders();
        listed = co_await std::move(listing);
    } catch (const std::exception &error) {
        Logging::w(
            u"[rerovove] the storage lists could not be read"_s, QString::fromUtf8(error.what()));
    }
    // With roots [/a] and listed paths /a, an empty one and /b, the result is [/a, /b]. Paths are
    // compared as exact text, and the mount roots keep their place at the front.
    for (const NetworkFolderEntry &entry : listed.usbDevices + listed.shares) {
        if (!entry.path.isEmpty() && !roots.contains(entry.path))
            roots.append(entry.path);
    }
    co_return roots;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The album finder over the four services' sources, the events, the image search (its
// registration read once, here, from the environment; off without it), and the streamer's app
// store and classical-music app, which read the stored account's token at each call.
void buildAccountPeriphery(AppDependencies::Parts &p, const RootSources &in,
    const std::function<DeviceConnection()> &connection, const DeviceSecurityContext &trust)
{
    // The four sources are dereferenced here, so they must exist before this function runs.
    p.albumFinder = std::make_unique<CrossServiceAlbumFinder>(
        *p.tidalContent, *p.bugsContent, *p.qobuzContent, *p.appleMusicContent);
    p.eventUseCases = std::make_unique<EventUseCases>(EventUseCases::Inputs{
        .events = p.services->orviaEvent,
        .accessToken = memberTokenGetter(p),
        .connection = connection,
    });
    const NaverImageSearchSettings imageSearch = NaverImageSearchSettings::fromEnvironment();
    // A local fake (the demo's) is trusted as the app's other fakes are; the service itself
    // by the platform's own roots.
    p.imageSearch = std::make_unique<NaverImageSearchUseCases>(
        NaverImageSearchUseCases::Inputs{.clock = in.clock,
            .settings = imageSearch,
            .trust = imageSearch.isLocal() ? std::optional(trust) : std::nullopt});
    // The region check captures the login object's pointer as it is now, so kugouLogin has to be
    // made before this point and must live as long as the use cases can call it.
    p.dudovOrade = std::make_unique<DudovOradeUseCases>(DudovOradeUseCases::Inputs{
        .device = p.services->orviaDeviceAccount,
        .auth = p.services->orviaAuth,
        .store = p.services->dudovOrade,
        .storedAccountToken = memberTokenOf(in.preferences),
        .kugouRegionCheck = [kugou = p.kugouLogin.get()] { return kugou->checkIpAccessible(); },
    });
    // The busy controller is dereferenced at once and must already exist. The mount roots pointer
    // is also fixed now, but the folders are looked up through the parts at each call, so they may
    // be made later. For that the parts object must stay at the same address.
    p.rerovove = std::make_unique<RerovoveUseCases>(RerovoveUseCases::Inputs{
        .device = p.services->orviaDeviceAccount,
        .auth = p.services->orviaAuth,
        .store = p.services->dudovOrade,
        .api = p.services->rerovoveApi,
        .play = p.services->rerovovePlay,
        .busy = *p.busyController,
        .storedAccountToken = memberTokenOf(in.preferences),
        .storageRoots =
            [roots = p.usbMountRoots.get(), parts = &p](QString controlBase) {
                // A null folders pointer is allowed and leaves just the mount roots.
                return rerovoveDownloadRoots(roots, parts->folders.get(), std::move(controlBase));
            },
    });
}

} // namespace orvia
