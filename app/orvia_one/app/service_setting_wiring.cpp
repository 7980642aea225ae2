#include "orvia_one/app/service_setting_wiring.h"

#include "core/detach.h"
#include "orvia_one/app/app_dependencies.h"
#include "orvia_one/features/service_auth/bloc/service_auth_blocs.h"
#include "orvia_one/shared/auth/auth_bloc.h"
#include "services/dio_services.h"
#include "sources/apple_music/apple_music_source.h"
#include "sources/qobuz/qobuz_source.h"
#include "sources/tidal/tidal_source.h"
#include "usecases/orvia_sync_use_cases.h"

#include <QPointer>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

QCoro::Task<> setMode(OrviaSyncUseCases *sync, bool on)
{
    auto send = sync->setSyncMode(on);
    co_await std::move(send);
}

QCoro::Task<> startSync(OrviaSyncUseCases *sync, QString type)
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

// The streamer's sync calls of every pane, over the sync interceptor.
class AppServiceSettingCalls : public ServiceSettingCalls
{
public:
    explicit AppServiceSettingCalls(OrviaSyncUseCases *sync) : m_sync(sync) { }

    QCoro::Task<bool> fetchSyncMode() override { return m_sync->fetchSyncMode(); }
    QCoro::Task<> setSyncMode(bool on) override { return setMode(m_sync, on); }
    QCoro::Task<TidalSyncState> fetchState(QString type) override
    {
        return m_sync->fetchState(std::move(type));
    }
    QCoro::Task<> startSync(QString type) override
    {
        return ORVIA_UNIT::startSync(m_sync, std::move(type));
    }

private:
    OrviaSyncUseCases *m_sync;
};

// Tidal's pane also reads the subscription.
class AppTidalSettingCalls final : public AppServiceSettingCalls
{
public:
    AppTidalSettingCalls(OrviaSyncUseCases *sync, TidalSource *tidal)
        : AppServiceSettingCalls(sync), m_tidal(tidal)
    { }

    [[nodiscard]] Extras extras() const override { return {.subscription = true}; }
    QCoro::Task<TidalSubscription> subscription() override { return m_tidal->tidalSubscription(); }

private:
    TidalSource *m_tidal;
};

// Qobuz's pane also reads and writes the streaming quality.
class AppQobuzSettingCalls final : public AppServiceSettingCalls
{
public:
    AppQobuzSettingCalls(OrviaSyncUseCases *sync, QobuzSource *qobuz)
        : AppServiceSettingCalls(sync), m_qobuz(qobuz)
    { }

    [[nodiscard]] Extras extras() const override { return {.soundQuality = true}; }
    QCoro::Task<int> soundQuality() override { return m_qobuz->soundQuality(); }
    QCoro::Task<> setSoundQuality(int quality) override
    {
        return m_qobuz->setSoundQuality(quality);
    }

private:
    QobuzSource *m_qobuz;
};

// Apple Music's pane also reads the user name.
class AppAppleMusicSettingCalls final : public AppServiceSettingCalls
{
public:
    AppAppleMusicSettingCalls(OrviaSyncUseCases *sync, AppleMusicSource *apple)
        : AppServiceSettingCalls(sync), m_apple(apple)
    { }

    [[nodiscard]] Extras extras() const override { return {.userName = true}; }
    QCoro::Task<QString> userName() override { return m_apple->fetchUserName(); }

private:
    AppleMusicSource *m_apple;
};

std::unique_ptr<ServiceSettingCalls> settingCallsOf(AppDependencies &root, SettingService service)
{
    OrviaSyncUseCases *sync = &root.orviaSyncUseCases();
    switch (service) {
    case SettingService::Tidal:
        return std::make_unique<AppTidalSettingCalls>(sync, &root.tidalSource());
    case SettingService::Qobuz:
        return std::make_unique<AppQobuzSettingCalls>(sync, &root.qobuzSource());
    case SettingService::AppleMusic:
        return std::make_unique<AppAppleMusicSettingCalls>(sync, &root.appleMusicSource());
    case SettingService::Bugs:
        break;
    }
    return std::make_unique<AppServiceSettingCalls>(sync);
}

// The four services' sign-in holders and calls, over the root.
class AppServiceSettingServices final : public ServiceSettingServices
{
public:
    explicit AppServiceSettingServices(AppDependencies &root) : m_root(root) { }

    [[nodiscard]] std::optional<ServiceSettingSignIn> signInOf(SettingService service) override
    {
        AppDependencies &root = m_root;
        switch (service) {
        case SettingService::Tidal:
            return ORVIA_UNIT::signInOf(&root.tidalAuthBloc());
        case SettingService::Qobuz:
            return ORVIA_UNIT::signInOf(&root.qobuzAuthBloc());
        case SettingService::Bugs:
            return ORVIA_UNIT::signInOf(&root.bugsAuthBloc());
        case SettingService::AppleMusic: {
            ServiceSettingSignIn apple = ORVIA_UNIT::signInOf(&root.appleMusicAuthBloc());
            apple.userToken = [signIn = QPointer(&root.appleMusicAuthBloc())] {
                const auto user = signIn ? signIn->user() : std::nullopt;
                return user ? user->userToken : QString();
            };
            return apple;
        }
        }
        return std::nullopt;
    }
    [[nodiscard]] std::unique_ptr<ServiceSettingCalls> callsOf(SettingService service) override
    {
        return settingCallsOf(m_root, service);
    }

private:
    AppDependencies &m_root;
};

// The panes' view of the app: the root's connected streamer, the maker-cloud member's login
// (none once its holder went), and the page of the Qobuz downloads.
class AppServiceSettingContext final : public ServiceSettingContext
{
public:
    AppServiceSettingContext(const AppDependencies &root, std::function<void()> openDownloads)
        : m_root(root), m_auth(&root.authBloc()), m_openDownloads(std::move(openDownloads))
    { }

    [[nodiscard]] std::optional<QString> controlApiBase() const override
    {
        return m_root.connection().controlApiBase();
    }
    [[nodiscard]] std::optional<int> apiVersion() const override
    {
        const DeviceConnection device = m_root.connection();
        return device.isConnected() ? device.apiVersion : std::nullopt;
    }
    [[nodiscard]] bool hasMemberLogin() const override
    {
        const auto member = m_auth ? m_auth->currentUser() : std::nullopt;
        return member && !member->accessToken.isEmpty();
    }
    void openDownloads() override
    {
        if (m_openDownloads)
            m_openDownloads();
    }

private:
    const AppDependencies &m_root;
    QPointer<AuthBloc> m_auth;
    std::function<void()> m_openDownloads;
};

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

ServiceSettingScreenInputs serviceSettingInputs(AppDependencies &root, DialogService *dialogs,
    ToastBloc *toasts, Clock *clock, std::function<void()> openDownloads)
{
    QobuzPlayDioService *play = &root.services().qobuzPlay;
    ServiceSettingScreenInputs inputs{.services = std::make_shared<AppServiceSettingServices>(root),
        .preferences = &root.preferences(),
        .clock = clock,
        .dialogs = dialogs,
        .toasts = toasts,
        .context = std::make_shared<AppServiceSettingContext>(root, std::move(openDownloads)),
        .downloads
        = {.state = [play](QString base) { return play->downloadStateGet(std::move(base)); },
            .clear = [play](QString base) { return play->downloadStateClear(std::move(base)); },
            .retry = [play](QString base) { return play->downloadRetry(std::move(base)); }}};
    return inputs;
}

} // namespace orvia
