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
#include "orvia_one/app/app_window_host.h"
#include "orvia_one/app/device_menu_sync.h"
#include "orvia_one/app_state/health/device_health_bloc.h"
#include "orvia_one/app_state/noti/device_noti_coordinator.h"
#include "orvia_one/app_state/volume/volume_hardware_controller.h"
#include "orvia_one/features/now_playing/bloc/player_bloc.h"
#include "orvia_one/features/now_playing/bloc/shazam_controller.h"
#include "orvia_one/shared/auth/auth_bloc.h"
#include "services/cloud/orvia_auth_dio_service.h"
#include "services/dio_services.h"
#include "sources/cloud/orvia_relation_providers.h"
#include "usecases/player_use_cases.h"

#include <QPointer>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// The cover-art channel's answer port on this PC.
constexpr int CoverArtAnswerPort = 51053;

QCoro::Task<> clearMusicHomeSnapshots(HomeFeedCacheStore *store)
{
    MusicHomeCache snapshots(*store);
    co_await snapshots.clearAll();
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

AppDeviceNotiSinks::AppDeviceNotiSinks(const DeviceNotiWiring &wiring)
    : m_wiring(wiring), m_shazam(wiring.shazam), m_auth(wiring.auth)
{ }

AppDeviceNotiSinks::~AppDeviceNotiSinks() = default;

DeviceConnection AppDeviceNotiSinks::connection() const
{
    return m_wiring.connection();
}

QCoro::Task<std::optional<QString>> AppDeviceNotiSinks::localAddress()
{
    return m_wiring.discovery.localAddress();
}

QCoro::Task<Json> AppDeviceNotiSinks::announce(QString base, QString address, int port)
{
    return m_wiring.services.orviaAuth.registerNotiListener(base, address, port);
}

QCoro::Task<> AppDeviceNotiSinks::updateCheck(QString base)
{
    return m_wiring.services.orviaAuth.deviceUpdateCheck(base);
}

void AppDeviceNotiSinks::playerTick()
{
    m_wiring.player.add(PlayerTickEvent{});
}

void AppDeviceNotiSinks::externalVolume(int volume)
{
    m_wiring.player.add(PlayerExternalVolumeEvent{volume});
}

void AppDeviceNotiSinks::externalMute(std::optional<bool> muted)
{
    if (muted)
        m_wiring.player.add(PlayerExternalMuteEvent{*muted});
    else
        m_wiring.player.add(PlayerMuteRefreshEvent{});
}

QCoro::Task<std::optional<PlayerVolumeMeta>> AppDeviceNotiSinks::fetchVolumeMeta()
{
    return m_wiring.playerUseCases.fetchVolumeMeta();
}

void AppDeviceNotiSinks::shazamResult()
{
    if (m_shazam)
        m_shazam->onResultNoti();
}

bool AppDeviceNotiSinks::volumeHoldInProgress() const
{
    return m_wiring.volume.isHoldInProgress();
}

void AppDeviceNotiSinks::applyVolumeSupport(const PlayerVolumeMeta &meta)
{
    m_wiring.volume.applyVolumeSupportFromApi(
        meta.volumeNotSupported, true, false, meta.maxVolume, meta.usbEnable);
}

QCoro::Task<> AppDeviceNotiSinks::refreshPreoutBlocked()
{
    return m_wiring.volume.refreshPreoutBlocked();
}

void AppDeviceNotiSinks::reloadAmp()
{
    if (m_wiring.madeLater.remoteAmpBloc)
        m_wiring.madeLater.remoteAmpBloc->blocToLoadAmp();
}

DeviceHealthState AppDeviceNotiSinks::healthState() const
{
    return m_wiring.health.state();
}

void AppDeviceNotiSinks::healthTick()
{
    m_wiring.health.add(DeviceHealthTickEvent{.fast = true});
}

void AppDeviceNotiSinks::lanNotiFrom(const QString &address)
{
    m_wiring.health.noteLanNotiFromIp(address);
}

QCoro::Task<> AppDeviceNotiSinks::syncDeviceMenu(QList<DeviceMenuItem> items)
{
    return m_wiring.menuSync.syncServicesFromDevice(m_wiring.connection(), true, std::move(items));
}

// Whatever service the streamer names, the maker's account is read again, and the login of the
// service it names (of every service when it names none).
void AppDeviceNotiSinks::syncAccounts(const QString &base, const QString &playerType)
{
    syncServiceSignIns(m_wiring.signIns, base, playerType);
    if (m_auth)
        m_auth->add(AuthSyncFromDeviceEvent{.controlBase = base});
}

void AppDeviceNotiSinks::evictAlbumArt(const QString &url)
{
    if (m_wiring.window)
        m_wiring.window->evictAlbumArt(url);
}

// A library change that empties the pictures also drops the music home's snapshots.
void AppDeviceNotiSinks::clearImageMemory()
{
    if (m_wiring.window)
        m_wiring.window->clearImageMemory();
    if (m_wiring.madeLater.feedCache)
        detach(
            clearMusicHomeSnapshots(m_wiring.madeLater.feedCache.get()), u"musicHome.clearAll"_s);
}

std::unique_ptr<DeviceNotiCoordinator> makeDeviceNotiCoordinator(
    const DeviceNotiWiring &w, AppDeviceNotiSinks &sinks)
{
    auto coordinator = std::make_unique<DeviceNotiCoordinator>(DeviceNotiCoordinator::Inputs{
        .server = w.server,
        .events = w.events,
        .clock = w.clock,
        .uiNoti = w.uiNoti,
        .link = sinks,
        .player = sinks,
        .output = sinks,
        .health = sinks,
        .resync = sinks,
        .caches = sinks,
        .ownPorts = {discovery::ControlPort, discovery::SearchPort, CoverArtAnswerPort},
    });
    QObject::connect(&w.health, &BlocBase::stateChanged, coordinator.get(),
        &DeviceNotiCoordinator::onHealthChanged);
    return coordinator;
}

// The streamer's pushed notifications, turned into actions on the holders built before.
void buildDeviceNoti(AppDependencies::Parts &p, const RootSources &in,
    const std::function<DeviceConnection()> &connection)
{
    const DeviceNotiWiring wiring{.server = *p.notiServer,
        .events = in.events,
        .clock = in.clock,
        .services = *p.services,
        .uiNoti = in.uiNoti,
        .discovery = *p.deviceDiscovery,
        .health = *p.deviceHealthBloc,
        .player = *p.playerBloc,
        .playerUseCases = *p.playerUseCases,
        .volume = *p.volumeHardware,
        .menuSync = *p.menuSync,
        .connection = connection,
        .auth = p.authBloc,
        .signIns = syncedSignInsOf(p),
        .shazam = p.shazamController.get(),
        .window = p.window.get(),
        .madeLater = p};
    p.deviceNotiSinks = std::make_unique<AppDeviceNotiSinks>(wiring);
    p.deviceNoti = makeDeviceNotiCoordinator(wiring, *p.deviceNotiSinks);
}

} // namespace orvia
