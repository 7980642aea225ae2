/*
 * Holds one instance of each service by value in a single object, which is why the full class
 * definitions are included above it. The constructor hands the HTTP client and the environment to
 * the services, and from then on callers work with references to the members. Those references are
 * good only while this object lives, so it has to outlast the repositories and use cases that keep
 * them, just as the client has to outlast it.
 */
#pragma once

#include "services/apple_music/apple_music_auth_dio_service.h"
#include "services/apple_music/apple_music_content_dio_service.h"
#include "services/apple_music/apple_music_play_dio_service.h"
#include "services/bugs/bugs_auth_dio_service.h"
#include "services/bugs/bugs_content_dio_service.h"
#include "services/bugs/bugs_play_dio_service.h"
#include "services/cloud/dudov_orade_dio_service.h"
#include "services/cloud/orvia_app_update_dio_service.h"
#include "services/cloud/orvia_auth_dio_service.h"
#include "services/cloud/orvia_classic_dio_service.h"
#include "services/cloud/orvia_event_dio_service.h"
#include "services/cloud/orvia_favorite_dio_service.h"
#include "services/cloud/orvia_friend_dio_service.h"
#include "services/cloud/orvia_library_folder_dio_service.h"
#include "services/cloud/orvia_member_device_dio_service.h"
#include "services/cloud/orvia_member_dio_service.h"
#include "services/cloud/orvia_playlist_dio_service.h"
#include "services/cloud/orvia_rating_dio_service.h"
#include "services/cloud/orvia_recent_dio_service.h"
#include "services/cloud/orvia_share_dio_service.h"
#include "services/cloud/orvia_social_feed_dio_service.h"
#include "services/cloud/radio_dio_service.h"
#include "services/cloud/vuruz_irido_dio_service.h"
#include "services/cloud/ziruz_iruz_member_dio_service.h"
#include "services/cloud/ziruz_iruz_play_dio_service.h"
#include "services/kugou/kugou_auth_dio_service.h"
#include "services/kugou/kugou_content_dio_service.h"
#include "services/kugou/kugou_play_dio_service.h"
#include "services/newpipe/newpipe_dio_service.h"
#include "services/qobuz/qobuz_auth_dio_service.h"
#include "services/qobuz/qobuz_content_dio_service.h"
#include "services/qobuz/qobuz_device_dio_service.h"
#include "services/qobuz/qobuz_play_dio_service.h"
#include "services/rerovove/rerovove_api_dio_service.h"
#include "services/streamer/orvia_amp_dio_service.h"
#include "services/streamer/orvia_cd_dio_service.h"
#include "services/streamer/orvia_device_account_dio_service.h"
#include "services/streamer/orvia_device_menu_dio_service.h"
#include "services/streamer/orvia_device_name_dio_service.h"
#include "services/streamer/orvia_display_setting_dio_service.h"
#include "services/streamer/orvia_equalizer_dio_service.h"
#include "services/streamer/orvia_fm_dio_service.h"
#include "services/streamer/orvia_health_dio_service.h"
#include "services/streamer/orvia_hw_equalizer_dio_service.h"
#include "services/streamer/orvia_in_out_setting_dio_service.h"
#include "services/streamer/orvia_media_metadata_dio_service.h"
#include "services/streamer/orvia_music_dio_service.h"
#include "services/streamer/orvia_player_dio_service.h"
#include "services/streamer/orvia_queue_dio_service.h"
#include "services/streamer/orvia_remote_dio_service.h"
#include "services/streamer/orvia_source_volume_dio_service.h"
#include "services/streamer/orvia_streaming_setting_dio_service.h"
#include "services/streamer/orvia_sync_dio_service.h"
#include "services/streamer/orvia_video_setting_dio_service.h"
#include "services/streamer/rerovove_play_dio_service.h"
#include "services/tidal/tidal_auth_dio_service.h"
#include "services/tidal/tidal_content_dio_service.h"
#include "services/tidal/tidal_play_dio_service.h"

namespace orvia {

// Named only by reference in this header, so a declaration is enough; code that constructs the
// struct needs the full types.
class Env;
class OrviaHttpDio;

// Every service class of the app, made once by the composition root with the app's HTTP
// client (and, where a service addresses the maker's hosts, the build's environment) and
// handed by reference to the repositories and use cases that call it. Each service reads
// the client's current connection at every call, so a network reset needs nothing here.
struct DioServices
{
    // `http` must outlive the services; `env` is read while they are made.
    DioServices(OrviaHttpDio &http, const Env &env);
    // A copy would be a second set of services, apart from the one callers already refer to.
    // Deleting the copy operations also leaves the struct without implicit moves, so the members
    // keep their addresses for its whole life.
    DioServices(const DioServices &) = delete;
    DioServices &operator=(const DioServices &) = delete;

