/*
 * Runs the video screen's shell, both as a plain object and inside a QML scene, against the fake
 * cloud. ShellRig wires the prefetchers, the trackers and the tab services into one
 * OrviaTubeScreens, from which the tests make a screen or a shell. The cloud's genres and genre
 * preference are set before the shell exists, because it reads them on its own and then leaves
 * Loading for Onboarding or Tabs. Tests that make a shell wait for quiet() at their end, so the
 * tabs' first loads are over before the rig is destroyed.
 */
#include "orvia_one/app_state/util/tab_index_bloc.h"
#include "orvia_one/features/orvia_tube/bloc/orvia_tube_screens.h"
#include "orvia_one/features/orvia_tube/bloc/ziruz_iruz_genre_bloc.h"
#include "orvia_one/features/orvia_tube/bloc/ziruz_iruz_screen.h"
#include "orvia_one/features/orvia_tube/bloc/ziruz_iruz_tab_blocs.h"
#include "orvia_one/shared/content/current_branch_tracker.h"
#include "orvia_one/shared/content/current_service_tracker.h"
#include "orvia_one/shared/content/sections/content_section_services.h"
#include "orvia_tube/orvia_tube_rig.h"
#include "qml_screen_fixture.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using namespace orvia_tube_rig;

namespace {
namespace ORVIA_UNIT {

// Counted by subscriptionReads() to tell whether showing a tab caused another read.
const QString SubscriptionsPath = u"/v1/member/youtube/channel"_s;

// The video screen over the rig's video source, its subscription and my prefetchers, on a
// branch other than the video one (no web view is made).
struct ShellRig : ChannelRig
{
    // The trackers, prefetchers and services are handed to the screens by address, so they are
    // declared ahead of screens and destroyed after it.
    CurrentServiceTracker serviceTracker;
    CurrentBranchTracker branches;
    // The token is fetched when the prefetcher asks for it, not stored, so it follows the account
    // the rig is signed in with.
    ZiruzIruzSubscribePrefetcher subscribe{*rig.tube, [this] { return rig.rig.token(); }};
    ZiruzIruzMyPrefetcher my{*rig.tube, [this] { return rig.rig.token(); }};
    // Built on the my prefetcher, so it has to be declared after it.
    ZiruzIruzMyBloc accountChanges{my};
    ZiruzIruzClassicPrefetcher classic{
        {.memberKey = [] { return u"7"_s; }, .load = [] { return classicRows(); }}};
    ContentSectionServices sections{ContentSectionServices::Inputs{}};
    // Last member, hence the first to be destroyed, while what it points to is still alive.
    std::unique_ptr<OrviaTubeScreens> screens;

    // Nothing is awaited here, so the task is already finished when it is returned and the classic
    // tab has no load that could outlast a test.
    static QCoro::Task<QList<ContentModule>> classicRows()
    {
        co_return QList<ContentModule>{ContentModule{.title = u"Classical picks"_s,
            .items = {ContentItem{.id = u"w1"_s, .title = u"Nocturne"_s}}}};
    }

    ShellRig()
    {
        OrviaTubeScreens::Inputs inputs{.channel = services_(), .clock = &Clock::instance()};
        inputs.prefetchers = {.classic = &classic, .subscribe = &subscribe, .my = &my};
        inputs.tabs = {
            .memberId = [] { return u"7"_s; }, .account = &accountChanges, .sections = &sections};
        // No branch is made current on this tracker, which keeps the video branch in the
        // background.
        inputs.youtube.branches = &branches;
        inputs.youtube.clock = &Clock::instance();
        inputs.services = &serviceTracker;
        // The inputs carry pointers to members, and the prefetchers hold callbacks that capture
        // this, so a rig must stay at one address once it is built.
        screens = std::make_unique<OrviaTubeScreens>(std::move(inputs));
    }
    ZiruzIruzChannelServices services_() { return services(); }

