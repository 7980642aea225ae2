#include "orvia_one/app/service_setting_wiring.h"

#include "core/detach.h"
#include "orvia_one/app/app_dependencies.h"
#include "orvia_one/features/service_auth/bloc/service_auth_blocs.h"
#include "orvia_one/shared/auth/auth_bloc.h"
#include "services/dio_services.h"
#include "sources/apple_music/apple_music_content_interceptor.h"
#include "sources/qobuz/qobuz_content_interceptor.h"
#include "sources/tidal/tidal_content_interceptor.h"
#include "usecases/orvia_sync_interceptor.h"

#include <QPointer>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

QCoro::Task<> setMode(OrviaSyncInterceptor *sync, bool on)
{
    auto send = sync->setSyncMode(on);
    co_await std::move(send);
}

QCoro::Task<> startSync(OrviaSyncInterceptor *sync, QString type)
{
    auto send = sync->startSync(std::move(type));
    co_await std::move(send);
}

template<typename Holder>
ServiceSettingSignIn signInOf(Holder *holder)
{
    QPointer<Holder> signIn(holder);
    return {.holder = holder,
        .account
        = [signIn](const ServiceSettingState &state) -> std::optional<ServiceSettingAccount> {
            const auto user = signIn ? signIn->user() : std::nullopt;
            if (!user)
                return std::nullopt;
            return settingAccountOf(*user, state);
        },
        .logout =
            [signIn](QString base) {
                if (signIn)
                    detach(signIn->blocToLogout(std::move(base)), u"serviceSetting.logout"_s);
            }};
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

ServiceSettingScreenInputs serviceSettingInputs(AppDependencies &root, DialogService *dialogs,
    ToastBloc *toasts, Clock *clock, std::function<void()> openDownloads)
{
    const auto connection = root.connectionGetter();
    QobuzPlayDioService *play = &root.services().qobuzPlay;
    ServiceSettingScreenInputs inputs{
        .signInOf = [&root](SettingService service) -> std::optional<ServiceSettingSignIn> {
            switch (service) {
            case SettingService::Tidal:
                return signInOf(&root.tidalAuthBloc());
            case SettingService::Qobuz:
                return signInOf(&root.qobuzAuthBloc());
            case SettingService::Bugs:
                return signInOf(&root.bugsAuthBloc());
            case SettingService::AppleMusic: {
                ServiceSettingSignIn apple = signInOf(&root.appleMusicAuthBloc());
                apple.userToken = [signIn = QPointer(&root.appleMusicAuthBloc())] {
                    const auto user = signIn ? signIn->user() : std::nullopt;
                    return user ? user->userToken : QString();
                };
                return apple;
            }
            }
            return std::nullopt;
        },
        .portOf =
            [&root](SettingService service) {
                OrviaSyncInterceptor *sync = &root.orviaSyncInterceptor();
                ServiceSettingPort port{.fetchSyncMode = [sync] { return sync->fetchSyncMode(); },
                    .setSyncMode = [sync](bool on) { return setMode(sync, on); },
                    .fetchState
                    = [sync](QString type) { return sync->fetchState(std::move(type)); },
                    .startSync = [sync](QString type) { return startSync(sync, std::move(type)); }};
                if (service == SettingService::Tidal) {
                    TidalContentInterceptor *tidal = &root.tidalContentInterceptor();
                    port.subscription = [tidal] { return tidal->tidalSubscription(); };
                } else if (service == SettingService::Qobuz) {
                    QobuzContentInterceptor *qobuz = &root.qobuzContentInterceptor();
                    port.soundQuality = [qobuz] { return qobuz->soundQuality(); };
                    port.setSoundQuality
                        = [qobuz](int quality) { return qobuz->setSoundQuality(quality); };
                } else if (service == SettingService::AppleMusic) {
                    AppleMusicContentInterceptor *apple = &root.appleMusicContentInterceptor();
                    port.userName = [apple] { return apple->fetchUserName(); };
                }
                return port;
            },
        .preferences = &root.preferences(),
        .clock = clock,
        .dialogs = dialogs,
        .toasts = toasts,
        .hasMemberLogin =
            [auth = QPointer(&root.authBloc())] {
                const auto member = auth ? auth->currentUser() : std::nullopt;
                return member && !member->accessToken.isEmpty();
            },
        .controlApiBase = [connection] { return connection().controlApiBase(); },
        .apiVersion = [connection]() -> std::optional<int> {
            const DeviceConnection device = connection();
            return device.isConnected() ? device.apiVersion : std::nullopt;
        },
        .downloads
        = {.state = [play](QString base) { return play->downloadStateGet(std::move(base)); },
            .clear = [play](QString base) { return play->downloadStateClear(std::move(base)); },
            .retry = [play](QString base) { return play->downloadRetry(std::move(base)); }},
        .openDownloads = std::move(openDownloads)};
    return inputs;
}

} // namespace orvia
