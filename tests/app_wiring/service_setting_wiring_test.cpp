/*
 * Drives the settings panes, the Qobuz download page and the Kugou tabs through a real app object
 * whose streamer is a fake. A test builds its own SettingsApp, checks that `app` is set, asks the
 * app object for a pane or page, acts on it and waits with settleUntil for the result. Results are
 * read at both ends: the bloc, model or router in the app, and the requests or state at the fake
 * streamer. Nothing is shared between tests, so the order in which they run does not matter.
 */
#include "fakes/fake_streamer.h"
#include "fakes/fake_streamer_control.h"
#include "orvia_one/app/app_dependencies.h"
#include "orvia_one/app/orvia_one_lite_app.h"
#include "orvia_one/app_state/connection/device_account_sync_status.h"
#include "orvia_one/features/kugou/bloc/kugou_tab_screens.h"
#include "orvia_one/features/service_settings/bloc/qobuz_download_controller.h"
#include "orvia_one/features/service_settings/bloc/qobuz_download_list_model.h"
#include "orvia_one/features/service_settings/bloc/service_setting_bloc.h"
#include "orvia_one/features/service_settings/bloc/service_setting_pane.h"
#include "orvia_one/features/service_settings/bloc/service_setting_screens.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "qml_screen_fixture.h"
#include "startup/startup_rig.h"
#include "test_registry.h"

#include <QQuickItem>
#include <QTest>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// The app object over a start-up connected to a fake streamer of API version 3 or more.
struct SettingsApp
{
    // A constructor has no result to return, so a failed step leaves `app` null, and the tests
    // check it before anything else.
    SettingsApp()
    {
        // The list is put in place before the streamer starts. One row is still running and one is
        // in ERROR, so the page has two rows to count and a failed one to retry.
        streamer.state().qobuzDownloads = Json::array({
            Json{{"trackId", 1}, {"title", "So What"}, {"artist", "Miles Davis"}, {"size", 1536},
                {"state", "DOWNLOADING"}, {"progress", 45}},
            Json{{"trackId", 2}, {"title", "Blue in Green"}, {"artist", "Miles Davis"},
                {"size", 1023}, {"state", "ERROR"}, {"progress", 0}},
        });
        // The connecting steps run only if the fake streamer has started, because || stops at the
        // first true operand.
        if (!streamer.start() || rig.run(rig.connectedSteps(streamer)).hasFailed())
            return;
        app = std::make_unique<OrviaOneLiteApp>(rig.appInputs(rig.startUp->dependencies().get()));
        // The start-up's account sync is over before a test begins, so none is left waiting.
        const auto &sync = rig.serviceLocator.get<DeviceAccountSyncStatus>();
        // A timeout here drops the app again, so the test stops at its first check and not at some
        // later, unrelated wait.
        if (!rig.settleUntil(
                [&] { return startUpSessionReadsDone(streamer) && sync.isServiceSessionsReady(); }))
            app.reset();
    }

    // Dereferences the start-up's dependencies unchecked, so call it only once `app` is known to
    // be set.
    AppDependencies &root() { return *rig.startUp->dependencies(); }