    // Onboarding and Tabs both end the wait; the caller still has to check which of them it got.
    [[nodiscard]] bool genresSettled(ZiruzIruzShell &shell) const
    {
        return until([&] { return shell.mode() != ZiruzIruzShell::Loading; });
    }
    // Until the tabs' first loads are over: nothing may still be in flight when the rig goes.
    [[nodiscard]] bool quiet(ZiruzIruzShell &shell) const
    {
        // Any subscription phase other than 0 will do here, not just the 1 that a test waits for
        // when it needs the channels.
        return until([&] { return shell.my()->isLoaded() && shell.subscribe()->phase() != 0; });
    }
    // Counts from the start of the rig, so a test takes the number first and compares it after its
    // own steps.
    [[nodiscard]] qsizetype subscriptionReads() const
    {
        return rig.cloudRequests(SubscriptionsPath).size();
    }
};

// Both properties are required, so QML refuses to create the root unless loadText passes values
// under exactly the names page and screens.
constexpr auto ShellScene = "import QtQuick\n"
                            "import Orvia.Features.OrviaTube\n"
                            "Rectangle {\n"
                            "    id: root\n"
                            "    color: \"black\"\n"
                            "    required property ZiruzIruzScreen page\n"
                            "    required property OrviaTubeScreens screens\n"
                            "    ZiruzIruzShellView {\n"
                            "        anchors.fill: parent\n"
                            "        screen: root.page\n"
                            "        orviaTubeScreens: root.screens\n"
                            "    }\n"
                            "}\n";

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

class ZiruzIruzScreenTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The screen is the current service while it lives.
    void theScreenMarksTheVideoServiceCurrent()
    {
        ShellRig r;
        QVERIFY(r.rig.started);
        {
            // Owns the screen made from it. Leaving the block destroys the page and the screen
            // with it, which is what clears the current service.
            QObject page;
            ZiruzIruzScreen *screen = r.screens->createScreen(&page);
            QVERIFY(screen);
            QCOMPARE(r.serviceTracker.currentServiceText(), u"ZIRUZIRUZ"_s);
        }
        QCOMPARE(r.serviceTracker.currentServiceText(), QString());
    }

    // A member with genres to choose from and none chosen gets the onboarding; one with
    // genres chosen, or whose genres could not be read, the tabs.
    void onboardingOrTabs_data()
    {
        QTest::addColumn<QList<qint64>>("preferred");
        QTest::addColumn<bool>("noGenres");
        QTest::addColumn<int>("mode");
        QTest::newRow("none chosen") << QList<qint64>{} << false << int(ZiruzIruzShell::Onboarding);
        QTest::newRow("chosen") << QList<qint64>{1, 2} << false << int(ZiruzIruzShell::Tabs);
        // The preference is as empty as in the first row; the missing genres alone turn Onboarding
        // into Tabs.
        QTest::newRow("no genres read") << QList<qint64>{} << true << int(ZiruzIruzShell::Tabs);
    }
    void onboardingOrTabs()
    {
        QFETCH(QList<qint64>, preferred);
        QFETCH(bool, noGenres);
        QFETCH(int, mode);
        ShellRig r;
        QVERIFY(r.rig.started);
        // Set before the shell is made, because the shell starts reading genres without being
        // asked.
        r.rig.rig.cloud.genrePreference() = preferred;
        if (noGenres)
            r.rig.rig.cloud.videoGenres() = Json::array();
        // Declared ahead of the shell, so it outlives the shell that refers to it.
        QObject owner;
        ZiruzIruzShell shell(*r.screens, &owner);
        QVERIFY(r.genresSettled(shell));
        QCOMPARE(shell.mode(), mode);
        // Behind the onboarding no tab is on screen, so no web view is made.
        QCOMPARE(shell.shownTab(), mode == ZiruzIruzShell::Tabs ? 0 : int(ZiruzIruzShell::NoTab));
        QVERIFY(r.quiet(shell));
    }

