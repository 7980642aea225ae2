#include "orvia_one/app/player_wiring.h"

#include "core/device_connection_store.h"
#include "data/noti/device_noti_server.h"
#include "orvia_one/app/app_dependencies_parts.h"
#include "orvia_one/app/app_request_interceptors.h"
#include "orvia_one/app/volume_media_wiring.h"
#include "orvia_one/app_state/connection/device_switch_quiet_gate.h"
#include "orvia_one/app_state/health/device_health_bloc.h"
#include "orvia_one/features/cd/bloc/cd_bloc.h"
#include "orvia_one/features/cd/guard/cd_play_block_presenter.h"
#include "orvia_one/features/cd/guard/cd_play_guard.h"
#include "orvia_one/features/now_playing/bloc/player_bloc.h"
#include "orvia_one/features/now_playing/bloc/shazam_controller.h"
#include "orvia_one/features/queue/bloc/queue_bloc.h"
#include "orvia_one/features/queue/bloc/video_queue_bloc.h"
#include "orvia_one/features/remote/bloc/amp_setting_bloc.h"
#include "services/http/orvia_dio_device_concurrency_interceptor.h"
#include "sources/bugs/bugs_login.h"
#include "sources/cloud/orvia_relation_providers.h"
#include "sources/qobuz/qobuz_login.h"
#include "sources/tidal/tidal_login.h"
#include "usecases/local_playback_engine.h"
#include "usecases/player_use_cases.h"
#include "usecases/queue_use_cases.h"

#include <QStandardPaths>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// The player's use case over the streamer (or this computer) and its state holder.
void buildPlayerCore(AppDependencies::Parts &p, const RootSources &in,
    const std::function<DeviceConnection()> &connection)
{
    p.localPlaybackEngine = &p.registrations.add(std::make_unique<LocalPlaybackEngine>());

    p.playerUseCases = &p.registrations.add(std::make_unique<PlayerUseCases>(PlayerUseCases::Inputs{
        .services = *p.services,
        .busy = *p.busyController,
        .connection = connection,
        .memberToken = memberTokenOf(in.preferences),
        .playbackTarget = [bloc = p.connectionBloc] { return bloc->playbackTarget(); },
        .localEngine = p.localPlaybackEngine,
    }));

    DeviceHealthBloc *health = p.deviceHealthBloc.get();
    p.playerBloc = &p.registrations.add(std::make_unique<PlayerBloc>(PlayerBloc::Inputs{
        .player = *p.playerUseCases,
        .busy = *p.busyController,
        .events = in.events,
        .connection = connection,
        .isDeviceUnreachable = [health] { return health->state().isUnreachable(); },
        .isDeviceSwitchQuiet = [] { return DeviceSwitchQuietGate::isRaised(); },
        .clock = in.clock,
    }));
}

// What steers the player besides its screens: the system volume keys, the desktop's media
// controls, the CD guard and song recognition.
void buildPlayerControls(AppDependencies::Parts &p, const RootSources &in,
    const std::function<DeviceConnection()> &connection)
{
    // The in/out settings the volume keys read are built after them.
    const VolumeMediaSources volumeSources{.clock = in.clock,
        .connection = *p.connectionBloc,
        .health = *p.deviceHealthBloc,
        .player = *p.playerBloc,
        .playerUseCases = *p.playerUseCases,
        .preferences = in.preferences,
        .connectivity = *p.connectivity,
        .inOut = [&p]() -> InOutSettingUseCases * {
            return p.deviceControl ? &p.deviceControl->inOutSetting() : nullptr;
        }};
    p.volumeHardware = &p.registrations.add(makeVolumeHardwareController(volumeSources));

    // What plays a CD keeps other playback away; song recognition follows the player.
    p.cdPlayBlockPresenter = std::make_unique<CdPlayBlockPresenter>(&in.suppression);
    p.cdPlayGuard = std::make_unique<CdPlayGuard>(CdPlayGuard::Inputs{
        .presenter = p.cdPlayBlockPresenter.get(),
        .player = p.playerBloc,
        .interceptor = p.playerUseCases,
        .busy = p.busyController,
        .drive = CdDrive(p.services->orviaCd),
        .liveConnection = connection,
        .savedConnection = [store = DeviceConnectionStore(in.preferences)] { return store.load(); },
    });
    p.shazamController = std::make_unique<ShazamController>(ShazamController::Inputs{
        .busy = *p.busyController,
        .interceptor = *p.playerUseCases,
        .player = *p.playerBloc,
        .clock = in.clock,
    });

    p.musicPlayType = &p.registrations.add(
        std::make_unique<MusicPlayTypeUseCases>(MusicPlayTypeUseCases::Inputs{
            .services = *p.services, .busy = *p.busyController, .connection = connection}));
    p.mediaController = &p.registrations.add(
        makeOrviaMediaController(MediaControllerSources{.player = *p.playerBloc,
            .volume = *p.volumeHardware,
            .preferences = in.preferences,
            .connectivity = *p.connectivity,
            .connection = p.connectionBloc,
            .playsOnThisComputer = [bloc = p.connectionBloc] {
                return bloc->playbackTarget() == PlaybackTarget::LocalPhone;
            }}));
}

