/*
 * Gives tests one shared set of services and a compile-time way to pick a single service out of
 * such a set. A rig names a service class as the template argument and passes a set, either the
 * shared one or one the test built itself, and gets back a reference into that set, so the lookup
 * creates no service of its own. The choice rests on the type alone, which leaves no not-found
 * result to handle at run time. Because the shared set is one object, whatever state its services
 * hold carries over between tests that run in the same process.
 */
#pragma once

#include "core/env.h"
#include "process_http.h"
#include "services/dio_services.h"
#include "services/http/orvia_http_dio.h"

#include <type_traits>

namespace orvia::test {

// The services over the process-wide client, for the tests of use cases that reach a fake
// streamer through processHttp(). Made on first use, kept until the process ends.
inline DioServices &appDioServices()
{
    // A static local of an inline function is one object for the whole program, however many test
    // sources include this header; if two threads make the first call together, one builds it and
    // the other waits. Both arguments are evaluated during that first call, and later calls return
    // the built object without running processHttp() or Env::current() again. A test that needs a
    // different client or environment therefore builds a DioServices of its own.
    static DioServices services(processHttp(), Env::current());
    // The result refers to the static itself, so a caller binds it with a reference and does not
    // own it. Code that runs during static destruction at exit must not count on it still being
    // there.
    return services;
}

// The member of `services` whose type is T, for rigs that hand a test the service it names.
template<class T>
T &serviceOfType(DioServices &services)
{
    // T cannot be deduced from the argument, so callers spell it out:
    // serviceOfType<RadioDioService>(appDioServices()) fails each comparison until the one with
    // RadioDioService, and of all the returns just services.radio is instantiated. With a plain
    // if, every return would have to bind to RadioDioService & and the function would not compile.
    // The match is exact: a const-qualified or derived class fits no branch and lands in the last
    // else, whose condition depends on T so that it stops the build for such a T alone. A service
    // added to DioServices needs its own branch before a rig can ask for it.
    if constexpr (std::is_same_v<T, OrviaAppUpdateDioService>)
        return services.orviaAppUpdate;
    else if constexpr (std::is_same_v<T, OrviaAuthDioService>)
        return services.orviaAuth;
    else if constexpr (std::is_same_v<T, OrviaFriendDioService>)
        return services.orviaFriend;
    else if constexpr (std::is_same_v<T, OrviaMemberDioService>)
        return services.orviaMember;
    else if constexpr (std::is_same_v<T, OrviaEventDioService>)
        return services.orviaEvent;
    else if constexpr (std::is_same_v<T, OrviaMusicDioService>)
        return services.orviaMusic;
    else if constexpr (std::is_same_v<T, OrviaPlayerDioService>)
        return services.orviaPlayer;
    else if constexpr (std::is_same_v<T, OrviaHealthDioService>)
        return services.orviaHealth;
    else if constexpr (std::is_same_v<T, OrviaRemoteDioService>)
        return services.orviaRemote;
    else if constexpr (std::is_same_v<T, OrviaAmpDioService>)
        return services.orviaAmp;
    else if constexpr (std::is_same_v<T, OrviaCdDioService>)
        return services.orviaCd;
    else if constexpr (std::is_same_v<T, OrviaInOutSettingDioService>)
        return services.orviaInOutSetting;
    else if constexpr (std::is_same_v<T, OrviaEqualizerDioService>)
        return services.orviaEqualizer;
    else if constexpr (std::is_same_v<T, OrviaHwEqualizerDioService>)
        return services.orviaHwEqualizer;
    else if constexpr (std::is_same_v<T, OrviaSourceVolumeDioService>)
        return services.orviaSourceVolume;
    else if constexpr (std::is_same_v<T, OrviaVideoSettingDioService>)
        return services.orviaVideoSetting;
    else if constexpr (std::is_same_v<T, OrviaDisplaySettingDioService>)
        return services.orviaDisplaySetting;
    else if constexpr (std::is_same_v<T, OrviaStreamingSettingDioService>)
        return services.orviaStreamingSetting;
    else if constexpr (std::is_same_v<T, OrviaQueueDioService>)
        return services.orviaQueue;
    else if constexpr (std::is_same_v<T, OrviaRatingDioService>)
        return services.orviaRating;
    else if constexpr (std::is_same_v<T, ZiruzIruzPlayDioService>)
        return services.ziruzIruzPlay;
    else if constexpr (std::is_same_v<T, OrviaClassicDioService>)
        return services.orviaClassic;
    else if constexpr (std::is_same_v<T, OrviaRecentDioService>)
        return services.orviaRecent;
    else if constexpr (std::is_same_v<T, OrviaPlaylistDioService>)
        return services.orviaPlaylist;
    else if constexpr (std::is_same_v<T, OrviaFavoriteDioService>)
        return services.orviaFavorite;
    else if constexpr (std::is_same_v<T, OrviaLibraryFolderDioService>)
        return services.orviaLibraryFolder;
    else if constexpr (std::is_same_v<T, OrviaMediaMetadataDioService>)
        return services.orviaMediaMetadata;
    else if constexpr (std::is_same_v<T, OrviaShareDioService>)
        return services.orviaShare;
    else if constexpr (std::is_same_v<T, DudovOradeDioService>)
        return services.dudovOrade;
    else if constexpr (std::is_same_v<T, OrviaSyncDioService>)
        return services.orviaSync;
    else if constexpr (std::is_same_v<T, OrviaSocialFeedDioService>)
        return services.orviaSocialFeed;
    else if constexpr (std::is_same_v<T, OrviaDeviceAccountDioService>)
        return services.orviaDeviceAccount;
    else if constexpr (std::is_same_v<T, OrviaMemberDeviceDioService>)
        return services.orviaMemberDevice;
    else if constexpr (std::is_same_v<T, OrviaDeviceNameDioService>)
        return services.orviaDeviceName;
    else if constexpr (std::is_same_v<T, OrviaDeviceMenuDioService>)
        return services.orviaDeviceMenu;
    else if constexpr (std::is_same_v<T, NewpipeDioService>)
        return services.newpipe;
    else if constexpr (std::is_same_v<T, TidalAuthDioService>)
        return services.tidalAuth;
    else if constexpr (std::is_same_v<T, TidalPlayDioService>)
        return services.tidalPlay;
    else if constexpr (std::is_same_v<T, TidalContentDioService>)
        return services.tidalContent;
    else if constexpr (std::is_same_v<T, QobuzAuthDioService>)
        return services.qobuzAuth;
    else if constexpr (std::is_same_v<T, QobuzPlayDioService>)
        return services.qobuzPlay;
    else if constexpr (std::is_same_v<T, QobuzContentDioService>)
        return services.qobuzContent;
    else if constexpr (std::is_same_v<T, QobuzDeviceDioService>)
        return services.qobuzDevice;
    else if constexpr (std::is_same_v<T, BugsAuthDioService>)
        return services.bugsAuth;
    else if constexpr (std::is_same_v<T, BugsPlayDioService>)
        return services.bugsPlay;
    else if constexpr (std::is_same_v<T, BugsContentDioService>)
        return services.bugsContent;
    else if constexpr (std::is_same_v<T, KugouAuthDioService>)
        return services.kugouAuth;
    else if constexpr (std::is_same_v<T, KugouContentDioService>)
        return services.kugouContent;
    else if constexpr (std::is_same_v<T, KugouPlayDioService>)
        return services.kugouPlay;
    else if constexpr (std::is_same_v<T, AppleMusicAuthDioService>)
        return services.appleMusicAuth;
    else if constexpr (std::is_same_v<T, AppleMusicPlayDioService>)
        return services.appleMusicPlay;
    else if constexpr (std::is_same_v<T, AppleMusicContentDioService>)
        return services.appleMusicContent;
    else if constexpr (std::is_same_v<T, OrviaFmDioService>)
        return services.orviaFm;
    else if constexpr (std::is_same_v<T, VuruzIridoDioService>)
        return services.vuruzIrido;
    else if constexpr (std::is_same_v<T, RadioDioService>)
        return services.radio;
    else if constexpr (std::is_same_v<T, ZiruzIruzMemberDioService>)
        return services.ziruzIruzMember;
    else if constexpr (std::is_same_v<T, RerovoveApiDioService>)
        return services.rerovoveApi;
    else if constexpr (std::is_same_v<T, RerovovePlayDioService>)
        return services.rerovovePlay;
    else
        static_assert(sizeof(T) == 0, "not a service class of DioServices");
}

} // namespace orvia::test
