#include "core/event_controller.h"
#include "fakes/fake_streamer.h"
#include "orvia_one/app/app_entry.h"
#include "services/http/request_options.h"
#include "startup_rig.h"
#include "test_registry.h"

#include <QTcpServer>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace app_run_end_test {

QCoro::Task<DeviceSecurityContext> trustOf(QSslCertificate root)
{
    co_return DeviceSecurityContext({root}, {root});
}

// What a caller of a request still in flight at the run's end saw once it was let go.
struct LetGo
{
    bool failed = false;
    bool partsThere = false;
};

// Sends to `url`, which never answers, and notes, once the request fails, whether the run's
// parts are still there, as a caller reading its preferences after a failure needs them.
QCoro::Task<> askAndLook(std::shared_ptr<HttpClient> client, QString url, AppRunParts *parts,
    std::shared_ptr<LetGo> seen)
{
    try {
        co_await client->fetch(RequestOptions::post(url, Json::object()));
    } catch (const std::exception &) {
        seen->failed = true;
        seen->partsThere = bool(parts->startUp);
    }
}

} // namespace app_run_end_test

class AppRunEndTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // After a session with a streamer over https the client keeps the TLS connection open; it
    // must be closed before the application object goes, which happens right after the run.
    void theClientsConnectionsCloseWithTheRun()
    {
        FakeStreamer streamer;
        QVERIFY2(streamer.start(), qPrintable(streamer.errorString()));
        StartupRig rig;
        AppStartUp::Steps steps = rig.steps();
        steps.loadSecurityContext
            = [root = streamer.caCertificate()] { return app_run_end_test::trustOf(root); };
        AppStartUp &startUp = rig.run(std::move(steps));
        QVERIFY2(!startUp.hasFailed(), qPrintable(startUp.errorText()));

        std::weak_ptr<HttpClient> used;
        {
            const std::shared_ptr<HttpClient> client = rig.http.client();
            used = client;
            const HttpResponse answer = QCoro::waitFor(client->fetch(RequestOptions::post(
                streamer.controlBase() + u"/current_play_state"_s, Json::object())));
            QCOMPARE(answer.statusCode, std::optional(200));
        }
        // The health monitor's waits end only with the clock, as at the end of every run.
        startUp.dependencies()->deviceHealthBloc().close();
        rig.clock.advance(120'000);

        AppRunParts parts{.app = nullptr,
            .startUp = std::move(rig.startUp),
            .locator = &rig.serviceLocator,
            .http = &rig.http};
        endAppRun(parts);
        QVERIFY(!parts.startUp);
        QVERIFY(!rig.serviceLocator.isRegistered<EventController>());
        // Gone with its network manager and the connections it kept; a fresh client stands in
        // for whatever still asks for one.
        QVERIFY(used.expired());
        QVERIFY(rig.http.client());
    }

    // A request still waiting for its answer when the run ends is cancelled before the parts
    // go, so that its caller, resumed by the cancel, finds what it reads still there.
    void aRequestInFlightIsLetGoBeforeThePartsGo()
    {
        QTcpServer silent;
        QVERIFY(silent.listen(QHostAddress(u"127.0.43.17"_s), 0));
        StartupRig rig;
        AppStartUp &startUp = rig.run(rig.steps());
        QVERIFY2(!startUp.hasFailed(), qPrintable(startUp.errorText()));
        // The health monitor's waits end only with the clock, as at the end of every run.
        startUp.dependencies()->deviceHealthBloc().close();
        rig.clock.advance(120'000);

        AppRunParts parts{.app = nullptr,
            .startUp = std::move(rig.startUp),
            .locator = &rig.serviceLocator,
            .http = &rig.http};
        const auto seen = std::make_shared<app_run_end_test::LetGo>();
        QCoro::Task<> asking = app_run_end_test::askAndLook(rig.http.client(),
            u"http://127.0.43.17:%1/current_play_state"_s.arg(silent.serverPort()), &parts, seen);
        QVERIFY(QTest::qWaitFor([&] { return silent.hasPendingConnections(); }));
        QVERIFY(!seen->failed);

        endAppRun(parts);
        QVERIFY(seen->failed);
        QVERIFY(seen->partsThere);
        QVERIFY(!parts.startUp);
    }
};

ORVIA_TEST(AppRunEndTest)

} // namespace orvia::test

#include "app_run_end_test.moc"
