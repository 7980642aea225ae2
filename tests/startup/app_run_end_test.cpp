#include "core/event_controller.h"
#include "fakes/fake_streamer.h"
#include "orvia_one/app/app_entry.h"
#include "services/http/request_options.h"
#include "startup_rig.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace app_run_end_test {

QCoro::Task<DeviceSecurityContext> trustOf(QSslCertificate root)
{
    co_return DeviceSecurityContext({root}, {root});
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
};

ORVIA_TEST(AppRunEndTest)

} // namespace orvia::test

#include "app_run_end_test.moc"
