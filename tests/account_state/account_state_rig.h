#pragma once

#include "captured_log.h"
#include "core/app_error.h"
#include "core/busy_controller.h"
#include "core/env.h"
#include "core/event_controller.h"
#include "data/stores/orvia_user_store.h"
#include "dio_services_rig.h"
#include "fake_clock.h"
#include "fakes/fake_cloud.h"
#include "fakes/fake_streamer.h"
#include "fakes/test_ca.h"
#include "fakes/test_http_server.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/shared/auth/auth_bloc.h"
#include "process_http.h"
#include "repositories/auth_repository.h"
#include "repositories/member_repository.h"
#include "services/cloud/cloud_services.h"
#include "services/http/device_security_context.h"
#include "services/http/orvia_http_dio.h"
#include "services/network_log/network_log.h"
#include "temp_preferences.h"
#include "usecases/auth_use_cases.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace orvia::test::account_state {

using namespace Qt::Literals::StringLiterals;

// The translation key of a login that failed; "" when it succeeded.
inline QCoro::Task<QString> loginFailureOf(QCoro::Task<OrviaUser> task)
{
    try {
        (void)co_await std::move(task);
    } catch (const AppError &error) {
        co_return error.key();
    } catch (const std::exception &error) {
        co_return u"other: "_s + QString::fromUtf8(error.what());
    }
    co_return QString();
}

// The member's account over the fake cloud (TLS, its test CA) and a fake streamer (TLS by
// default, its own CA) on loopback addresses of their own, both trusted by the app's own
// client, with the account use case and its state holder over them. Time is the fake clock's;
// sockets keep real time.
struct AccountRig
{
    explicit AccountRig(FakeStreamer::Options streamerOptions = {}) : streamer(streamerOptions)
    {
        started = cloud.start() && streamer.start();
        env = Env(BuildType::Production, cloud.origin());
        const QSslCertificate streamerRoot = streamer.caCertificate();
        dio.init(clock, networkLog,
            DeviceSecurityContext({cloud.caCertificate(), streamerRoot}, {streamerRoot}));
        configureCloudServices(services, CloudBases::of(env));
        mina = &cloud.addAccount(u"mina@example.invalid"_s, u"Mina"_s, u"pw-Mina-1"_s);
        joon = &cloud.addAccount(u"joon@example.invalid"_s, u"Joon"_s, u"pw-Joon-1"_s);
        connection = DeviceConnection{.ip = streamer.address().toString(),
            .orviaToken = u"dev-token"_s,
            .useHttps = streamerOptions.controlTls,
            .apiVersion = 9};
        auth = std::make_unique<AuthUseCases>(AuthUseCases::Inputs{
            .auth = authRepository,
            .members = memberRepository,
            .store = OrviaUserStore(prefs.prefs()),
            .clock = clock,
            .connection = [this] { return connection; },
            .cloudBase = [this] { return env.orviaApiBase(); },
            .maySendAccountSecrets = [this] { return secretsAllowed; },
        });
        subscriptions.push_back(events.subscribe<OrviaUserAuthChangedEvent>(
            [this](const OrviaUserAuthChangedEvent &event) { changes.append(event); }));
        subscriptions.push_back(events.subscribe<OrviaHomeRefreshRequestedEvent>(
            [this](const OrviaHomeRefreshRequestedEvent &) { ++homeRefreshes; }));
    }

    ~AccountRig()
    {
        if (bloc)
            bloc->close();
        if (const auto client = dio.client())
            client->close();
        clock.settle();
    }

    AccountRig(const AccountRig &) = delete;
    AccountRig &operator=(const AccountRig &) = delete;

    // The state holder, restored from the store as the composition root does it.
    AuthBloc &makeBloc()
    {
        bloc = std::make_unique<AuthBloc>(
            AuthBloc::Inputs{.auth = *auth, .events = events, .busy = busy});
        bloc->add(AuthRestoreEvent{});
        settle();
        return *bloc;
    }

    [[nodiscard]] QString controlBase() const
    {
        return connection.controlApiBase().value_or(QString());
    }

    // The streamer holds `account`'s login, or none.
    void streamerHolds(const FakeCloud::Account *account)
    {
        Json login = Json::object();
        if (account) {
            login["accesskey"] = toStd(account->token);
            login["email"] = toStd(account->email);
            login["userName"] = toStd(account->name);
        }
        streamer.state().orviaUser = login;
    }

    // The account as stored on this PC.
    void store(const FakeCloud::Account &account, QString image = {})
    {
        QCoro::waitFor(userStore().save(OrviaUser{.accessToken = account.token,
            .email = account.email,
            .userName = account.name,
            .orviaId = QString::number(account.id),
            .profileImage = std::move(image)}));
    }

    [[nodiscard]] OrviaUserStore userStore() { return OrviaUserStore(prefs.prefs()); }
    [[nodiscard]] std::optional<OrviaUser> stored() { return userStore().load(); }

    // Lets posted deliveries (the event bus, replies) run.
    void settle()
    {
        clock.settle();
        QCoreApplication::processEvents();
        clock.settle();
    }

    // Waits (real time, for the sockets) until `done`, then lets the deliveries run.
    bool settleUntil(const std::function<bool()> &done)
    {
        const bool reached = waitUntil([&] {
            clock.settle();
            return done();
        });
        settle();
        return reached;
    }

    template<typename T>
    T await(QCoro::Task<T> task)
    {
        T value = QCoro::waitFor(std::move(task));
        settle();
        return value;
    }

    [[nodiscard]] QList<OrviaUserAuthChange> changeKinds() const
    {
        QList<OrviaUserAuthChange> kinds;
        for (const OrviaUserAuthChangedEvent &event : changes)
            kinds.append(event.change);
        return kinds;
    }

    // First: installed as the app-wide clock before anything reads it.
    FakeClock clock;
    CapturedLog log;
    TempPreferences prefs;
    NetworkLog networkLog;
    TestCa ca;
    FakeCloud cloud{&ca};
    FakeStreamer streamer;
    Env env;
    OrviaHttpDio dio{testHttpOptions()};
    DioServices services{dio, Env::current()};
    AuthRepository authRepository{services.orviaAuth};
    MemberRepository memberRepository{services.orviaMember};
    EventController events;
    BusyController busy{clock};
    DeviceConnection connection;
    bool secretsAllowed = true;
    FakeCloud::Account *mina = nullptr;
    FakeCloud::Account *joon = nullptr;
    std::unique_ptr<AuthUseCases> auth;
    std::unique_ptr<AuthBloc> bloc;
    QList<OrviaUserAuthChangedEvent> changes;
    int homeRefreshes = 0;
    std::vector<EventSubscription> subscriptions;
    bool started = false;
};

} // namespace orvia::test::account_state

Q_DECLARE_METATYPE(QList<orvia::OrviaUserAuthChange>)
