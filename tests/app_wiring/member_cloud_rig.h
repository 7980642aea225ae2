#pragma once

#include "core/completer.h"
#include "core/device_connection_store.h"
#include "core/env.h"
#include "data/stores/orvia_user_store.h"
#include "fakes/fake_cloud.h"
#include "fakes/fake_streamer.h"
#include "fakes/test_ca.h"
#include "orvia_one/app/app_dependencies.h"
#include "orvia_one/app_state/connection/connection_bloc.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/shared/auth/auth_bloc.h"
#include "startup/startup_rig.h"

#include <QCoroTask>
#include <QSslCertificate>

#include <functional>

namespace orvia::test::member_cloud_rig {

using namespace Qt::Literals::StringLiterals;

inline QCoro::Task<DeviceSecurityContext> trustOf(
    QList<QSslCertificate> roots, QSslCertificate streamer)
{
    co_return DeviceSecurityContext(std::move(roots), {std::move(streamer)});
}

// Start-up steps for a shown app over `cloud` at `env`: the cloud's and the streamer's roots
// are trusted. Both must outlive the app.
inline std::function<void(AppStartUp::Steps &, const FakeStreamer &)> overCloud(
    const FakeCloud &cloud, const Env &env)
{
    return [&cloud, &env](AppStartUp::Steps &steps, const FakeStreamer &streamer) {
        steps.bootstrap.env = &env;
        steps.loadSecurityContext
            = [roots = QList<QSslCertificate>{cloud.caCertificate(), streamer.caCertificate()},
                  root = streamer.caCertificate()] { return trustOf(roots, root); };
    };
}

// Whose login the streamer or this PC holds.
enum class Holder { Nobody, Mina, Joon };

// The whole start-up over the fake cloud and a fake streamer (TLS) that was saved last time.
struct WiredRig
{
    WiredRig()
    {
        started = cloud.start() && streamer.start();
        env = Env(BuildType::Production, cloud.origin());
        mina = &cloud.addAccount(u"mina@example.invalid"_s, u"Mina"_s, u"pw-Mina-1"_s);
        joon = &cloud.addAccount(u"joon@example.invalid"_s, u"Joon"_s, u"pw-Joon-1"_s);
    }

    const FakeCloud::Account *account(Holder member) const
    {
        return member == Holder::Mina ? mina : member == Holder::Joon ? joon : nullptr;
    }

    void streamerHolds(Holder member)
    {
        Json login = Json::object();
        if (const FakeCloud::Account *holder = account(member)) {
            login["accesskey"] = toStd(holder->token);
            login["email"] = toStd(holder->email);
            login["userName"] = toStd(holder->name);
        }
        streamer.state().orviaUser = login;
    }

    // Starts the app with `stored` signed in on this PC; true once the streamer is connected.
    bool run(Holder stored)
    {
        OrviaPreferences &prefs = rig.prefs.prefs();
        QCoro::waitFor(prefs.setBool(u"intro.seen"_s, true));
        QCoro::waitFor(
            DeviceConnectionStore(prefs).save(DeviceConnection{.ip = streamer.address().toString(),
                .orviaToken = u"dev-token"_s,
                .deviceId = u"OLD1"_s,
                .useHttps = true,
                .apiVersion = 9}));
        if (const FakeCloud::Account *holder = account(stored))
            QCoro::waitFor(OrviaUserStore(prefs).save(OrviaUser{.accessToken = holder->token,
                .email = holder->email,
                .userName = holder->name,
                .orviaId = QString::number(holder->id)}));
        AppStartUp::Steps steps = rig.steps();
        steps.loadSecurityContext
            = [roots = QList<QSslCertificate>{cloud.caCertificate(), streamer.caCertificate()},
                  root = streamer.caCertificate()] { return trustOf(roots, root); };
        steps.bootstrap.env = &env;
        AppStartUp &startUp = rig.run(std::move(steps));
        if (startUp.hasFailed())
            return false;
        subscription = events().subscribe<OrviaUserAuthChangedEvent>(
            [this](const OrviaUserAuthChangedEvent &event) { changes.append(event.change); });
        return until([this] { return root().connection().isConnected(); });
    }

    AppDependencies &root() { return *rig.startUp->dependencies(); }
    AuthBloc &auth() { return root().authBloc(); }
    EventController &events() { return rig.serviceLocator.get<EventController>(); }
    std::optional<OrviaUser> stored() { return OrviaUserStore(rig.prefs.prefs()).load(); }
    QString storedEmail() { return stored() ? stored()->email : QString(); }

    // Real time for the sockets; the fake clock's due timers run on the way.
    bool until(const std::function<bool()> &done) { return rig.settleUntil(done); }

    // What the start-up account sync does when asked; true once the run has ended.
    bool requestAccountSync()
    {
        Completer<> done;
        events().publish(HomeAccountSyncRequestedEvent{
            .forceDeviceChanged = false, .sameDevice = true, .completer = done});
        return until([&] { return done.isCompleted(); });
    }

    int menuReads() const { return int(streamer.requestsTo(u"/menu_edit_get"_s).size()); }

    TestCa ca;
    FakeCloud cloud{&ca};
    FakeStreamer streamer;
    Env env;
    FakeCloud::Account *mina = nullptr;
    FakeCloud::Account *joon = nullptr;
    // After the fakes: it stops the app first.
    StartupRig rig;
    EventSubscription subscription;
    QList<OrviaUserAuthChange> changes;
    bool started = false;
};

} // namespace orvia::test::member_cloud_rig
