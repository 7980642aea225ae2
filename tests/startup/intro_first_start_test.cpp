#include "core/device_connection_store.h"
#include "core/intro_store.h"
#include "orvia_one/app/app_dependencies.h"
#include "orvia_one/app_state/connection/device_account_sync_status.h"
#include "orvia_one/app_state/overlay/overlay_suppression_registry.h"
#include "orvia_one/features/device_search/bloc/device_screens.h"
#include "orvia_one/features/intro/bloc/intro_screens.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "startup_rig.h"
#include "test_registry.h"

#include <QTest>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace intro_first_start_detail {

// The app as it starts (without a window): the app object is made when the start-up starts
// the UI, and the first page with it, as the root screen makes it. Every location the router
// stood on is kept.
struct FirstStart
{
    FirstStart()
    {
        AppStartUp::Steps steps = rig.steps();
        rig.onStartUi = [this](std::shared_ptr<AppDependencies> dependencies) {
            startUi(dependencies.get());
        };
        started = !rig.run(std::move(steps)).hasFailed() && app;
    }

    void startUi(AppDependencies *dependencies)
    {
        app = std::make_unique<OrviaOneLiteApp>(rig.appInputs(dependencies));
        PlayerAwareGoRouter *router = &app->router();
        visited.append(router->location());
        QObject::connect(router, &UrlRouter::changed, router, [this, router] {
            if (visited.last() != router->location())
                visited.append(router->location());
            // What the search's page does when the root screen shows it.
            if (router->currentPage().screen.screen == u"DeviceSearchScreen"_s && !searchPage) {
                searchPage = std::make_unique<QObject>();
                search = app->deviceScreens().createSearchScreen(searchPage.get());
            }
        });
        // What the intro's page does when the root screen shows it.
        if (router->currentPage().screen.screen == u"IntroScreen"_s) {
            introPage = std::make_unique<QObject>();
            introPage->setProperty("pageKey", router->currentPage().key);
            intro = app->introScreens().createIntroScreen(introPage.get());
        }
    }

    ~FirstStart()
    {
        searchPage.reset();
        introPage.reset();
        app.reset();
    }

    OverlaySuppressionRegistry &registry()
    {
        return rig.serviceLocator.get<OverlaySuppressionRegistry>();
    }

    [[nodiscard]] bool splashFinished() const
    {
        return app->rootProperties()
            .value(u"deviceCheckingSplash"_s)
            .value<QObject *>()
            ->property("finished")
            .toBool();
    }

    // The start-up check runs out: the splash has chosen the first screen and the health
    // monitor reported what it found.
    void runStartUpCheck()
    {
        for (int passed = 0; passed < 10'000 && !splashFinished(); passed += 50)
            rig.clock.advance(50);
        rig.clock.settle();
    }

    // The user turns the intro's pages to its end and leaves it with its last Next.
    void leaveIntro()
    {
        intro->next();
        intro->pageShown(1);
        intro->turnFinished();
        intro->next();
        rig.clock.settle();
    }

    [[nodiscard]] DeviceErrorKind healthError() const
    {
        return rig.startUp->dependencies()->deviceHealthBloc().state().errorKind();
    }

    StartupRig rig;
    bool started = false;
    std::unique_ptr<OrviaOneLiteApp> app;
    std::unique_ptr<QObject> introPage;
    IntroScreenController *intro = nullptr;
    std::unique_ptr<QObject> searchPage;
    DeviceSearchScreenController *search = nullptr;
    QStringList visited;
};

} // namespace intro_first_start_detail

using namespace intro_first_start_detail;

class IntroFirstStartTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // No streamer saved and the intro never seen: the app opens on the intro, the start-up
    // check's connection failure stays behind it, and the intro's last page opens the search.
    void firstStartReachesTheSearchThroughTheIntro()
    {
        FirstStart start;
        QVERIFY2(start.started, qPrintable(start.rig.startUp->errorText()));
        QCOMPARE(start.visited, QStringList{u"/intro"_s});
        QVERIFY(start.intro);
        IntroScreenController *intro = start.intro;
        QVERIFY(start.registry().contains(u"intro"_s));

        start.runStartUpCheck();
        QVERIFY(start.splashFinished());
        QCOMPARE(start.healthError(), DeviceErrorKind::ConnectFail);
        start.rig.clock.advance(10'000);
        QCOMPARE(start.visited, QStringList{u"/intro"_s});

        intro->next();
        QVERIFY(intro->isTurning());
        intro->pageShown(1);
        intro->turnFinished();
        QCOMPARE(start.visited, QStringList{u"/intro"_s});
        intro->next();
        start.rig.clock.settle();
        QCOMPARE(start.visited, (QStringList{u"/intro"_s, u"/search"_s}));
        QCOMPARE(start.app->router().currentPage().screen.screen, u"DeviceSearchScreen"_s);
        QVERIFY(start.search);
        QVERIFY(IntroStore(*start.rig.prefs).seen());

        // The intro's page goes with the navigation, and with it the key.
        start.introPage.reset();
        QVERIFY(!start.registry().contains(u"intro"_s));

        // The next start opens on the search, never on the intro again.
        start.searchPage.reset();
        start.app.reset();
        start.rig.stop();
        start.rig.prefs.restart();
        QCOMPARE(AppDependencies::resolveInitialLocation(
                     IntroStore(*start.rig.prefs), DeviceConnectionStore(*start.rig.prefs).load()),
            u"/search"_s);
    }

    // The search the intro's last page opens runs while the account sync of the first start
    // still waits for a streamer online: the health monitor's states may come several within
    // one turn of the event loop, and each must reach that wait safely.
    void searchOpenedByTheIntroRunsWhileTheAccountSyncWaits()
    {
        FirstStart start;
        QVERIFY2(start.started, qPrintable(start.rig.startUp->errorText()));
        start.runStartUpCheck();
        const auto &sync = start.rig.serviceLocator.get<DeviceAccountSyncStatus>();

        start.leaveIntro();
        QVERIFY(start.search);
        const auto runFor = [&start](int ms) {
            for (int passed = 0; passed < ms; passed += 50)
                start.rig.clock.advance(50);
        };
        runFor(5'000);
        // Two verdicts within one turn of the event loop, as the monitor gives when a screen
        // marks the streamer asleep and then failed.
        DeviceHealthBloc &health = start.rig.startUp->dependencies()->deviceHealthBloc();
        health.add(DeviceHealthEnsureSleepEvent{});
        health.add(DeviceHealthMarkFailedEvent{});
        runFor(25'000);
        QCOMPARE(start.visited, (QStringList{u"/intro"_s, u"/search"_s}));
        // No streamer was found online: the sync has not begun.
        QCOMPARE(sync.currentRun(), 0);
    }
};

ORVIA_TEST(IntroFirstStartTest)

} // namespace orvia::test

#include "intro_first_start_test.moc"
