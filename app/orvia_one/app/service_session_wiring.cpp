#include "orvia_one/app/service_session_wiring.h"

#include "orvia_one/app/app_dependencies_parts.h"
#include "orvia_one/app_state/events/app_events.h"
#include "repositories/auth_repository.h"
#include "repositories/member_device_repository.h"
#include "repositories/member_repository.h"
#include "repositories/service_auth_repositories.h"
#include "services/dio_services.h"
#include "sources/apple_music/apple_music_login.h"
#include "sources/bugs/bugs_login.h"
#include "sources/cloud/orvia_relation_providers.h"
#include "sources/kugou/kugou_login.h"
#include "sources/qobuz/qobuz_login.h"
#include "sources/tidal/tidal_login.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

// The repositories of the sign-in services and the cloud, each over its service class.
void buildRepositories(AppDependencies::Parts &p)
{
    DioServices &services = *p.services;
    p.tidalAuthRepository = std::make_unique<TidalAuthRepository>(services.tidalAuth);
    p.qobuzAuthRepository = std::make_unique<QobuzAuthRepository>(services.qobuzAuth);
    p.bugsAuthRepository = std::make_unique<BugsAuthRepository>(services.bugsAuth);
    p.authRepository = std::make_unique<AuthRepository>(services.orviaAuth);
    p.memberRepository = std::make_unique<MemberRepository>(services.orviaMember);
    p.memberDeviceRepository = std::make_unique<MemberDeviceRepository>(services.orviaMemberDevice);
}

// The Tidal login kept on the streamer. When the streamer takes back a login the app held, the
// Tidal sign-in hears it as the session's expiry.
void buildTidalSession(AppDependencies::Parts &p, const RootSources &in)
{
    DioServices &services = *p.services;
    p.tidalLogin = std::make_unique<TidalLogin>(TidalUserStore(in.preferences),
        TidalLogin::Services{.auth = *p.tidalAuthRepository,
            .content = services.tidalContent,
            .account = services.orviaDeviceAccount},
        [events = &in.events] {
            events->publish(ServiceSessionExpiredEvent{.service = u"TIDAL"_s});
        });
}

// The Qobuz login kept on the streamer. When the streamer takes back a login the app held, the
// Qobuz sign-in hears it as the session's expiry.
void buildQobuzSession(AppDependencies::Parts &p, const RootSources &in)
{
    DioServices &services = *p.services;
    p.qobuzLogin = std::make_unique<QobuzLogin>(QobuzUserStore(in.preferences),
        QobuzLogin::Services{.auth = *p.qobuzAuthRepository,
            .play = services.qobuzPlay,
            .account = services.orviaDeviceAccount},
        [events = &in.events] {
            events->publish(ServiceSessionExpiredEvent{.service = u"QOBUZ"_s});
        });
}

// The Bugs login kept on the streamer. When the streamer takes back a login the app held, the
// Bugs sign-in hears it as the session's expiry.
void buildBugsSession(AppDependencies::Parts &p, const RootSources &in)
{
    DioServices &services = *p.services;
    p.bugsLogin = std::make_unique<BugsLogin>(BugsUserStore(in.preferences),
        BugsLogin::Services{.auth = *p.bugsAuthRepository,
            .play = services.bugsPlay,
            .account = services.orviaDeviceAccount},
        [events = &in.events] {
            events->publish(ServiceSessionExpiredEvent{.service = u"BUGS"_s});
        });
}

// The Kugou login kept on the streamer and Kugou as a content source. The session side takes
// the streamer's whole device token, the content side the token without its last four
// characters (the two device ids Kugou knows the streamer by); neither is logged.
void buildKugouSession(AppDependencies::Parts &p, const RootSources &in,
    const std::function<DeviceConnection()> &connection)
{
    DioServices &services = *p.services;
    p.kugouLogin
        = std::make_unique<KugouLogin>(KugouLogin::Inputs{.store = KugouUserStore(in.preferences),
            .clock = in.clock,
            .services = {.auth = services.kugouAuth,
                .play = services.kugouPlay,
                .account = services.orviaDeviceAccount},
            .deviceToken = [connection] { return connection().orviaToken; },
            .loggedOut =
                [events = &in.events] {
                    events->publish(ServiceSessionExpiredEvent{.service = u"KUGOU"_s});
                },
            .appVersion = p.appVersion});
}

// The Apple Music login read from the streamer (built early: the account sync reads it). The
// Apple Music requests carry its developer token and the member's user token.
void buildAppleMusicSession(AppDependencies::Parts &p, const RootSources &in)
{
    DioServices &services = *p.services;
    p.appleMusicLogin = std::make_unique<AppleMusicLogin>(
        AppleMusicUserStore(in.preferences),
        AppleMusicLogin::Services{.auth = services.appleMusicAuth,
            .play = services.appleMusicPlay,
            .account = services.orviaDeviceAccount},
        [events = &in.events] {
            events->publish(ServiceSessionExpiredEvent{.service = u"APPLE_MUSIC"_s});
        },
        memberTokenGetter(p));
    AppleMusicLogin *apple = p.appleMusicLogin.get();
    services.appleMusicContent.setDevTokenProvider([apple] { return apple->shazamDevToken(); });
    services.appleMusicContent.setUserTokenProvider([apple]() -> std::optional<QString> {
        const std::optional<AppleMusicUser> user = apple->currentUser();
        return user ? std::optional(user->userToken) : std::nullopt;
    });
}

} // namespace orvia