    // Members are constructed in the order they are declared here, whatever order the
    // constructor's initialiser list has, and destroyed in reverse. If one service is ever built
    // from another, the one it needs must stand higher in this list. A new service needs its
    // include above, a member here and, unless it can be made without arguments, an entry in the
    // constructor.
    OrviaAppUpdateDioService orviaAppUpdate;
    OrviaAuthDioService orviaAuth;
    OrviaFriendDioService orviaFriend;
    OrviaMemberDioService orviaMember;
    OrviaEventDioService orviaEvent;
    OrviaMusicDioService orviaMusic;
    OrviaPlayerDioService orviaPlayer;
    OrviaHealthDioService orviaHealth;
    OrviaRemoteDioService orviaRemote;
    OrviaAmpDioService orviaAmp;
    OrviaCdDioService orviaCd;
    OrviaInOutSettingDioService orviaInOutSetting;
    OrviaEqualizerDioService orviaEqualizer;
    OrviaHwEqualizerDioService orviaHwEqualizer;
    OrviaSourceVolumeDioService orviaSourceVolume;
    OrviaVideoSettingDioService orviaVideoSetting;
    OrviaDisplaySettingDioService orviaDisplaySetting;
    OrviaStreamingSettingDioService orviaStreamingSetting;
    OrviaQueueDioService orviaQueue;
    OrviaRatingDioService orviaRating;
    // The streamer's address comes with each call, so this one instance can fill the queue of any
    // streamer. A finished call does not prove that the queue changed: with an empty list it
    // returns before anything is sent. A failed request reaches the caller as an exception.
    ZiruzIruzPlayDioService ziruzIruzPlay;
    OrviaClassicDioService orviaClassic;
    OrviaRecentDioService orviaRecent;
    OrviaPlaylistDioService orviaPlaylist;
    OrviaFavoriteDioService orviaFavorite;
    OrviaLibraryFolderDioService orviaLibraryFolder;
    OrviaMediaMetadataDioService orviaMediaMetadata;
    OrviaShareDioService orviaShare;
    DudovOradeDioService dudovOrade;
    OrviaSyncDioService orviaSync;
    OrviaSocialFeedDioService orviaSocialFeed;
    OrviaDeviceAccountDioService orviaDeviceAccount;
    OrviaMemberDeviceDioService orviaMemberDevice;
    OrviaDeviceNameDioService orviaDeviceName;
    OrviaDeviceMenuDioService orviaDeviceMenu;
    NewpipeDioService newpipe;
    TidalAuthDioService tidalAuth;
    TidalPlayDioService tidalPlay;
    TidalContentDioService tidalContent;
    QobuzAuthDioService qobuzAuth;
    QobuzPlayDioService qobuzPlay;
    QobuzContentDioService qobuzContent;
    QobuzDeviceDioService qobuzDevice;
    BugsAuthDioService bugsAuth;
    BugsPlayDioService bugsPlay;
    BugsContentDioService bugsContent;
    KugouAuthDioService kugouAuth;
    KugouContentDioService kugouContent;
    KugouPlayDioService kugouPlay;
    AppleMusicAuthDioService appleMusicAuth;
    AppleMusicPlayDioService appleMusicPlay;
    AppleMusicContentDioService appleMusicContent;
    OrviaFmDioService orviaFm;
    // An empty page from this service may be the cloud's answer or a failed call, so callers read
    // `failed` before they take it for the end of a list. The calls that return a bare list,
    // discover and myChannels, carry no such flag. Its play request differs from the rest, as its
    // failures have to be caught by the caller.
    VuruzIridoDioService vuruzIrido;
    RadioDioService radio;
    // Unlike the radio cloud's calls above, these let failures through, so an empty list here
    // means that the answer held none or had another shape, not that the request failed. Callers
    // need their own handling around each await.
    ZiruzIruzMemberDioService ziruzIruzMember;
    RerovoveApiDioService rerovoveApi;
    // Declared last, so it is built after the other services and destroyed before them.
    RerovovePlayDioService rerovovePlay;
};

} // namespace orvia