    // The order of these members matters. `control` takes references to `streamer` and
    // `rig.clock`, so both must be built before it, and `app` comes last so that it is destroyed
    // first, while the dependencies it uses still exist.
    FakeStreamer streamer;
    StartupRig rig;
    FakeStreamerControl control{streamer, rig.clock};
    std::unique_ptr<OrviaOneLiteApp> app;
};

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The settings panes and the Qobuz download page as the app object makes them: the route of
// the download list opens the real page, the Qobuz pane's download link reaches it, and the
// page reads, retries and clears the streamer's list.
class ServiceSettingWiringTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theQobuzDownloadListOpensFromItsPaneAndTalksToTheStreamer()
    {
        SettingsApp s;
        QVERIFY(s.app);
        PlayerAwareGoRouter &router = s.app->router();
        // Asks the router which QML file stands behind the screen name; no navigation has happened
        // yet.
        QCOMPARE(router.screenPage(u"QobuzDownloadScreen"_s).file,
            u"qrc:/Orvia/Features/ServiceSettings/QobuzDownloadScreen.qml"_s);

        // Declared after `s`, so it is destroyed before the app object is.
        QObject view;
        ServiceSettingPane *pane = s.app->serviceSettingScreens().createPane(&view, u"qobuz"_s);
        QVERIFY(pane);
        QVERIFY(s.rig.settleUntil(
            [&] { return pane->bloc()->state().status == ServiceSettingState::Status::Loaded; }));
        // The expected value is worked out from the connection: version 3 gives true, while
        // version 2, or no version at all (counted as 0), gives false.
        QCOMPARE(pane->showDownloadRow(), s.root().connection().apiVersion.value_or(0) >= 3);
        pane->openDownloads();
        QVERIFY(s.rig.settleUntil(
            [&] { return router.currentPage().screen.screen == u"QobuzDownloadScreen"_s; }));

        QObject page;
        QobuzDownloadController *downloads = s.app->serviceSettingScreens().createDownloads(&page);
        QVERIFY(s.rig.settleUntil([&] { return !downloads->isLoading(); }));
        // One row for each of the two downloads given to the streamer in SettingsApp.
        QCOMPARE(downloads->model()->rowCount(), 2);
        QVERIFY(downloads->hasFailed());
        downloads->retryFailed();
        QVERIFY(s.rig.settleUntil([&] { return !downloads->hasFailed(); }));
        // Read after the failed state has gone, so the request has been sent by then; a count of
        // exactly 1 also catches a retry sent twice.
        QCOMPARE(s.streamer.requestsTo(u"/qobuz_download_retry"_s).size(), 1);
        downloads->clearDownloads();
        QVERIFY(s.rig.settleUntil([&] { return downloads->isEmpty(); }));
        QCOMPARE(s.streamer.requestsTo(u"/qobuz_download_state_clear"_s).size(), 1);
    }

    // The mode switch writes the streamer's one sync flag.
    void theSyncModeSwitchWritesTheStreamersFlag()
    {
        SettingsApp s;
        QVERIFY(s.app);
        QObject view;
        ServiceSettingPane *pane = s.app->serviceSettingScreens().createPane(&view, u"bugs"_s);
        QVERIFY(s.rig.settleUntil(
            [&] { return pane->bloc()->state().status == ServiceSettingState::Status::Loaded; }));
        // The starting value is read and not assumed, so the toggle is a real change either way:
        // from false it writes true, from true it writes false.
        const bool before = pane->bloc()->syncMode();
        pane->toggleSyncMode(!before);
        // The effect is followed in stages: the request reaches the streamer, the control's state
        // takes the new value, and the bloc then agrees. The stage that fails tells where the
        // change got lost.
        QVERIFY(s.rig.settleUntil(
            [&] { return !s.streamer.requestsTo(u"/sync_app_mode"_s).isEmpty(); }));
        QVERIFY(s.rig.settleUntil([&] { return s.control.state().syncMode == !before; }));
        QCOMPARE(pane->bloc()->syncMode(), !before);
    }

    // Checks that the app object can make these objects and that the recommend tab has its grid
    // columns; no content is waited for.
    void theKugouTabsComeFromTheAppObject()
    {
        SettingsApp s;
        QVERIFY(s.app);
        QObject view;
        QVERIFY(s.app->kugouTabScreens().createAccountPane(&view));
        KugouRecommendTab *tab = s.app->kugouTabScreens().createRecommend(&view);
        QVERIFY(tab);
        QVERIFY(tab->gridColumns());
    }
};

ORVIA_TEST(ServiceSettingWiringTest)

} // namespace orvia::test
#include "service_setting_wiring_test.moc"
