#include "engine/channel_hub.h"
#include "fakes/fake_streamer.h"
#include "orvia_one/app/app_dependencies.h"
#include "orvia_one/app_state/connection/device_account_sync_status.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "startup_rig.h"
#include "test_registry.h"

#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <memory>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia::test {

namespace connected_start_detail {

// The fake streamer's health check, answered a little late, as a busy streamer does, so that a
// second check asked before the first was answered shows as one more check in flight.
struct SlowHealthChecks
{
    explicit SlowHealthChecks(FakeStreamer &streamer)
    {
        for (const quint16 port : {streamer_port::Control, streamer_port::StatePolling,
                 streamer_port::LegacyStatePolling}) {
            streamer.route(port, "POST", u"/check_server"_s,
                [this](const std::shared_ptr<TestHttpExchange> &exchange) {
                    ++asked;
                    ++open;
                    mostAtOnce = std::max(mostAtOnce, open);
                    QTimer::singleShot(100, guard.get(), [this, exchange] {
                        --open;
                        exchange->respondJson(200, Json{{"code", "OK"}, {"isSleep", false}});
                    });
                });
        }
    }

    std::unique_ptr<QObject> guard = std::make_unique<QObject>();
    int asked = 0;
    int open = 0;
    int mostAtOnce = 0;
};

// The app as it starts with a streamer saved and the intro seen: the start-up over a root of the
// rig's own (the fake streamer's CA trusted), and the app object made when the start-up starts
// the UI, splash and all, as in the running app. This computer's interfaces are the ones given;
// `messenger`, when given, is the app's end of the channels to the runner.
struct ConnectedStart
{
    ConnectedStart(QList<NetworkInterfaceAddress> interfaces, engine::Messenger *messenger)
    {
        if (!streamer.start()) {
            failure = u"fake streamer: "_s + streamer.errorString();
            return;
        }
        health = std::make_unique<SlowHealthChecks>(streamer);
        rig.network.addresses = std::move(interfaces);
        AppStartUp::Steps steps = rig.connectedSteps(streamer);
        steps.messenger = messenger;
        rig.onStartUi = [this](std::shared_ptr<AppDependencies> dependencies) {
            app = std::make_unique<OrviaOneLiteApp>(rig.appInputs(dependencies.get()));
            PlayerAwareGoRouter *router = &app->router();
            visited.append(router->location());
            QObject::connect(router, &UrlRouter::changed, router, [this, router] {
                if (visited.last() != router->location())
                    visited.append(router->location());
            });
        };
        AppStartUp &startUp = rig.run(std::move(steps));
        if (startUp.hasFailed() || !app)
            failure = u"start-up: "_s + startUp.errorText();
    }

    ~ConnectedStart() { app.reset(); }

    ConnectedStart(const ConnectedStart &) = delete;
    ConnectedStart &operator=(const ConnectedStart &) = delete;

    [[nodiscard]] AppDependencies &root() const { return *rig.startUp->dependencies(); }

    [[nodiscard]] bool splashFinished() const
    {
        return app->rootProperties()
            .value(u"deviceCheckingSplash"_s)
            .value<QObject *>()
            ->property("finished")
            .toBool();
    }

    // Runs events and moves the fake clock along with real time, for the real sockets, until
    // `condition` holds or `limit` of real time has passed.
    bool pump(const std::function<bool()> &condition, std::chrono::milliseconds limit)
    {
        return rig.clock.followRealTime(condition, limit);
    }

    // Moves on for `span` of real time, whatever happens meanwhile.
    void pumpFor(std::chrono::milliseconds span)
    {
        static_cast<void>(pump([] { return false; }, span));
    }

    FakeStreamer streamer;
    std::unique_ptr<SlowHealthChecks> health;
    StartupRig rig;
    QString failure;
    std::unique_ptr<OrviaOneLiteApp> app;
    QStringList visited;
};

} // namespace connected_start_detail

using namespace connected_start_detail;

// A start with a saved streamer that answers, over real sockets on a loopback address.
class ConnectedStartTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A computer whose only link is the loopback (or a namespace's veth that the interface
    // list does not name): neither the interface list nor the runner's list gives a LAN
    // address. The streamer answers, so the first screen is the home screen, without the
    // error page over it.
    void withoutALanAddressTheSplashFollowsTheConnection_data()
    {
        QTest::addColumn<bool>("runner");
        QTest::addRow("the runner lists no address") << true;
        QTest::addRow("no runner to ask") << false;
    }

    void withoutALanAddressTheSplashFollowsTheConnection()
    {
        QFETCH(bool, runner);
        engine::ChannelHub hub;
        hub.runnerEnd().setMethodCallHandler(u"orvia/local_network"_s,
            [](const engine::MethodCall &call, const engine::MethodResponder &responder) {
                if (call.method == u"listLocalIpv4"_s)
                    responder.success(QVariantList{});
                else
                    responder.notImplemented();
            });
        ConnectedStart start({}, runner ? &hub.appEnd() : nullptr);
        QVERIFY2(start.failure.isEmpty(), qPrintable(start.failure));
        const SlowHealthChecks &health = *start.health;

        QVERIFY2(start.pump([&] { return start.splashFinished(); }, 20s),
            "the start-up check did not end");
        // The splash's routes are taken.
        start.rig.clock.settle();
        QCOMPARE(start.root().deviceHealthBloc().state().status, DeviceHealthStatus::Online);
        QCOMPARE(start.visited, QStringList{u"/home"_s});
        QVERIFY(health.asked > 0);
        if (runner)
            QCOMPARE(start.rig.log.count(u"native listLocalIpv4 failed"_s), 0);
    }

    // One connect, one announcement: this computer tells the streamer where to send its
    // notifications once and asks it once to look for a firmware update; the health checks
    // go one at a time.
    void aConnectAnnouncesOnceAndChecksOneAtATime()
    {
        ConnectedStart start(
            {{u"eth0"_s, u"192.168.7.20"_s, NetworkInterfaceKind::Ethernet}}, nullptr);
        QVERIFY2(start.failure.isEmpty(), qPrintable(start.failure));
        const SlowHealthChecks &health = *start.health;

        const auto &sync = start.rig.serviceLocator.get<DeviceAccountSyncStatus>();
        QVERIFY2(start.pump(
                     [&] {
                         return sync.isServiceSessionsReady()
                             && !start.streamer.requestsTo(u"/device_update_check"_s).isEmpty();
                     },
                     30s),
            "the account sync did not announce the app");
        // A second announcement would follow within moments: a while longer on the sockets.
        start.pumpFor(1500ms);
        QCOMPARE(start.streamer.requestsTo(u"/device_connected"_s).size(), 1);
        QCOMPARE(start.streamer.requestsTo(u"/device_update_check"_s).size(), 1);
        QVERIFY(health.asked > 0);
        QCOMPARE(health.mostAtOnce, 1);
    }
};

ORVIA_TEST(ConnectedStartTest)

} // namespace orvia::test

#include "connected_start_test.moc"
