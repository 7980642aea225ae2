#include "orvia_one/app/app_dependencies.h"

#include "core/busy_controller.h"
#include "core/env.h"
#include "core/rerovove_session_store.h"
#include "data/discovery/cover_art_udp.h"
#include "data/discovery/dlna_browse_client.h"
#include "data/discovery/smb_discovery.h"
#include "data/discovery/ssdp_dlna_discovery.h"
#include "orvia_one/app/app_dependencies_parts.h"
#include "orvia_one/app/connectivity.h"
#include "orvia_one/app/device_control_wiring.h"
#include "orvia_one/app/orvia_client_identity.h"
#include "orvia_one/app_state/connection/connection_bloc.h"
#include "orvia_one/app_state/connection/device_select_done.h"
#include "orvia_one/app_state/connection/device_session_controller.h"
#include "orvia_one/app_state/health/device_health_bloc.h"
#include "orvia_one/app_state/media/orvia_media_controller.h"
#include "orvia_one/app_state/noti/device_noti_coordinator.h"
#include "orvia_one/app_state/rerovove/rerovove_premium_bloc.h"
#include "orvia_one/app_state/volume/volume_hardware_controller.h"
#include "orvia_one/features/cd/bloc/cd_bloc.h"
#include "orvia_one/features/cd/guard/cd_play_block_presenter.h"
#include "orvia_one/features/cd/guard/cd_play_guard.h"
#include "orvia_one/features/now_playing/bloc/player_bloc.h"
#include "orvia_one/features/now_playing/bloc/shazam_controller.h"
#include "orvia_one/features/queue/bloc/queue_bloc.h"
#include "orvia_one/features/queue/bloc/video_queue_bloc.h"
#include "orvia_one/features/remote/bloc/amp_setting_bloc.h"
#include "orvia_one/shared/amp/remote_amp_bloc.h"
#include "orvia_one/shared/auth/auth_bloc.h"
#include "orvia_one/shared/shell/services_bloc.h"
#include "repositories/auth_repository.h"
#include "repositories/member_repository.h"
#include "services/dio_services.h"
#include "sources/cloud/orvia_relation_providers.h"
#include "sources/cloud/orvia_sync_detail.h"
#include "sources/cross_service_album_finder.h"
#include "usecases/amp_use_cases.h"
#include "usecases/auth_use_cases.h"
#include "usecases/dudov_orade_use_cases.h"
#include "usecases/event_use_cases.h"
#include "usecases/friend_use_cases.h"
#include "usecases/member_device_use_cases.h"
#include "usecases/member_use_cases.h"
#include "usecases/naver_image_search_use_cases.h"
#include "usecases/player_use_cases.h"
#include "usecases/rerovove_use_cases.h"
#include "usecases/social_feed_use_cases.h"
#include "usecases/user_pick_use_cases.h"

