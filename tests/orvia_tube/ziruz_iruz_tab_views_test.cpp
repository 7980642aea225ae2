/*
 * Tests the subscriptions, my and classic tabs as objects and then through their QML views.
 * TabsRig makes the tabs from real prefetchers: subscriptions and my data come from the fake
 * cloud, while classic loads wait in classicLoads until the test completes them. The first two
 * tabs load on creation, but the classic one waits for blocToStart(), so its shown check and
 * signal spies can be set first. A test brings a tab into the wanted state, loads TabScene with
 * the matching kind, and checks or grabs what is visible.
 */
#include "core/busy_controller.h"
#include "core/completer.h"
#include "orvia_one/app_state/events/refresh_hooks.h"
#include "orvia_one/features/orvia_tube/bloc/orvia_tube_screens.h"
#include "orvia_one/features/orvia_tube/bloc/ziruz_iruz_tab_blocs.h"
#include "orvia_one/features/orvia_tube/bloc/ziruz_iruz_tab_views.h"
#include "orvia_one/shared/content/sections/content_module_list_model.h"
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

// The native tabs over the rig's video source and prefetchers, signed in as member "7".
struct TabsRig : ChannelRig
{
    // Read through callbacks by both the classic prefetcher and the tabs. Assigning it changes the
    // member, but the tabs notice only when accountChanges emits stateChanged.
    QString memberId = u"7"_s;
    ZiruzIruzSubscribePrefetcher subscribe{*rig.tube, [this] { return rig.rig.token(); }};
    ZiruzIruzMyPrefetcher my{*rig.tube, [this] { return rig.rig.token(); }};
    // What tells the tabs of account changes.
    ZiruzIruzMyBloc accountChanges{my};
    // Grows by one per load and is not trimmed, so its size is the number of loads started and
    // last() is the newest one.
    QList<Completer<QList<ContentModule>>> classicLoads;
    ZiruzIruzClassicPrefetcher classic{{.memberKey = [this] { return memberId; },
        .load =
            [this] {
                // Stored before the future is returned, so a test can complete the load right
                // after the call that began it.
                classicLoads.append(Completer<QList<ContentModule>>());
                return classicLoads.last().future();
            }}};
    ContentSectionServices sections{ContentSectionServices::Inputs{}};
    // Reached by the tabs through the firstLoads runner, and read by the tests to see whether a
    // load is shown as busy.
    BusyController busy{Clock::instance()};
    // Declared last so that it is destroyed first; it holds pointers to the members above.
    std::unique_ptr<OrviaTubeScreens> screens;

    TabsRig()
    {
        // The callbacks capture this and the other inputs are addresses of members, so the rig
        // cannot be moved after this point.
        screens = std::make_unique<OrviaTubeScreens>(OrviaTubeScreens::Inputs{.channel = services(),
            .prefetchers = {.classic = &classic, .subscribe = &subscribe, .my = &my},
            .clock = &Clock::instance(),
            .tablet = false,
            .tabs = {.memberId = [this] { return memberId; },
                .account = &accountChanges,
                .sections = &sections,
                .firstLoads = std::make_shared<const DeviceRefreshRunner>(
                    DeviceRefreshRunner::Inputs{.busy = &busy})}});
    }
};

// One scene serves all three views. Only the Loader whose kind matches is active, so the tab
// object is never handed to a view of another type, and a search by object name cannot hit an item
// of an inactive view.
constexpr auto TabScene = "import QtQuick\n"
                          "import Orvia.Features.OrviaTube\n"
                          "Rectangle {\n"
                          "    id: root\n"
                          "    color: \"black\"\n"
                          "    required property QtObject tab\n"
                          "    required property string kind\n"
                          "    Loader {\n"
                          "        anchors.fill: parent\n"
                          "        active: root.kind === \"subscribe\"\n"
                          "        sourceComponent: ZiruzIruzSubscribeView { tab: root.tab }\n"
                          "    }\n"
                          "    Loader {\n"
                          "        anchors.fill: parent\n"
                          "        active: root.kind === \"my\"\n"
                          "        sourceComponent: ZiruzIruzMyView { tab: root.tab }\n"
                          "    }\n"
                          "    Loader {\n"
                          "        anchors.fill: parent\n"
                          "        active: root.kind === \"classic\"\n"
                          "        sourceComponent: ZiruzIruzClassicView { tab: root.tab }\n"
                          "    }\n"
                          "}\n";

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

class ZiruzIruzTabViewsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void subscriptionsTabShowsTheChannels()
    {
        TabsRig r;
        QVERIFY(r.rig.started);
        r.rig.rig.cloud.subscribedChannels() = QStringList{u"UCa"_s, u"UCb"_s, u"UCc"_s};
        // Made without a parent, so the unique_ptr below is the sole owner.
        ZiruzIruzSubscribeTab *tab = r.screens->createSubscribeTab(nullptr);
        QVERIFY(tab);
        std::unique_ptr<ZiruzIruzSubscribeTab> owned(tab);
        // Nothing starts the load here: creating the tab was enough. Phase 1 is the state in which
        // the channels are in.
        QVERIFY(r.until([&] { return tab->phase() == 1; }));
        QCOMPARE(tab->count(), 3);
        QmlScreenFixture fixture(u"orvia_tube_"_s);
        QQuickItem *root = fixture.loadText(TabScene, QUrl(u"qrc:/test/SubscribeScene.qml"_s),
            {{u"tab"_s, QVariant::fromValue<QObject *>(tab)}, {u"kind"_s, u"subscribe"_s}},
            QSize(700, 500));
        QVERIFY2(root, qPrintable(fixture.errors));
        QVERIFY(fixture.find(u"subscribeList"_s)->isVisible());
        fixture.grab(u"ziruz_iruz_subscriptions"_s);
        // A subscription changed on a channel page reloads the list from page 0.
        r.rig.rig.cloud.subscribedChannels() = QStringList{u"UCa"_s};
        // The cloud was changed first, because the reload caused by this event may read it at
        // once. The count then goes from 3 to 1, so the new page replaces the old rows.
        r.events.publish(ZiruzIruzSubscribeChangedEvent{});
        QVERIFY(r.until([&] { return tab->count() == 1; }));
    }

    // A switch to another member rebuilds the classic tab and reloads it at once; a state
    // change that keeps the member does neither.
    void classicTabFollowsTheMember()
    {
        TabsRig r;
        ZiruzIruzClassicTab *tab = r.screens->createClassicTab(nullptr);
        std::unique_ptr<ZiruzIruzClassicTab> owned(tab);
        // Attached before the tab starts, so a rebuild during the first load would be counted too.
        QSignalSpy rebuilt(tab, &ZiruzIruzClassicTab::memberChanged);
        tab->blocToStart();
        // The load has begun by the time blocToStart() returns, so no wait is needed before
        // completing it.
        QCOMPARE(r.classicLoads.size(), 1);
        r.classicLoads.last().complete({ContentModule{.title = u"Classics"_s,
            .items
            = {ContentItem{.kind = ContentItemKind::track, .id = u"w1"_s, .title = u"Work"_s}},
            .rawTitle = true}});
        QVERIFY(r.until([&] { return !tab->isLoading(); }));
        // The member is still "7", so this signal must cause neither a rebuild nor a second load.
        Q_EMIT r.accountChanges.stateChanged();
        QCOMPARE(rebuilt.count(), 0);
        QCOMPARE(r.classicLoads.size(), 1);
        // Has to change before the signal goes out, since the tab looks at the member id when it
        // is told of a change.
        r.memberId = u"8"_s;
        Q_EMIT r.accountChanges.stateChanged();
        QCOMPARE(rebuilt.count(), 1);
        QCOMPARE(tab->memberReloads(), 1);
        // Checked without a wait: the second load starts while the signal is being handled.
        QCOMPARE(r.classicLoads.size(), 2);
        // The second load is still open here, so the picture shows the tab in the middle of its
        // reload.
        QmlScreenFixture fixture(u"orvia_tube_"_s);
        QQuickItem *root = fixture.loadText(TabScene, QUrl(u"qrc:/test/ClassicScene.qml"_s),
            {{u"tab"_s, QVariant::fromValue<QObject *>(tab)}, {u"kind"_s, u"classic"_s}},
            QSize(700, 500));
        QVERIFY2(root, qPrintable(fixture.errors));
        fixture.grab(u"ziruz_iruz_classic"_s);
        // Ends the open load, so that no task is still waiting when the tab and the rig are
        // destroyed.
        r.classicLoads.last().complete({});
    }

    // The first load runs under the busy indicator only while the tab is on display and has
    // no rows to show meanwhile: rows its prefetcher kept make it quiet.
    void classicFirstLoadIsBusyOnlyWithoutRows_data()
    {
        QTest::addColumn<bool>("kept");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("busyDuring");
        QTest::newRow("nothing kept, shown") << false << true << true;
        QTest::newRow("nothing kept, another tab shown") << false << false << false;
        // Being on display is not enough for the indicator: the kept rows are there to look at
        // while the load runs.
        QTest::newRow("rows kept, shown") << true << true << false;
    }

    void classicFirstLoadIsBusyOnlyWithoutRows()
    {
        QFETCH(bool, kept);
        QFETCH(bool, shown);
        QFETCH(bool, busyDuring);
        TabsRig r;
        const QList<ContentModule> rows{ContentModule{.title = u"Classics"_s,
            .items
            = {ContentItem{.kind = ContentItemKind::track, .id = u"w1"_s, .title = u"Work"_s}},
            .rawTitle = true}};
        // The prefetcher is filled before the tab exists, so the tab finds a snapshot from the
        // start.
        if (kept) {
            QCoro::Task<QList<ContentModule>> first = r.classic.get();
            r.classicLoads.last().complete(rows);
            QVERIFY(r.until([&] { return r.classic.snapshot().has_value(); }));
        }
        // This is 1 when rows were kept and 0 otherwise, so the tab's own load is the second or
        // the first.
        const qsizetype loadsBefore = r.classicLoads.size();
        ZiruzIruzClassicTab *tab = r.screens->createClassicTab(nullptr);
        std::unique_ptr<ZiruzIruzClassicTab> owned(tab);
        // Set before the start, because whether the first load is busy depends on this answer.
        tab->setShownCheck([shown] { return shown; });
        tab->blocToStart();
        // Kept rows do not replace the load: the tab asks for fresh ones in all three cases.
        QVERIFY(r.until([&] { return r.classicLoads.size() == loadsBefore + 1; }));
        // The load is still open at this point, so the indicator is observed during it. How many
        // actions are active does not matter, only whether there are any.
        QVERIFY(r.until([&] { return (r.busy.activeCount() > 0) == busyDuring; }));
        r.classicLoads.last().complete(rows);
        // Waits for both, since the end of the load and the release of the indicator need not fall
        // in the same step.
        QVERIFY(r.until([&] { return !tab->isLoading() && r.busy.activeCount() == 0; }));
        QCOMPARE(tab->modules()->count(), 1);
    }

    // A tab whose load failed says so with a retry (never "no results" or an empty list), and
    // the retry, once the load goes through, shows the rows.
    void aFailedTabSaysSoAndItsRetryLoads_data()
    {
        // The kind picks the branch in the test, the view inside TabScene and the ending of the
        // picture's name, so it must be one the scene knows.
        QTest::addColumn<QString>("kind");
        QTest::addRow("classic") << u"classic"_s;
        QTest::addRow("my") << u"my"_s;
    }

    void aFailedTabSaysSoAndItsRetryLoads()
    {
        QFETCH(QString, kind);
        TabsRig r;
        QVERIFY(r.rig.started);
        const QList<ContentModule> rows{ContentModule{.title = u"Classics"_s,
            .items
            = {ContentItem{.kind = ContentItemKind::track, .id = u"w1"_s, .title = u"Work"_s}},
            .rawTitle = true}};
        // Held as a plain QObject because the two kinds make different tab types; QObject's
        // virtual destructor makes deleting through it correct.
        std::unique_ptr<QObject> owned;
        if (kind == u"classic"_s) {
            ZiruzIruzClassicTab *tab = r.screens->createClassicTab(nullptr);
            owned.reset(tab);
            tab->blocToStart();
            QVERIFY(r.until([&] { return r.classicLoads.size() == 1; }));
            r.classicLoads.last().completeError(
                std::make_exception_ptr(std::runtime_error("500 Internal Server Error")));
            QVERIFY(r.until([&] { return tab->isFailed(); }));
        } else {
            // Must come before the tab is created, as the my tab sends its requests without being
            // started.
            r.rig.rig.cloud.server().failRequests({}, TestHttpServer::reply(500));
            ZiruzIruzMyTab *tab = r.screens->createMyTab(nullptr);
            owned.reset(tab);
            // For this tab loaded means that the attempt is over, not that it went well;
            // isFailed() tells the two apart.
            QVERIFY(r.until([&] { return tab->isLoaded(); }));
            QVERIFY(tab->isFailed());
            QCOMPARE(tab->modules()->count(), 0);
        }
        QmlScreenFixture fixture(u"orvia_tube_"_s);
        QQuickItem *root = fixture.loadText(TabScene, QUrl(u"qrc:/test/FailedScene.qml"_s),
            {{u"tab"_s, QVariant::fromValue<QObject *>(owned.get())}, {u"kind"_s, kind}},
            QSize(700, 500));
        QVERIFY2(root, qPrintable(fixture.errors));
        QmlScreenFixture::settle();
        QQuickItem *retry = fixture.find(u"loadFailedRetry"_s);
        QVERIFY(retry && retry->isVisible());
        // The visible texts are compared through their translation ids, so the check does not
        // depend on the language in use.
        const QStringList texts = fixture.visibleTexts();
        QVERIFY2(texts.contains(qtTrId("load_failed")), qPrintable(texts.join(u" | "_s)));
        QVERIFY(!texts.contains(qtTrId("no_result")) && !texts.contains(qtTrId("list_empty")));
        fixture.grab(u"ziruz_iruz_failed_"_s + kind);

        // The failures have to be lifted before the click, because the retry may send its requests
        // immediately.
        r.rig.rig.cloud.server().clearFailures();
        // This is 1 for the classic tab, whose failed load stays in the list, and 0 for the my
        // tab, which never uses it.
        const qsizetype loads = r.classicLoads.size();
        // The click needs window coordinates, so the button's centre is mapped to the scene first:
        // a button of 80 by 30 is hit at its own point (40, 15).
        QTest::mouseClick(&fixture.window, Qt::LeftButton, {},
            retry->mapToScene(QPointF(retry->width(), retry->height()) / 2).toPoint());
        // The my tab is answered by the cloud, while the classic retry stays open until the test
        // completes it.
        if (kind == u"classic"_s) {
            QVERIFY(r.until([&] { return r.classicLoads.size() == loads + 1; }));
            r.classicLoads.last().complete(rows);
        }
        // The list is tested for null as well, since it need not exist while the failure is
        // displayed. The loop ends when the retry is hidden and the list is visible.
        QVERIFY(r.until([&] {
            QmlScreenFixture::settle();
            return !fixture.find(u"loadFailedRetry"_s)->isVisible() && fixture.find(u"feedList"_s)
                && fixture.find(u"feedList"_s)->isVisible();
        }));
    }

    void myTabShowsItsSections()
    {
        TabsRig r;
        QVERIFY(r.rig.started);
        ZiruzIruzMyTab *tab = r.screens->createMyTab(nullptr);
        std::unique_ptr<ZiruzIruzMyTab> owned(tab);
        // Like the subscriptions tab, this one loads on creation, so the test only waits.
        QVERIFY(r.until([&] { return tab->isLoaded(); }));
        // The rig's untouched cloud data yields three sections, which the view then draws.
        QCOMPARE(tab->modules()->count(), 3);
        QmlScreenFixture fixture(u"orvia_tube_"_s);
        QQuickItem *root = fixture.loadText(TabScene, QUrl(u"qrc:/test/MyScene.qml"_s),
            {{u"tab"_s, QVariant::fromValue<QObject *>(tab)}, {u"kind"_s, u"my"_s}},
            QSize(700, 500));
        QVERIFY2(root, qPrintable(fixture.errors));
        fixture.grab(u"ziruz_iruz_my"_s);
    }
};

ORVIA_TEST(ZiruzIruzTabViewsTest)

} // namespace orvia::test

#include "ziruz_iruz_tab_views_test.moc"
