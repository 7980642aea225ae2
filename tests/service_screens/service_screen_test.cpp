/*
 * Exercises ServiceScreen for five streaming services: tab tables, prefetches, page reports, the
 * busy overlay over a loading sign-in and the animated tab switch. A ScreenRig wires the screen to
 * a fake support that reads the phase from signIn and records into the rig's lists. Tests then
 * change the phase, the shown state or the tab, and read those lists, the tracker, the analytics
 * or the busy count. RigOptions adds the overlay, the clock and held frames; an option that is off
 * is left out of the wiring.
 */
#include "fake_clock.h"
#include "fake_service_screen_support.h"
#include "test_registry.h"

#include "core/busy_controller.h"
#include "orvia_one/app_state/analytics/orvia_analytics.h"
#include "orvia_one/app_state/events/refresh_hooks.h"
#include "orvia_one/app_state/util/tab_index_bloc.h"
#include "orvia_one/features/service_screens/bloc/service_screen.h"
#include "orvia_one/shared/content/current_service_tracker.h"
#include "ui_kit/feed_tab_refresh.h"

#include <QCoreApplication>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

Q_DECLARE_METATYPE(orvia::ServiceScreenKind)
Q_DECLARE_METATYPE(orvia::ServiceSignInPhase)

namespace orvia::test {
namespace {
namespace ORVIA_UNIT {

// A screen over a stand-in sign-in holder (a bloc of one number: the phase), recording what
// it asks the app for.
// What the rig's screen gets beside its sign-in and reports.
struct RigOptions
{
    // The busy overlay's runner, over the rig's busy controller.
    bool busy = false;
    // The animated tab switch, timed by the rig's clock.
    bool animated = false;
    // Holds what waits for the next frame until frame() is called.
    bool frames = false;
};

struct ScreenRig
{
    explicit ScreenRig(ServiceScreenKind kind, ServiceSignInPhase start, RigOptions options = {})
    {
        // The phase is set before the screen exists, so the screen opens in it and sees no change
        // of phase.
        setPhase(start);
        // Hands out pointers to the rig's own members, so the rig must stay where it is while the
        // screen lives.
        ServiceScreenWiring wiring{.signIn = &signIn,
            .support
            = std::make_unique<FakeServiceScreenSupport>(&signIn, &prefetched, &pageClicks),
            .tracker = &tracker,
            .analytics = &analytics};
        if (options.busy) {
            // The callback reads the flag when asked, so a test can set deviceErrorCovers after
            // the rig is built.
            wiring.busy = std::make_shared<const DeviceRefreshRunner>(DeviceRefreshRunner::Inputs{
                .busy = &busy, .suppression = nullptr, .deviceErrorCovers = [this] {
                    return deviceErrorCovers;
                }});
        }
        // Without a clock a tapped tab settles at once, which lets the tests without animation
        // compare reports right after the tap.
        if (options.animated)
            wiring.clock = &clock;
        // Left unset, the overlay comes up during the phase change and needs no call to frame().
        if (options.frames)
            wiring.frameWait = [this] { return nextFrame.future(); };
        screen = std::make_unique<ServiceScreen>(serviceScreenTable(kind), std::move(wiring), 7);
        // Lets the opening reports through, so a test finds them in the lists straight after
        // construction.
        settle();
    }

    // The next frame is drawn.
    void frame()
    {
        nextFrame.safeComplete();
        nextFrame = Completer<>();
        settle();
    }

    void setPhase(ServiceSignInPhase phase)
    {
        // The bloc holds a bare index; the fake support casts it back to the enum, so the phase
        // comes through the round trip unchanged.
        signIn.blocToSelectTab(static_cast<int>(phase));
        settle();
    }

    static void settle()
    {
        // One turn can post work for the next, so several are run.
        for (int turn = 0; turn < 5; ++turn)
            QCoreApplication::processEvents();
    }

    // The view still waiting to be sent, or an empty string. A test calls analytics.flush() first
    // when it wants to see just what follows.
    [[nodiscard]] QString reportedView() const
    {
        return analytics.pending() ? analytics.pending()->name : QString();
    }