// The play queue with its cache, the makers of the per-screen queue and disc holders, and the
// receiver of the streamer's pushed notifications, which believes only the connected streamer.
void buildQueueAndNoti(AppDependencies::Parts &p, const RootSources &in,
    const std::function<DeviceConnection()> &connection)
{
    p.queueUseCases = &p.registrations.add(
        std::make_unique<QueueUseCases>(QueueUseCases::Inputs{.services = *p.services,
            .busy = *p.busyController,
            .clock = in.clock,
            .connection = connection,
            .cacheFolder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation)}));
    // One queue holder per player screen, closed with it; the root only knows how to make one.
    p.makeQueueBloc = [queue = p.queueUseCases, busy = p.busyController, events = &in.events,
                          clock = &in.clock, player = p.playerBloc] {
        return std::make_unique<QueueBloc>(QueueBloc::Inputs{.queue = *queue,
            .busy = *busy,
            .events = *events,
            .clock = *clock,
            .suspendStatePoll = [player] { player->suspendStatePoll(); },
            .scheduleStatePoll = [player] { player->scheduleStatePoll(); }});
    };
    p.makeVideoQueueBloc
        = [queue = p.queueUseCases, events = &in.events, clock = &in.clock, connection] {
              return std::make_unique<VideoQueueBloc>(VideoQueueBloc::Inputs{
                  .queue = *queue, .events = *events, .clock = *clock, .apiVersion = [connection] {
                      return connection().apiVersion.value_or(0);
                  }});
          };
    // The CD views make their own disc holders; each reads the connected streamer's drive.
    p.makeCdBloc = [service = &p.services->orviaCd, events = &in.events, busy = p.busyController,
                       connection] {
        return std::make_unique<CdBloc>(CdBloc::Inputs{.drive = CdDrive(*service),
            .events = *events,
            .controlBase = [connection] { return connection().controlApiBase(); },
            .busy = busy});
    };
    p.notiServer = std::make_unique<DeviceNotiServer>(in.clock);
    p.notiServer->setTrustedSender([connection] { return connection().ip; });
}

// A new Tidal token for the token refresh, or nothing.
QCoro::Task<std::optional<QString>> recoverTidalToken(TidalLogin *tidal, QString base)
{
    const std::optional<TidalUser> user = co_await tidal->recoverSession(std::move(base));
    co_return user && user->isAuthenticated() ? std::optional(user->authToken) : std::nullopt;
}

// The Qobuz token for the token refresh once the streamer has it again, or nothing.
QCoro::Task<std::optional<QString>> recoverQobuzToken(QobuzLogin *qobuz, QString base)
{
    const std::optional<QobuzUser> user = co_await qobuz->recoverSession(std::move(base));
    co_return user && user->isAuthenticated() ? std::optional(user->authToken) : std::nullopt;
}

// The Bugs token for the token refresh once Bugs renewed it, or nothing.
QCoro::Task<std::optional<QString>> recoverBugsToken(BugsLogin *bugs, QString base)
{
    const std::optional<BugsUser> user = co_await bugs->recoverSession(std::move(base));
    co_return user && user->isAuthenticated() ? std::optional(user->accessToken) : std::nullopt;
}

// The request chain's own interceptors, which read the player's guards built before them.
void buildRequestChain(AppDependencies::Parts &p, const RootSources &in,
    const std::function<DeviceConnection()> &connection)
{
    p.requestInterceptors = std::make_unique<AppRequestInterceptors>(
        AppRequestInterceptors::Inputs{.client = in.http.client(),
            .clock = in.clock,
            .events = in.events,
            .connection = connection,
            .cdPlayGuard = p.cdPlayGuard.get(),
            .health = p.deviceHealthBloc.get(),
            .httpsDevices = p.httpsDevices,
            .recoveries = {{ServiceKind::tidal,
                               [tidal = p.tidalLogin.get()](QString base) {
                                   return recoverTidalToken(tidal, std::move(base));
                               }},
                {ServiceKind::qobuz,
                    [qobuz = p.qobuzLogin.get()](
                        QString base) { return recoverQobuzToken(qobuz, std::move(base)); }},
                {ServiceKind::bugs, [bugs = p.bugsLogin.get()](QString base) {
                     return recoverBugsToken(bugs, std::move(base));
                 }}}});
    p.requestInterceptors->appendTokenRefresh();
    // After the client's own interceptors: at most 3 requests at a time per streamer.
    if (const std::shared_ptr<HttpClient> client = in.http.client())
        client->addInterceptor(std::make_shared<OrviaDioDeviceConcurrencyInterceptor>(in.clock));
    p.requestInterceptors->appendAnswerGuards();
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The player and everything that works with it, in the order they read each other.
void buildPlayer(AppDependencies::Parts &p, const RootSources &in,
    const std::function<DeviceConnection()> &connection)
{
    buildPlayerCore(p, in, connection);
    buildPlayerControls(p, in, connection);
    buildQueueAndNoti(p, in, connection);
    buildRequestChain(p, in, connection);
}

} // namespace orvia