namespace orvia {

DeviceConnection AppDependencies::connection() const
{
    return d->connectionBloc ? d->connectionBloc->connection() : DeviceConnection();
}

const DeviceSecurityContext &AppDependencies::trust() const
{
    return d->trust;
}

std::function<DeviceConnection()> AppDependencies::connectionGetter() const
{
    return [this] { return connection(); };
}

DioServices &AppDependencies::services() const
{
    return *d->services;
}

ConnectionBloc &AppDependencies::connectionBloc() const
{
    return *d->connectionBloc;
}

DeviceSessionController &AppDependencies::deviceSession() const
{
    return *d->deviceSession;
}

DeviceHealthBloc &AppDependencies::deviceHealthBloc() const
{
    return *d->deviceHealthBloc;
}

AppWindowHost *AppDependencies::windowHost() const
{
    return d->window.get();
}

RerovoveSessionStore &AppDependencies::rerovoveSessionStore() const
{
    return *d->rerovoveSession;
}

const RerovoveSite &AppDependencies::rerovoveSite() const
{
    return d->rerovoveSite;
}

RerovovePremiumBloc &AppDependencies::rerovovePremium() const
{
    return *d->rerovovePremium;
}

ServicesBloc &AppDependencies::servicesBloc() const
{
    return *d->servicesBloc;
}

DeviceNotiCoordinator &AppDependencies::deviceNoti() const
{
    return *d->deviceNoti;
}

PlayerBloc &AppDependencies::playerBloc() const
{
    return *d->playerBloc;
}

DeviceControlWiring &AppDependencies::deviceControl() const
{
    return *d->deviceControl;
}

PlayerUseCases &AppDependencies::playerUseCases() const
{
    return *d->playerUseCases;
}

VolumeHardwareController &AppDependencies::volumeHardware() const
{
    return *d->volumeHardware;
}

OrviaMediaController &AppDependencies::mediaController() const
{
    return *d->mediaController;
}

AmpUseCases &AppDependencies::ampUseCases() const
{
    return *d->ampUseCases;
}

RemoteAmpBloc &AppDependencies::remoteAmpBloc() const
{
    return *d->remoteAmpBloc;
}

std::unique_ptr<AmpSettingBloc> AppDependencies::makeAmpSettingBloc() const
{
    const RemoteAmpBloc &amp = *d->remoteAmpBloc;
    return std::make_unique<AmpSettingBloc>(AmpSettingBloc::Inputs{.amp = d->ampUseCases,
        .crypto = d->ampCrypto.get(),
        .ampIp = amp.ampIp(),
        .model = amp.ampModel()});
}

CdPlayBlockPresenter &AppDependencies::cdPlayBlockPresenter() const
{
    return *d->cdPlayBlockPresenter;
}

const CdPlayGuard &AppDependencies::cdPlayGuard() const
{
    return *d->cdPlayGuard;
}

ShazamController &AppDependencies::shazamController() const
{
    return *d->shazamController;
}

std::unique_ptr<QueueBloc> AppDependencies::createQueueBloc() const
{
    return d->makeQueueBloc();
}

std::unique_ptr<VideoQueueBloc> AppDependencies::createVideoQueueBloc() const
{
    return d->makeVideoQueueBloc();
}

std::unique_ptr<CdBloc> AppDependencies::createCdBloc() const
{
    return d->makeCdBloc();
}

ConnectivitySource &AppDependencies::connectivity() const
{
    return *d->connectivity;
}

LocalNetworkIps &AppDependencies::localNetworkIps() const
{
    return *d->localIps;
}

const QString &AppDependencies::appVersion() const
{
    return d->appVersion;
}

const QString &AppDependencies::orviaApiBase() const
{
    return d->orviaApiBase;
}

const QString &AppDependencies::videoSiteOrigin() const
{
    return d->videoSiteOrigin;
}

const QString &AppDependencies::ziruzIruzWebBase() const
{
    return d->ziruzIruzWebBase;
}

bool AppDependencies::isDevBuild() const
{
    return d->devBuild;
}

const OrviaClientIdentity &AppDependencies::clientIdentity() const
{
    return d->identity;
}

bool AppDependencies::isTablet() const
{
    return d->tablet;
}

DeviceSelectDone &AppDependencies::deviceSelectDone() const
{
    return *d->deviceSelectDone;
}

BusyController &AppDependencies::busyController() const
{
    return *d->busyController;
}

DeviceDiscovery &AppDependencies::deviceDiscovery() const
{
    return *d->deviceDiscovery;
}

std::unique_ptr<SmbDiscovery> AppDependencies::createSmbDiscovery() const
{
    return orvia::createSmbDiscovery(d->smbDiscovery);
}

DlnaDiscovery &AppDependencies::dlnaDiscovery() const
{
    return *d->dlnaDiscovery;
}

DlnaBrowseClient &AppDependencies::dlnaBrowseClient() const
{
    return *d->dlnaBrowseClient;
}

OrviaThumbUdp &AppDependencies::thumbUdp() const
{
    return *d->thumbUdp;
}

const AuthRepository &AppDependencies::authRepository() const
{
    return *d->authRepository;
}

const MemberRepository &AppDependencies::memberRepository() const
{
    return *d->memberRepository;
}

AuthUseCases &AppDependencies::authUseCases() const
{
    return *d->authUseCases;
}

AuthBloc &AppDependencies::authBloc() const
{
    return *d->authBloc;
}

CrossServiceAlbumFinder &AppDependencies::crossServiceAlbumFinder() const
{
    return *d->albumFinder;
}

OrviaPlaylistDetailMemory &AppDependencies::orviaPlaylistDetailMemory() const
{
    return *d->playlistDetail;
}

EventUseCases &AppDependencies::eventUseCases() const
{
    return *d->eventUseCases;
}

FriendUseCases &AppDependencies::friendUseCases() const
{
    return *d->friends;
}

SocialFeedUseCases &AppDependencies::socialFeedUseCases() const
{
    return *d->socialFeed;
}

UserPickUseCases &AppDependencies::userPickUseCases() const
{
    return *d->userPicks;
}

NaverImageSearchUseCases &AppDependencies::naverImageSearchUseCases() const
{
    return *d->imageSearch;
}

DudovOradeUseCases &AppDependencies::dudovOradeUseCases() const
{
    return *d->dudovOrade;
}

RerovoveUseCases &AppDependencies::rerovoveUseCases() const
{
    return *d->rerovove;
}

MemberUseCases &AppDependencies::memberUseCases() const
{
    return *d->memberUseCases;
}

MemberDeviceUseCases &AppDependencies::memberDeviceUseCases() const
{
    return *d->memberDeviceUseCases;
}

} // namespace orvia
