#include "core/env.h"
#include "data/stores/orvia_user_store.h"
#include "fakes/fake_cloud.h"
#include "fakes/fake_streamer.h"
#include "fakes/test_ca.h"
#include "member_cloud_rig.h"
#include "orvia_one/app/orvia_one_lite_app.h"
#include "orvia_one/app_state/connection/connection_bloc.h"
#include "orvia_one/app_state/connection/device_account_sync_status.h"
#include "orvia_one/app_state/connection/device_select_done.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "orvia_one/shared/auth/auth_bloc.h"
#include "qml_screen_fixture.h"
#include "startup/startup_rig.h"
#include "test_registry.h"
#include "usecases/auth_use_cases.h"

#include <QTest>

#include <algorithm>
#include <memory>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// The running app on a first start: the intro seen, no streamer saved, the fake cloud and the
// fake streamer trusted, drawn whole (Main.qml), past the start-up check on the search.
struct FirstStartApp
{
    FirstStartApp()
    {
        if (!cloud.start() || !streamer.start())
            return;
        env = Env(BuildType::Production, cloud.origin());
        mina = &cloud.addAccount(u"mina@example.invalid"_s, u"Mina"_s, u"pw-Mina-1"_s);
        QCoro::waitFor(rig.prefs->setBool(u"intro.seen"_s, true));
        AppStartUp::Steps steps = rig.steps();
        member_cloud_rig::overCloud(cloud, env)(steps, streamer);
        if (rig.run(std::move(steps)).hasFailed())
            return;
        watchAccountSync();
        app = std::make_unique<OrviaOneLiteApp>(rig.appInputs(&root()));
        screen = std::make_unique<QmlScreenFixture>(u"first_connection_"_s, rig.clock);
        if (!screen->load(u"Main.qml"_s, app->rootProperties(), {1200, 760}))
            return;
        QObject *splash = app->rootProperties().value(u"deviceCheckingSplash"_s).value<QObject *>();
        started = splash && rig.settleUntil([&] {
            rig.clock.advance(50);
            return splash->property("finished").toBool()
                && app->router().location() == u"/search"_s;
        });
    }

    [[nodiscard]] AppDependencies &root() { return *rig.startUp->dependencies(); }

    // Real time for the sockets, the fake clock moved on by `step` each round, never past
    // `stopAt`: how many rounds the sockets take depends on the machine's load, the app's time
    // must not.
    bool until(const std::function<bool()> &done, int step = 50,
        std::chrono::milliseconds stopAt = std::chrono::milliseconds::max())
    {
        return rig.settleUntil(
            [&] {
                const std::chrono::milliseconds now = rig.clock.monotonicNow();
                if (now < stopAt)
                    rig.clock.advance(std::min(std::chrono::milliseconds(step), stopAt - now));
                QmlScreenFixture::settle();
                return done();
            },
            scaledBudget(std::chrono::seconds(20)));
    }

    // Where the first connection stands, for a failure's message.
    [[nodiscard]] QString where(std::chrono::milliseconds since) const
    {
        QStringList asked;
        for (const FakeStreamerRequest &r : streamer.requests())
            asked.append(r.request.path);
        const DeviceAccountSyncStatus &sync = rig.serviceLocator.get<DeviceAccountSyncStatus>();
        return u"at %1 after %2 ms, account sync run %3 phase %4, timers %5, streamer asked: %6"_s
            .arg(app->router().location())
            .arg((rig.clock.monotonicNow() - since).count())
            .arg(sync.currentRun())
            .arg(int(sync.phase()))
            .arg(rig.clock.pendingTimers())
            .arg(asked.join(u' '));
    }

    // The streamer has been asked for its member and the answer has been taken in: a sync run
    // has passed its account step. The run may end between two looks, which leaves no run
    // current, so its passing is noted as it happens rather than read afterwards.
    [[nodiscard]] bool streamerAccountRead() const
    {
        const QList<FakeStreamerRequest> &asked = streamer.requests();
        const bool read
            = std::any_of(asked.cbegin(), asked.cend(), [](const FakeStreamerRequest &r) {
                  return r.request.path == u"/get_orvia_user_info"_s;
              });
        return read && accountStepPassed;
    }

    void watchAccountSync()
    {
        DeviceAccountSyncStatus &sync = rig.serviceLocator.get<DeviceAccountSyncStatus>();
        QObject::connect(&sync, &DeviceAccountSyncStatus::changed, &sync, [this, &sync] {
            if (sync.currentRun() > 0)
                syncRunSeen = true;
            if (syncRunSeen && sync.phase() != DeviceAccountSyncPhase::orviaSyncing)
                accountStepPassed = true;
        });
    }

