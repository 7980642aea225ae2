#include "co_test.h"
#include "fakes/fake_streamer.h"
#include "orvia_one/app/app_dependencies.h"
#include "orvia_one/app/orvia_one_lite_app.h"
#include "orvia_one/app_state/connection/device_account_sync_status.h"
#include "orvia_one/features/service_auth/bloc/service_auth_blocs.h"
#include "orvia_one/features/service_auth/bloc/service_auth_screens.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "orvia_one/shared/content/service_auth_sync.h"
#include "orvia_one/shared/content/service_login_guard.h"
#include "qml_screen_fixture.h"
#include "startup/startup_rig.h"
#include "test_registry.h"
#include "ui_kit/toast_bloc.h"

#include "core/detach.h"

#include <QQuickItem>
#include <QTest>

#include <memory>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

const QString TidalSessionPath = u"/tidalPlay_get_session_info"_s;

// The app object over a start-up connected to a fake streamer that holds no Tidal login yet.
struct SignInApp
{
    SignInApp()
    {
        if (!streamer.start())
            return;
        if (rig.run(rig.connectedSteps(streamer)).hasFailed())
            return;
        app = std::make_unique<OrviaOneLiteApp>(rig.appInputs(rig.startUp->dependencies().get()));
        // The guard answers false while an account sync runs, and the start-up's reads of the
        // logins would race the ones the tests count: both are over before a test begins.
        const auto &sync = rig.serviceLocator.get<DeviceAccountSyncStatus>();
        if (!rig.settleUntil(
                [&] { return startUpSessionReadsDone(streamer) && sync.isServiceSessionsReady(); }))
            app.reset();
    }

    AppDependencies &root() { return *rig.startUp->dependencies(); }

    // The streamer now holds a whole Tidal login.
    void signInTidalOnTheStreamer()
    {
        streamer.state().serviceSessions.insert(u"tidalPlay"_s,
            Json{{"sessionId", "s-1"}, {"userId", 4711}, {"refresh_token", "r-1"},
                {"country_code", "SE"}, {"user_id_name", "mina"},
                {"authorization_token", "streamer-token"}, {"soundQuality", 2},
                {"highestSoundQuality", 2}});
    }

    FakeStreamer streamer;
    StartupRig rig;
    std::unique_ptr<OrviaOneLiteApp> app;
};

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The streaming services' sign-in as the app object wires it: the guard and the re-sync over
// the root's sign-in state holders, and the sign-in views with the pages they open.
class SignInWiringTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theGuardReadsASignInFromTheStreamer()
    {
        SignInApp s;
        QVERIFY(s.app);
        ServiceLoginGuard &guard = s.app->serviceLoginGuard();
        QVERIFY(!guard.isServiceAuthenticated(u"TIDAL"_s));

        s.signInTidalOnTheStreamer();
        const qsizetype readsBefore = s.streamer.requestsTo(TidalSessionPath).size();
        auto answer = std::make_shared<std::optional<bool>>();
        detach(keepAnswer(guard.ensureServiceLoggedIn(nullptr, u"tidal_video"_s), answer),
            u"test.guard"_s);
        QVERIFY(s.rig.settleUntil([&] { return answer->has_value(); }));
        QCOMPARE(*answer, std::optional<bool>(true));
        QVERIFY(s.streamer.requestsTo(TidalSessionPath).size() > readsBefore);
        QVERIFY(s.root().tidalAuthBloc().isSignedIn());
        QVERIFY(guard.isServiceAuthenticated(u"TIDAL"_s));
    }

    void aServiceComingIntoViewIsReadAgain()
    {
        SignInApp s;
        QVERIFY(s.app);
        s.signInTidalOnTheStreamer();
        const qsizetype readsBefore = s.streamer.requestsTo(TidalSessionPath).size();
        s.app->serviceAuthSync().syncForServiceRoot(u"/tidal"_s);
        QVERIFY(s.rig.settleUntil([&] { return s.root().tidalAuthBloc().isSignedIn(); }));
        QVERIFY(s.streamer.requestsTo(TidalSessionPath).size() > readsBefore);
    }

    // A signed-out view made by the app object's sign-in views; a sign-in page opens in the
    // in-app browser in the shell's content frame, on the root stack, and pops again; so does
    // the Kugou SMS page.
    void theSignInViewsOpenTheirPages()
    {
        SignInApp s;
        QVERIFY(s.app);
        PlayerAwareGoRouter &router = s.app->router();
        QCOMPARE(router.screenPage(u"KugouSmsLoginScreen"_s).file,
            u"qrc:/Orvia/Features/ServiceAuth/KugouSmsLoginPage.qml"_s);

        QmlScreenFixture screen(u"app_wiring_"_s);
        QVERIFY2(screen.load(u"qrc:/Orvia/Features/ServiceAuth/OAuthSignedOut.qml"_s,
                     {{u"serviceAuthScreens"_s,
                          QVariant::fromValue<QObject *>(&s.app->serviceAuthScreens())},
                         {u"service"_s, u"bugs"_s}}),
            qPrintable(screen.errors));
        QVERIFY(screen.visibleTexts().contains(u"login_button"_s));
        screen.grab(u"bugs_signed_out_from_root"_s);

        // The OAuth views open their page through the app object's opener (the services'
        // sign-in addresses are not https ones against the test's fakes).
        const QString before = router.currentPage().screen.screen;
        const QUrl signInPage(u"https://login.example/authorize?state=s-1"_s);
        s.app->openSignInWebPage(signInPage, [](const QString &) { return false; });
        QVERIFY(s.rig.settleUntil(
            [&] { return router.currentPage().screen.screen == u"InAppWebViewScreen"_s; }));
        const QVariantMap params = router.currentPage().screen.arguments.value(u"params"_s).toMap();
        QCOMPARE(params.value(u"url"_s).toUrl(), signInPage);
        QVERIFY(router.currentPage().screen.arguments.contains(u"webViewScreens"_s));
        QCOMPARE(router.currentPage().kind, PageKind::ShellContent);
        QCOMPARE(router.rootNavigator()->top()->screen.screen, u"InAppWebViewScreen"_s);
        router.pop();
        QVERIFY(s.rig.settleUntil([&] { return router.currentPage().screen.screen == before; }));

        // Kugou's signed-out view opens its SMS page once the region check passed.
        s.app->openKugouSmsLoginPage();
        QVERIFY(s.rig.settleUntil(
            [&] { return router.currentPage().screen.screen == u"KugouSmsLoginScreen"_s; }));
        QCOMPARE(router.currentPage().component,
            QUrl(u"qrc:/Orvia/Features/ServiceAuth/KugouSmsLoginPage.qml"_s));
        QCOMPARE(router.currentPage().kind, PageKind::ShellContent);
        QCOMPARE(router.rootNavigator()->top()->screen.screen, u"KugouSmsLoginScreen"_s);
        router.pop();
        QVERIFY(s.rig.settleUntil([&] { return router.currentPage().screen.screen == before; }));
    }
};

ORVIA_TEST(SignInWiringTest)

} // namespace orvia::test
#include "sign_in_wiring_test.moc"
