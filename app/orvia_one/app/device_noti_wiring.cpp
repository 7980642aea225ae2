#include "orvia_one/app/device_noti_wiring.h"

#include "core/bloc.h"
#include "core/detach.h"
#include "data/discovery/device_discovery.h"
#include "data/discovery/device_name_probe.h"
#include "data/discovery/search_datagram.h"
#include "data/stores/home_feed_cache_store.h"
#include "data/stores/music_home_cache.h"
#include "orvia_one/app/account_sync_wiring.h"
#include "orvia_one/app/app_dependencies_parts.h"
#include "orvia_one/app/device_menu_sync.h"
#include "orvia_one/core/health/device_health_bloc.h"
#include "orvia_one/core/noti/device_noti_coordinator.h"
#include "orvia_one/core/volume/volume_hardware_controller.h"
#include "orvia_one/features/now_playing/bloc/player_bloc.h"
#include "orvia_one/features/now_playing/bloc/shazam_controller.h"
#include "orvia_one/shared/auth/auth_bloc.h"
#include "services/cloud/orvia_auth_dio_service.h"
#include "services/dio_services.h"
#include "sources/cloud/orvia_relation_providers.h"
#include "usecases/player_interceptor.h"

#include <QPointer>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// The cover-art channel's answer port on this PC.
constexpr int CoverArtAnswerPort = 51053;

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

std::unique_ptr<DeviceNotiCoordinator> makeDeviceNotiCoordinator(const DeviceNotiWiring &w)
{
    PlayerBloc *player = &w.player;
    DeviceHealthBloc *health = &w.health;
    VolumeHardwareController *volume = &w.volume;
    OrviaAuthDioService *auth = &w.services.orviaAuth;
    auto coordinator = std::make_unique<DeviceNotiCoordinator>(DeviceNotiCoordinator::Inputs{
        .server = w.server,
        .events = w.events,
        .clock = w.clock,
        .uiNoti = w.uiNoti,
        .connection = w.connection,
        .localAddress = [discovery = &w.discovery] { return discovery->localAddress(); },
        .announce = [auth](QString base, QString address,
                        int port) { return auth->registerNotiListener(base, address, port); },
        .updateCheck = [auth](QString base) { return auth->deviceUpdateCheck(base); },
        .ownPorts = {discovery::ControlPort, discovery::SearchPort, CoverArtAnswerPort},
        .sinks = {
            .playerTick = [player] { player->add(PlayerTickEvent{}); },
            .externalVolume = [player](int value) { player->add(PlayerExternalVolumeEvent{value}); },
            .externalMute =
                [player](std::optional<bool> muted) {
                    if (muted)
                        player->add(PlayerExternalMuteEvent{*muted});
                    else
                        player->add(PlayerMuteRefreshEvent{});
                },
            .fetchVolumeMeta = [interceptor = &w.playerInterceptor] {
                return interceptor->fetchVolumeMeta();
            },
            .volumeHoldInProgress = [volume] { return volume->isHoldInProgress(); },
            .applyVolumeSupport =
                [volume](const PlayerVolumeMeta &meta) {
                    volume->applyVolumeSupportFromApi(
                        meta.volumeNotSupported, true, false, meta.maxVolume, meta.usbEnable);
                },
            .refreshPreoutBlocked = [volume] { return volume->refreshPreoutBlocked(); },
            .healthState = [health] { return health->state(); },
            .healthTick = [health] { health->add(DeviceHealthTickEvent{.fast = true}); },
            .lanNotiFrom = [health](const QString &address) { health->noteLanNotiFromIp(address); },
            .syncDeviceMenu =
                [sync = &w.menuSync, connection = w.connection](QList<DeviceMenuItem> items) {
                    return sync->syncServicesFromDevice(connection(), true, std::move(items));
                },
            .shazamResult =
                [shazam = QPointer<ShazamController>(w.shazam)] {
                    if (shazam)
                        shazam->onResultNoti();
                },
            .evictAlbumArt = w.evictAlbumArt,
            .clearImageMemory = w.clearImageMemory,
            // Whatever service the streamer names, the maker's account is read again, and the
            // login of the service it names (of every service when it names none).
            .syncAccounts =
                [auth = QPointer<AuthBloc>(w.auth), services = w.syncServiceSignIns](
                    const QString &base, const QString &playerType) {
                    if (services)
                        services(base, playerType);
                    if (auth)
                        auth->add(AuthSyncFromDeviceEvent{.controlBase = base});
                },
            .reloadAmp = w.reloadAmp,
        },
    });
    QObject::connect(health, &BlocBase::stateChanged, coordinator.get(),
        &DeviceNotiCoordinator::onHealthChanged);
    return coordinator;
}

namespace {
namespace ORVIA_UNIT {

QCoro::Task<> clearMusicHomeSnapshots(HomeFeedCacheStore *store)
{
    MusicHomeCache snapshots(*store);
    co_await snapshots.clearAll();
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The streamer's pushed notifications, turned into actions on the holders built before.
void buildDeviceNoti(AppDependencies::Parts &p, const RootSources &in,
    const std::function<DeviceConnection()> &connection, const BootstrapOptions &options)
{
    p.deviceNoti = makeDeviceNotiCoordinator(DeviceNotiWiring{.server = *p.notiServer,
        .events = in.events,
        .clock = in.clock,
        .services = *p.services,
        .uiNoti = in.uiNoti,
        .discovery = *p.deviceDiscovery,
        .health = *p.deviceHealthBloc,
        .player = *p.playerBloc,
        .playerInterceptor = *p.playerInterceptor,
        .volume = *p.volumeHardware,
        .menuSync = *p.menuSync,
        .connection = connection,
        .auth = p.authBloc,
        .syncServiceSignIns
        = [signIns = syncedSignInsOf(p)](const QString &base,
              const QString &playerType) { syncServiceSignIns(signIns, base, playerType); },
        .shazam = p.shazamController.get(),
        .evictAlbumArt = options.evictAlbumArt,
        // A library change that empties the pictures also drops the music home's snapshots;
        // the store is made after this, so it is looked up when the change comes.
        .clearImageMemory =
            [clear = options.clearImageMemory, parts = &p] {
                if (clear)
                    clear();
                if (parts->feedCache)
                    detach(
                        clearMusicHomeSnapshots(parts->feedCache.get()), u"musicHome.clearAll"_s);
            },
        // The amplifier's state holder is made after this, so it is looked up when the
        // streamer's abnormal-state pop-up closes.
        .reloadAmp =
            [parts = &p] {
                if (parts->remoteAmpBloc)
                    parts->remoteAmpBloc->blocToLoadAmp();
            }});
}

} // namespace orvia