    // How the screen looks: the onboarding, then (genres chosen) each of the six tabs.
    void screenshots()
    {
        ShellRig r;
        QVERIFY(r.rig.started);
        QmlScreenFixture fixture(u"orvia_tube_"_s);
        QObject page;
        ZiruzIruzScreen *screen = r.screens->createScreen(&page);
        QQuickItem *root = fixture.loadText(ShellScene, QUrl(u"qrc:/test/ShellScene.qml"_s),
            {{u"page"_s, QVariant::fromValue<QObject *>(screen)},
                {u"screens"_s, QVariant::fromValue<QObject *>(r.screens.get())}},
            QSize(1000, 640));
        QVERIFY2(root, qPrintable(fixture.errors));
        QQuickItem *view = fixture.find(u"ziruzIruzShell"_s);
        QVERIFY(view);
        // The view makes its own shell, so the test has to take it from the property; a second
        // shell would not drive what is on screen.
        auto *shell = view->property("shell").value<ZiruzIruzShell *>();
        QVERIFY(shell);
        QVERIFY(r.until([&] { return shell->mode() == ZiruzIruzShell::Onboarding; }));
        // The mode can change before the scene has caught up, so pending QML work is run on each
        // round until the grid is visible.
        QVERIFY(r.until([&] {
            QmlScreenFixture::settle();
            return fixture.find(u"genreGrid"_s)->isVisible();
        }));
        fixture.grab(u"ziruz_iruz_onboarding"_s);

        r.rig.rig.cloud.genrePreference() = {1};
        // Changing the cloud tells the shell nothing. This event makes it read the genres again,
        // and with one chosen it moves on to Tabs.
        shell->genres()->add(ZiruzIruzGenreFetchEvent{});
        QVERIFY(r.until([&] { return shell->mode() == ZiruzIruzShell::Tabs; }));
        // The order has to match the tab numbers, since the loop index picks both the tab and the
        // picture's name: 2 taps the classic tab and saves ziruz_iruz_tab_classic.
        const QStringList names{
            u"home"_s, u"youtube"_s, u"classic"_s, u"explore"_s, u"subscribe"_s, u"my"_s};
        for (int tab = 0; tab < int(names.size()); ++tab) {
            shell->blocToTapTab(tab);
            // Leaves the tab time to load and draw before its picture is taken.
            QTest::qWait(200);
            QmlScreenFixture::settle();
            fixture.grab(u"ziruz_iruz_tab_"_s + names.at(tab));
        }
        // Checked after the loop, so a QML error raised by any of the six tabs fails the test.
        QVERIFY2(fixture.errors.isEmpty(), qPrintable(fixture.errors));
        QVERIFY(r.quiet(*shell));
    }

    // Re-tapping the video-site tab adds one to its reload counter each time; re-tapping the
    // explore tab changes nothing; the subscriptions tab reads its first page once however
    // often it is shown.
    void tabTapsAndLoads()
    {
        ShellRig r;
        QVERIFY(r.rig.started);
        // With a genre chosen the shell goes straight to the tabs, where taps have something to
        // switch.
        r.rig.rig.cloud.genrePreference() = {1};
        QObject owner;
        ZiruzIruzShell shell(*r.screens, &owner);
        QVERIFY(r.genresSettled(shell));
        shell.blocToTapTab(ZiruzIruzShell::Youtube);
        QCOMPARE(shell.currentTab(), int(ZiruzIruzShell::Youtube));
        // The shell and its tab index bloc both report the current tab, and a tap has to move them
        // together.
        QCOMPARE(shell.tabIndex()->index(), int(ZiruzIruzShell::Youtube));
        QCOMPARE(shell.reloadCount(), 0);
        // The first tap only switched to the tab and left the counter at 0. These two find it
        // already current, so each adds one.
        shell.blocToTapTab(ZiruzIruzShell::Youtube);
        shell.blocToTapTab(ZiruzIruzShell::Youtube);
        QCOMPARE(shell.reloadCount(), 2);
        // The first tap leaves the video-site tab and the second is a re-tap of explore; neither
        // touches the counter.
        shell.blocToTapTab(ZiruzIruzShell::Explore);
        shell.blocToTapTab(ZiruzIruzShell::Explore);
        QCOMPARE(shell.reloadCount(), 2);

        // The subscriptions' first page is read once; showing the tab reads nothing more.
        QVERIFY(r.until([&] { return shell.subscribe()->phase() == 1; }));
        const qsizetype before = r.subscriptionReads();
        // The read has already happened although the subscriptions tab was never tapped, so it
        // comes from making the shell.
        QCOMPARE(before, 1);
        // Shows the tab, leaves it and shows it again, which covers both a first display and a
        // return.
        shell.blocToTapTab(ZiruzIruzShell::Subscribe);
        shell.blocToTapTab(ZiruzIruzShell::My);
        shell.blocToTapTab(ZiruzIruzShell::Subscribe);
        // Gives an unwanted request time to reach the cloud; comparing at once could miss it.
        QTest::qWait(50);
        QCOMPARE(r.subscriptionReads(), before);
        QVERIFY(r.quiet(shell));
    }
};

ORVIA_TEST(ZiruzIruzScreenTest)

} // namespace orvia::test

#include "ziruz_iruz_screen_test.moc"