    // The search's connect to the streamer the user picked, as its card's Done asks for it.
    QCoro::Task<> pickStreamer()
    {
        syncRunSeen = accountStepPassed = false;
        const FakeStreamerState &fake = streamer.state();
        return root().deviceSelectDone().run(DeviceSwitchRequest{
            .ip = streamer.address().toString(),
            .deviceId = fake.deviceId,
            .name = fake.deviceName,
            .type = fake.deviceType,
            .useHttps = true,
            .apiVersion = 9,
            .router = &app->router(),
            .locationAuto = false,
        });
    }

    // The member requests made since `from`, by path, and those of them without the member's
    // token.
    [[nodiscard]] QStringList memberRequestsSince(qsizetype from, bool onlyUnsigned) const
    {
        QStringList paths;
        const QList<TestHttpRequest> &all = cloud.requests();
        for (qsizetype at = from; at < all.size(); ++at) {
            const TestHttpRequest &request = all.at(at);
            if (!request.path.startsWith(u"/v1/member/"_s))
                continue;
            if (!onlyUnsigned || !request.hasHeader("Authorization"))
                paths.append(request.path);
        }
        return paths;
    }

    TestCa ca;
    FakeCloud cloud{&ca};
    FakeStreamer streamer;
    Env env;
    const FakeCloud::Account *mina = nullptr;
    // After the fakes: it stops the app first.
    StartupRig rig;
    std::unique_ptr<OrviaOneLiteApp> app;
    std::unique_ptr<QmlScreenFixture> screen;
    bool started = false;
    bool syncRunSeen = false;
    bool accountStepPassed = false;
};

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// A member who signs in before any streamer is picked stays signed in when the first streamer
// is connected, however long the pick took: a first connection leaves no other streamer's
// account to clear, and the streamer, with nobody signed in, is handed the member.
class FirstConnectionWiringTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theMemberSignedInBeforeTheFirstStreamerStays_data()
    {
        QTest::addColumn<bool>("later");
        QTest::addRow("picked straight after the sign-in") << false;
        QTest::addRow("picked a minute after the sign-in") << true;
    }
    void theMemberSignedInBeforeTheFirstStreamerStays()
    {
        QFETCH(bool, later);
        FirstStartApp shown;
        QVERIFY(shown.started);
        AuthBloc &auth = shown.root().authBloc();
        QVERIFY(QCoro::waitFor(auth.blocToLogin(shown.mina->email, u"pw-Mina-1"_s)).data);
        QVERIFY(auth.isAuthenticated());

        // Picked straight after the sign-in, the streamer is read within the login's hold;
        // picked a minute later, the hold is long over. Either way the streamer, with nobody
        // signed in, is handed the member rather than taken as a sign-out.
        if (later)
            shown.rig.clock.advance(60s);
        const std::chrono::milliseconds signedInAt = shown.rig.clock.monotonicNow();
        const qsizetype before = shown.cloud.requests().size();
        QCoro::Task<> switching = shown.pickStreamer();
        QVERIFY(shown.until([&] { return switching.isReady(); }, 0));
        QVERIFY(shown.root().connectionBloc().connection().isConnected());
        QVERIFY2(shown.until(
                     [&] {
                         return shown.app->router().location() == u"/home"_s
                             && shown.streamerAccountRead();
                     },
                     50),
            qPrintable(shown.where(signedInAt)));
        QVERIFY(auth.isAuthenticated());
        QVERIFY(shown.until(
            [&] { return !shown.streamer.requestsTo(u"/set_orvia_user_info"_s).isEmpty(); }));

        // Half a minute on home: the feed and its polls ask the cloud as the member throughout.
        const std::chrono::milliseconds end = shown.rig.clock.monotonicNow() + 30s;
        shown.until([&] { return shown.rig.clock.monotonicNow() >= end; }, 200);
        QVERIFY(auth.isAuthenticated());
        // The streamer was read again meanwhile, with the member it took: handed over once.
        const qsizetype reads = shown.streamer.requestsTo(u"/get_orvia_user_info"_s).size();
        QVERIFY2(reads >= 2, qPrintable(QString::number(reads)));
        QCOMPARE(shown.streamer.requestsTo(u"/set_orvia_user_info"_s).size(), 1);
        const std::optional<OrviaUser> stored = OrviaUserStore(shown.rig.prefs.prefs()).load();
        QVERIFY(stored && stored->email == shown.mina->email);
        const QStringList asked = shown.memberRequestsSince(before, false);
        QVERIFY2(asked.contains(u"/v1/member/feed/new/count"_s), qPrintable(asked.join(u' ')));
        const QStringList unsigned_ = shown.memberRequestsSince(before, true);
        QVERIFY2(unsigned_.isEmpty(), qPrintable(unsigned_.join(u' ')));
        shown.screen->grab(u"home_after_first_connection"_s);
    }
};

} // namespace orvia::test

using orvia::test::FirstConnectionWiringTest;
ORVIA_TEST(FirstConnectionWiringTest)
#include "first_connection_wiring_test.moc"