    FakeClock clock;
    BusyController busy{clock};
    bool deviceErrorCovers = false;
    Completer<> nextFrame;
    TabIndexBloc signIn;
    CurrentServiceTracker tracker;
    OrviaAnalytics analytics{{.clock = clock}};
    QList<QList<int>> prefetched;
    QStringList pageClicks;
    // Last, so it is destroyed before the members its wiring points to.
    std::unique_ptr<ServiceScreen> screen;
};

// Keeps the table's order, so the comparison also catches tabs that change places.
QStringList kindNames(const ServiceScreenTable &table)
{
    QStringList names;
    for (const ServiceTab &tab : table.tabs)
        names.append(tab.kindName);
    return names;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// Rigs are local to a test, so no recorded list or current service carries over from one test to
// the next.
class ServiceScreenTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tabTables_data()
    {
        QTest::addColumn<ServiceScreenKind>("kind");
        QTest::addColumn<QStringList>("kinds");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<QString>("signedOutTitle");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("root");
        QTest::addColumn<QList<int>>("prefetch");

        QTest::newRow("tidal") << ServiceScreenKind::tidal
                               << QStringList{u"home"_s, u"classics"_s, u"explore"_s, u"video"_s,
                                      u"hires"_s, u"my"_s}
                               << QStringList{u"tidal_tab_home"_s, u"tab_classic"_s,
                                      u"tab_explore"_s, u"tab_video"_s, u"tidal_tab_hires"_s,
                                      u"tidal_tab_my"_s}
                               << u"tab_tidal"_s << u"TIDAL"_s << u"/tidal"_s
                               << QList<int>{0, 1, 2, 3, 4, 5};
        // No video or hires tab here, so the numbers run from 0 to 3 and my is kind 3, not 5 as
        // for Tidal.
        QTest::newRow("qobuz") << ServiceScreenKind::qobuz
                               << QStringList{u"home"_s, u"classics"_s, u"explore"_s, u"my"_s}
                               << QStringList{u"qobuz_tab_home"_s, u"tab_classic"_s,
                                      u"tab_explore"_s, u"qobuz_tab_my"_s}
                               << u"tab_qobuz"_s << u"QOBUZ"_s << u"/qobuz"_s
                               << QList<int>{0, 1, 2, 3};
        QTest::newRow("apple music") << ServiceScreenKind::appleMusic
                                     << QStringList{u"home"_s, u"classics"_s, u"explore"_s, u"my"_s}
                                     << QStringList{u"apple_music_tab_home"_s, u"tab_classic"_s,
                                            u"apple_music_tab_explore"_s, u"apple_music_tab_my"_s}
                                     << u"service_apple_music"_s << u"APPLE_MUSIC"_s
                                     << u"/apple_music"_s << QList<int>{0, 1, 2, 3};
        QTest::newRow("bugs") << ServiceScreenKind::bugs
                              << QStringList{u"home"_s, u"explore"_s, u"my"_s}
                              << QStringList{u"bugs_tab_home"_s, u"tab_explore"_s, u"bugs_tab_my"_s}
                              << u"service_bugs"_s << u"BUGS"_s << u"/bugs"_s
                              << QList<int>{0, 1, 2};
        // The recommendations (kind 2) are never prefetched.
        QTest::newRow("kugou") << ServiceScreenKind::kugou
                               << QStringList{u"home"_s, u"explore"_s, u"recommend"_s, u"my"_s}
                               << QStringList{u"kugou_tab_home"_s, u"kugou_tab_explore"_s,
                                      u"kugou_tab_recommend"_s, u"kugou_tab_my"_s}
                               << u"service_kugou"_s << u"KUGOU"_s << u"/kugou"_s
                               << QList<int>{0, 1, 3};
    }

    void tabTables()
    {
        QFETCH(ServiceScreenKind, kind);
        QFETCH(QStringList, kinds);
        QFETCH(QStringList, labels);
        QFETCH(QString, signedOutTitle);
        QFETCH(QString, tag);
        QFETCH(QString, root);
        QFETCH(QList<int>, prefetch);
        const ServiceScreenTable &table = serviceScreenTable(kind);
        QCOMPARE(kindNames(table), kinds);
        ScreenRig rig(kind, ServiceSignInPhase::signedIn);
        QCOMPARE(rig.screen->tabLabelKeys(), labels);
        QCOMPARE(rig.screen->tabs()->index(), 0);
        QCOMPARE(rig.screen->signedOutTitleKey(), signedOutTitle);
        QCOMPARE(table.sourceTag, tag);
        QCOMPARE(table.authRoot, root);
        // Goes the way back: the feed service in the table must lead to the kind the table was
        // looked up with.
        QCOMPARE(serviceScreenKindOf(table.feedService), std::optional(kind));
        // The table's kinds follow the service's enum in order.
        for (int row = 0; row < table.tabs.size(); ++row)
            QCOMPARE(table.tabs.at(row).kind, row);
        // Building the screen is enough to make its service the current one; it has not been shown
        // yet.
        QCOMPARE(rig.tracker.currentServiceText(), table.sourceTag);

        rig.screen->setShown(true);
        // One request holding all the kinds, not one request for each kind.
        QCOMPARE(rig.prefetched, QList<QList<int>>{prefetch});
    }

    void signedOutShowsTheSignedOutViewAndAsksNoPrefetch()
    {
        ScreenRig rig(ServiceScreenKind::tidal, ServiceSignInPhase::signedOut);
        QVERIFY(!rig.screen->isSignedIn());
        rig.screen->setShown(true);
        rig.screen->setShown(false);
        rig.screen->setShown(true);
        QVERIFY(rig.prefetched.isEmpty());
        // The first tab is still reported when the screen comes into view.
        QCOMPARE(rig.reportedView(), u"tidal/home"_s);

        // Loading and the initial state count as signed out too.
        rig.setPhase(ServiceSignInPhase::loading);
        QVERIFY(!rig.screen->isSignedIn());
        rig.screen->setShown(true);
        QVERIFY(rig.prefetched.isEmpty());
    }

    void signingInWhileShownDoesNotPrefetch()
    {
        ScreenRig rig(ServiceScreenKind::bugs, ServiceSignInPhase::signedOut);
        rig.screen->setShown(true);
        rig.setPhase(ServiceSignInPhase::signedIn);
        QVERIFY(rig.screen->isSignedIn());
        QVERIFY(rig.prefetched.isEmpty());
        // Coming back into view does.
        rig.screen->setShown(false);
        rig.screen->setShown(true);
        // The hide and the show add two requests between them, where the single first show in
        // tabTables() adds one.
        QCOMPARE(rig.prefetched.size(), 2);
    }

    void signingOutOnTheThirdTabReturnsToTheFirst()
    {
        ScreenRig rig(ServiceScreenKind::tidal, ServiceSignInPhase::signedIn);
        rig.screen->setShown(true);
        rig.screen->blocToSelectTab(2);
        ScreenRig::settle();
        QCOMPARE(rig.reportedView(), u"tidal/explore"_s);
        // Clears the report for explore, so the one read below can come only from the jump.
        rig.analytics.flush();

        rig.setPhase(ServiceSignInPhase::signedOut);
        QCOMPARE(rig.screen->tabs()->index(), 0);
        QVERIFY(!rig.screen->tabs()->isChanging());
        // The jump is a settled change of its own.
        QCOMPARE(rig.reportedView(), u"tidal/home"_s);

        // The next sign-in opens on the first tab.
        rig.setPhase(ServiceSignInPhase::signedIn);
        QCOMPARE(rig.screen->tabs()->index(), 0);
    }

    void aTapOnTheSelectedTabOrOutsideTheTableDoesNothing()
    {
        ScreenRig rig(ServiceScreenKind::qobuz, ServiceSignInPhase::signedIn);
        rig.screen->blocToSelectTab(1);
        rig.screen->blocToSelectTab(1);
        // Qobuz has tabs 0 to 3, so 4 is the first index past the end and -1 lies before the
        // start.
        rig.screen->blocToSelectTab(4);
        rig.screen->blocToSelectTab(-1);
        QCOMPARE(rig.screen->tabs()->index(), 1);
    }

    void removingTheScreenLeavesAnotherServiceCurrent()
    {
        ScreenRig rig(ServiceScreenKind::tidal, ServiceSignInPhase::signedIn);
        // Another service has taken over meanwhile, so the screen going away must not clear the
        // entry; it clears only its own, as the second rig shows.
        rig.tracker.markActive(u"QOBUZ"_s);
        rig.screen.reset();
        QCOMPARE(rig.tracker.currentServiceText(), u"QOBUZ"_s);

        ScreenRig own(ServiceScreenKind::bugs, ServiceSignInPhase::signedIn);
        own.screen.reset();
        QCOMPARE(own.tracker.currentServiceText(), QString());
    }

    void kugouReportsPageClicks()
    {
        // Opened signed in: the selected tab once, after the first frame.
        ScreenRig rig(ServiceScreenKind::kugou, ServiceSignInPhase::signedIn);
        QCOMPARE(rig.pageClicks, QStringList{u"RecomTab"_s});
        QCOMPARE(rig.screen->lastReportedTab(), 0);

        // No settle() between the taps: without animation each report is made inside the call
        // itself.
        for (int tab : {1, 2, 3})
            rig.screen->blocToSelectTab(tab);
        QCOMPARE(rig.pageClicks,
            (QStringList{u"RecomTab"_s, u"CategoryTab"_s, u"CuratedTab"_s, u"UserCenter"_s}));

        // No report while a change animates; the settle reports it.
        rig.screen->tabs()->setChanging(true);
        rig.screen->tabs()->setIndex(1);
        // The index has moved to 1, but the count stays at 4 until setChanging(false) brings the
        // fifth report.
        QCOMPARE(rig.pageClicks.size(), 4);
        rig.screen->tabs()->setChanging(false);
        QCOMPARE(rig.pageClicks.last(), u"CategoryTab"_s);

        // Signed out on the third tab: the reset last report makes the jump a report.
        rig.screen->blocToSelectTab(2);
        // Emptied after the tap, so what is left comes from the jump from tab 2 to tab 0.
        rig.pageClicks.clear();
        rig.setPhase(ServiceSignInPhase::signedOut);
        QCOMPARE(rig.pageClicks, QStringList{u"RecomTab"_s});

        // Signing in reports the selected tab once more, forced.
        rig.pageClicks.clear();
        rig.setPhase(ServiceSignInPhase::signedIn);
        // The tab has stayed at 0 since the jump, and is reported again all the same.
        QCOMPARE(rig.pageClicks, QStringList{u"RecomTab"_s});
    }

    void kugouSignedOutSendsNoReport()
    {
        ScreenRig rig(ServiceScreenKind::kugou, ServiceSignInPhase::signedOut);
        rig.screen->setShown(true);
        QVERIFY(rig.pageClicks.isEmpty());
        QVERIFY(rig.prefetched.isEmpty());
        QCOMPARE(rig.screen->lastReportedTab(), -1);
        // Signing out on the first tab reports nothing.
        ScreenRig first(ServiceScreenKind::kugou, ServiceSignInPhase::signedIn);
        first.pageClicks.clear();
        // The index is 0 already, so the return to the first tab changes nothing and, unlike the
        // jump from tab 2 above, makes no report.
        first.setPhase(ServiceSignInPhase::signedOut);
        QVERIFY(first.pageClicks.isEmpty());
    }

    // The busy overlay is up while the sign-in loads and goes with its end, whether it ends
    // signed in or in a failed sign-in.
    void theBusyOverlayCoversTheSignInWhileItLoads_data()
    {
        QTest::addColumn<ServiceSignInPhase>("end");
        QTest::newRow("signed in") << ServiceSignInPhase::signedIn;
        QTest::newRow("failed") << ServiceSignInPhase::signedOut;
    }

    void theBusyOverlayCoversTheSignInWhileItLoads()
    {
        QFETCH(ServiceSignInPhase, end);
        // Frames are held so that the moment between the start of loading and the next drawing can
        // be looked at.
        ScreenRig rig(ServiceScreenKind::qobuz, ServiceSignInPhase::signedOut,
            {.busy = true, .frames = true});
        rig.screen->setShown(true);
        rig.setPhase(ServiceSignInPhase::loading);
        // Not before the next frame is drawn.
        QCOMPARE(rig.busy.activeCount(), 0);
        rig.frame();
        QCOMPARE(rig.busy.activeCount(), 1);
        // The busy controller shares this clock, so a time limit of up to 5000 would show as a
        // drop in the count. The overlay ends with the phase and not with time.
        rig.clock.advance(5000);
        QCOMPARE(rig.busy.activeCount(), 1);
        rig.setPhase(end);
        QCOMPARE(rig.busy.activeCount(), 0);
    }

    void aSignInLoadingEndedBeforeTheFrameShowsNoOverlay()
    {
        ScreenRig rig(ServiceScreenKind::tidal, ServiceSignInPhase::signedOut,
            {.busy = true, .frames = true});
        rig.screen->setShown(true);
        rig.setPhase(ServiceSignInPhase::loading);
        // The wait for the frame is still open when the loading ends. An overlay put up at the
        // frame would have missed the end that takes it down.
        rig.setPhase(ServiceSignInPhase::signedIn);
        rig.frame();
        QCOMPARE(rig.busy.activeCount(), 0);
        // The next loading is covered again.
        rig.setPhase(ServiceSignInPhase::loading);
        rig.frame();
        QCOMPARE(rig.busy.activeCount(), 1);
        rig.setPhase(ServiceSignInPhase::signedOut);
        QCOMPARE(rig.busy.activeCount(), 0);
    }

    // Hidden after the frame, or under a device error: the loading runs without the overlay.
    void aHiddenOrCoveredScreenLoadsWithoutTheOverlay()
    {
        ScreenRig hidden(
            ServiceScreenKind::bugs, ServiceSignInPhase::signedOut, {.busy = true, .frames = true});
        hidden.screen->setShown(true);
        hidden.setPhase(ServiceSignInPhase::loading);
        // Hidden between the start of loading and the frame, so it is the state at the frame that
        // counts.
        hidden.screen->setShown(false);
        hidden.frame();
        QCOMPARE(hidden.busy.activeCount(), 0);

        // Frames are not held here, so an overlay would already be up after setPhase() if the
        // error did not cover it.
        ScreenRig covered(ServiceScreenKind::bugs, ServiceSignInPhase::signedOut, {.busy = true});
        covered.deviceErrorCovers = true;
        covered.screen->setShown(true);
        covered.setPhase(ServiceSignInPhase::loading);
        QCOMPARE(covered.busy.activeCount(), 0);
    }

    // The screen going away while the sign-in loads takes the overlay with it.
    void removingTheScreenEndsItsBusyWait()
    {
        ScreenRig rig(ServiceScreenKind::appleMusic, ServiceSignInPhase::signedOut, {.busy = true});
        rig.screen->setShown(true);
        rig.setPhase(ServiceSignInPhase::loading);
        QCOMPARE(rig.busy.activeCount(), 1);
        // The phase stays at loading, so only the screen's destruction can end the overlay.
        rig.screen.reset();
        ScreenRig::settle();
        QCOMPARE(rig.busy.activeCount(), 0);
    }

    // A tapped tab animates: the control is changing until the switch is over, and only the
    // settled tab is reported.
    void aTappedTabSettlesWhenItsAnimationEnds()
    {
        ScreenRig rig(ServiceScreenKind::tidal, ServiceSignInPhase::signedIn, {.animated = true});
        rig.screen->setShown(true);
        // Drops the report for home, so an empty view below means the tap has reported nothing
        // yet.
        rig.analytics.flush();
        rig.screen->blocToSelectTab(2);
        ScreenRig::settle();
        // The index moves at once; the changing mark and the report are what wait for the end.
        QCOMPARE(rig.screen->tabs()->index(), 2);
        QVERIFY(rig.screen->tabs()->isChanging());
        QCOMPARE(rig.reportedView(), QString());

        // A second tap during the switch: only its own end settles the control.
        rig.clock.advance(ServiceScreen::tabSwitchDuration().count() / 2);
        rig.screen->blocToSelectTab(4);
        // Were the switch 300 long, the first tap would end at 300 and the second, made at 150, at
        // 450. This step leads to 301, past the first end only. The + 1 also makes up for the half
        // lost when the length is odd.
        rig.clock.advance(ServiceScreen::tabSwitchDuration().count() / 2 + 1);
        QVERIFY(rig.screen->tabs()->isChanging());
        rig.clock.advance(ServiceScreen::tabSwitchDuration());
        QVERIFY(!rig.screen->tabs()->isChanging());
        QCOMPARE(rig.screen->tabs()->index(), 4);
        QCOMPARE(rig.reportedView(), u"tidal/hires"_s);
    }

    // Signing out during a switch jumps to the first tab at once; the pending end changes
    // nothing.
    void signingOutDuringASwitchJumpsWithoutAnimation()
    {
        ScreenRig rig(ServiceScreenKind::kugou, ServiceSignInPhase::signedIn, {.animated = true});
        // The clock is not moved, so the switch to tab 3 is still running at the sign-out.
        rig.screen->blocToSelectTab(3);
        rig.pageClicks.clear();
        rig.setPhase(ServiceSignInPhase::signedOut);
        QCOMPARE(rig.screen->tabs()->index(), 0);
        QVERIFY(!rig.screen->tabs()->isChanging());
        QCOMPARE(rig.pageClicks, QStringList{u"RecomTab"_s});
        // Now the tapped switch would have ended; neither UserCenter nor a second RecomTab may
        // follow.
        rig.clock.advance(ServiceScreen::tabSwitchDuration());
        QCOMPARE(rig.pageClicks, QStringList{u"RecomTab"_s});
    }

    void kugouPageNames()
    {
        // The names do not follow the kinds: home, 0, is RecomTab, while recommend, 2, is
        // CuratedTab.
        QCOMPARE(kugouPageClickName(0), u"RecomTab"_s);
        QCOMPARE(kugouPageClickName(1), u"CategoryTab"_s);
        QCOMPARE(kugouPageClickName(2), u"CuratedTab"_s);
        QCOMPARE(kugouPageClickName(3), u"UserCenter"_s);
    }
};

} // namespace orvia::test

using orvia::test::ServiceScreenTest;
ORVIA_TEST(ServiceScreenTest)
#include "service_screen_test.moc"
