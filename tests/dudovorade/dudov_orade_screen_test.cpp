/*
 * Drives the store pane, its waiting overlay and the update notice against a fake streamer, a fake
 * cloud and a fake clock, and reads the results from the QML items, the bloc state and the
 * recorded requests. The pane tests set up the fakes first and then load the scene, because
 * loading also does the first read of the list. Long operations run detached and set a flag at
 * their end, so a test can look at the state in between, publish a report or advance the clock.
 * The notice tests publish on an event bus and check what the overlay state does with the router
 * and the settings navigation.
 */
#include "accessibility_walk.h"
#include "core/detach.h"
#include "core/event_controller.h"
#include "core/lenient_json.h"
#include "dudov_orade_rig.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/app_state/overlay/overlay_suppression_registry.h"
#include "orvia_one/features/dudovorade/bloc/dudov_orade_overlays.h"
#include "orvia_one/features/dudovorade/bloc/dudov_orade_screens.h"
#include "orvia_one/features/dudovorade/bloc/dudov_orade_view.h"
#include "orvia_one/features/dudovorade/bloc/dudov_orade_waiting.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "orvia_one/router/route_table.h"
#include "orvia_one/shared/content/current_branch_tracker.h"
#include "orvia_one/shared/settings/pc_settings_nav.h"
#include "qml_screen_fixture.h"
#include "real_time_wait.h"
#include "test_registry.h"
#include "ui_kit/dialog_service.h"
#include "ui_kit/orvia_dialog_request.h"
#include "ui_kit/toast_bloc.h"

#include <QQuickItem>
#include <QTest>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace dudov_orade_screen_test_detail {

using dudovorade::markDone;
using dudovorade::StoreRig;
using namespace account_periphery;

// The store pane over the fake streamer's store, in a window with the app's dialogs and the
// waiting overlay; the fake's store notifications reach the pane's bus as the notification
// coordinator would publish them.
struct PaneRig : StoreRig
{
    // `heard` false: the streamer's notifications never arrive, as when its push is lost.
    explicit PaneRig(bool heard = true)
    {
        // Without the connection `held` stays empty and release() has nothing to deliver. A test
        // can still publish on `events` itself.
        if (!heard)
            return;
        // The bus is the context object, so the connection ends when `events` is destroyed. The
        // streamer is inherited and outlives this rig's own members, which the lambda uses.
        QObject::connect(
            &streamer, &FakeStreamer::storeNotified, &events, [this](const Json &body) {
                // Decided anew for each notification, so a test may set `holding` after show() and
                // just before the request whose report it wants to delay.
                if (holding)
                    held.append(body);
                else
                    publish(body);
            });
    }

    // The type is read out of the body, and the body goes along whole for listeners that need more
    // than the type.
    void publish(const Json &body)
    {
        events.publish(
            DeviceNotiEvent{.messageType = memberText(body, "messageType"), .body = body});
    }
    // The notifications held back while `holding`, delivered now.
    void release()
    {
        // Cleared before the loop, so a notification that arrives while the held ones go out is
        // published directly. The exchange empties `held` first, so the loop walks a list that
        // nothing else appends to.
        holding = false;
        for (const Json &body : std::exchange(held, {}))
            publish(body);
    }

    QCoro::Task<> refreshMenu()
    {
        // A QCoro task starts running when it is called, so the count rises on the call itself,
        // before the result is awaited.
        ++menuRefreshes;
        co_return;
    }

    // Loads the scene, takes the pane's view and does the first refresh, so changes to the fakes
    // that this read should see must come before it. Returns null when the scene does not load;
    // `view` then stays null too.
    QQuickItem *show()
    {
        screen = std::make_unique<QmlScreenFixture>(u"dudovorade_"_s, clock);
        // QML creates no object whose required property is unset, so the names in the map below
        // must match the scene's three. Siblings of equal z stack in the order declared: pane,
        // dialogs, waiting overlay.
        QQuickItem *root = screen->loadText(R"(
import QtQuick
import Ui.Kit
import Orvia.Features.Dudovorade

Item {
    id: scene
    required property DudovOradeScreens dudovOradeScreens
    required property DialogService dialogs
    required property DudovOradeWaitingOverlayState waitingOverlay

    DudovOradeScreen {
        objectName: "pane"
        anchors.fill: parent
        dudovOradeScreens: scene.dudovOradeScreens
    }
    DialogHost {
        anchors.fill: parent
        service: scene.dialogs
    }
    DudovOradeWaitingOverlay {
        objectName: "waitingOverlay"
        overlayState: scene.waitingOverlay
    }
}
)",
            QUrl(u"qrc:/test/StoreScene.qml"_s),
            {{u"dudovOradeScreens"_s, QVariant::fromValue<QObject *>(&screens)},
                {u"dialogs"_s, QVariant::fromValue<QObject *>(&dialogs)},
                {u"waitingOverlay"_s, QVariant::fromValue<QObject *>(&waitingOverlay)}},
            {900, 600});
        if (!root)
            return nullptr;
        // A borrowed pointer, null when the property holds no DudovOradeView.
        view = qvariant_cast<DudovOradeView *>(screen->find(u"pane"_s)->property("view"));
        // A failing QVERIFY expands to a plain `return;`, which does not compile in a function
        // that returns a pointer. The lambda takes that return: the failure is recorded and show()
        // carries on.
        if (view)
            [&] { QVERIFY(!run(view->refreshNow()).failed()); }();
        QmlScreenFixture::settle();
        return root;
    }

    // The part names repeat in each row, so the row is found first and the part inside it. Null
    // when either is absent. A part that is merely hidden has to be found as well, since callers
    // go on to ask it isVisible().
    [[nodiscard]] QQuickItem *rowItem(const QString &package, const QString &part) const
    {
        QQuickItem *row = screen->find(u"dudovOradeRow_"_s + package);
        return row ? QmlScreenFixture::findIn(
                   row, [&part](QQuickItem *item) { return item->objectName() == part; })
                   : nullptr;
    }

    // This and the next members stand ahead of `screens` because its inputs take their addresses
    // or references, and members are built in the order declared.
    EventController events;
    DialogService dialogs;
    ToastBloc toasts{clock};
    DudovOradeWaiting waiting{clock};
    DudovOradeWaitingOverlayState waitingOverlay{waiting, &events};
    int menuRefreshes = 0;
    // While true, store notifications queue in `held` in the order they arrived; release() sends
    // them on in that order.
    bool holding = false;
    QList<Json> held;
    DudovOradeScreens screens{DudovOradeScreens::Inputs{.interceptor = store,
        .cache = cache,
        .clock = clock,
        .waiting = waiting,
        .connection = [this] { return connection; },
        .events = &events,
        .dialogs = &dialogs,
        .toasts = &toasts,
        .refreshDeviceMenu = [this] { return refreshMenu(); }}};
    // Declared after the objects the scene points to, so it is destroyed before them and no QML
    // binding outlives what it reads.
    std::unique_ptr<QmlScreenFixture> screen;
    DudovOradeView *view = nullptr;
};

// The notice over a router, a settings navigation and the device-error suppression.
struct NoticeRig
{
    explicit NoticeRig(const QString &location) : router(location, {}, createAppRouteTable(), clock)
    { }

    // Settles after publishing, so a test can read `notice` on its next line.
    void push(const QString &type, const Json &body = Json::object())
    {
        events.publish(DeviceNotiEvent{.messageType = type, .body = body});
        QmlScreenFixture::settle();
    }

    // First, because the router and the suppression registry take it when they are built.
    FakeClock clock;
    EventController events;
    PlayerAwareGoRouter router;
    PcSettingsNav nav;
    CurrentBranchTracker branch;
    OverlaySuppressionRegistry suppression{clock};
    // Works on the rig's own router, navigation and branch tracker, so a test can read from them
    // what a confirm did.
    DudovOradeUpdateOverlayState notice{DudovOradeUpdateOverlayState::Inputs{.events = events,
        .router = &router,
        .nav = &nav,
        .branch = &branch,
        .suppression = &suppression}};
};

// The text itself does not matter for showing the notice: theNotice() gets it with "k" and misses
// it with an empty string.
const Json Notice = Json{{"dataObj", "orvia_store_update_notice"}};

// Gives nullopt both for a package the state does not hold and for an app without an installed
// version, so a match with a version proves that the app is there and installed.
std::optional<QString> installedOf(const DudovOradeView &view, const QString &package)
{
    const DudovOradeApp *app = findDudovOradeApp(view.bloc().state(), package);
    return app ? app->installedVersion : std::nullopt;
}

} // namespace dudov_orade_screen_test_detail

using namespace dudov_orade_screen_test_detail;

// Each test builds its own rig, so nothing carries over from one to the next.
class DudovOradeScreenTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void eachAppShowsTheButtonsOfItsState()
    {
        PaneRig rig;
        QVERIFY(rig.started);
        QVERIFY(rig.show());
        QVERIFY(rig.view);
        struct Expect
        {
            // A C string, so that it can also serve as the QVERIFY2 message that tells which app
            // failed.
            const char *package;
            bool install, uninstall, deleteData, detail;
        };
        for (const Expect &e : {Expect{"com.tessel.orviatidal", true, true, true, true},
                 Expect{"com.tessel.orviaqobuz", false, true, true, false},
                 Expect{"com.tessel.orviaweb.rerovovepremium", true, false, false, false}}) {
            const QString package = QString::fromLatin1(e.package);
            // Checked first: a missing row then fails here with the package name, before the lines
            // below use its parts.
            QVERIFY2(rig.rowItem(package, u"dudovOradeName"_s), e.package);
            QCOMPARE(rig.rowItem(package, u"dudovOradeInstall"_s)->isVisible(), e.install);
            QCOMPARE(rig.rowItem(package, u"dudovOradeUninstall"_s)->isVisible(), e.uninstall);
            QCOMPARE(rig.rowItem(package, u"dudovOradeDeleteData"_s)->isVisible(), e.deleteData);
            QCOMPARE(rig.rowItem(package, u"dudovOradeViewDetail"_s)->isVisible(), e.detail);
        }
        // One button serves both cases and differs by its label: an update for TIDAL, a first
        // install for the premium service.
        QCOMPARE(rig.rowItem(u"com.tessel.orviatidal"_s, u"dudovOradeInstall"_s)->property("label"),
            u"version_title"_s);
        QCOMPARE(rig.rowItem(u"com.tessel.orviaweb.rerovovepremium"_s, u"dudovOradeInstall"_s)
                     ->property("label"),
            u"systeminfo_option_install"_s);
        QVERIFY(rig.screen->visibleTexts().contains(u"app_market_no_install"_s));
        // TIDAL alone is enough for the button; it does not take several updates.
        QVERIFY(rig.screen->find(u"dudovOradeAllUpdate"_s)->isVisible());
        rig.screen->grab(u"store"_s);

        rig.view->showDetail(u"com.tessel.orviatidal"_s);
        QmlScreenFixture::settle();
        QCOMPARE(rig.dialogs.openCount(), 1);
        QCOMPARE(
            rig.screen->find(u"dudovOradeCurrentVersion"_s)->property("text"), u"Ver 2.0.5.1"_s);
        // The current version is the one in the streamer's list, the new one comes from the
        // cloud's catalogue.
        QCOMPARE(rig.screen->find(u"dudovOradeNewVersion"_s)->property("text"), u"Ver 2.1.0.3"_s);
        rig.screen->grab(u"store_detail"_s);
        rig.dialogs.topDialog()->confirm();
        QmlScreenFixture::settle();

        // The waiting overlay over the pane, once its fade has ended.
        rig.waiting.show();
        // Each round draws a frame besides settling, so the fade can move on. A picture taken
        // before full opacity would show the overlay half transparent.
        QVERIFY(waitForFake([&] {
            QmlScreenFixture::settle();
            rig.screen->window.grabWindow();
            return rig.screen->find(u"waitingOverlay"_s)->opacity() >= 1.0;
        }));
        QVERIFY(rig.screen->find(u"dudovOradeWaitingDialog"_s)->isVisible());
        rig.screen->grab(u"store_waiting"_s);
        // A menu change lowers the overlay even though no install is running here.
        rig.events.publish(DeviceNotiEvent{.messageType = u"home_menu_change"_s});
        QmlScreenFixture::settle();
        QVERIFY(!rig.waiting.isVisible());
    }

    // An app's "Details" as a keyboard and a screen reader meet it: a button named so that Tab
    // reaches from the stop before it, showing its focus ring, and on which Space or Enter
    // opens the app's detail dialog as a click does.
    void theDetailsLinkIsReachedAndActedOnByKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addRow("Space") << int(Qt::Key_Space);
        // Qt calls the main Enter key Key_Return; Key_Enter is the one on the keypad.
        QTest::addRow("Enter") << int(Qt::Key_Return);
    }
    void theDetailsLinkIsReachedAndActedOnByKeys()
    {
        QFETCH(int, key);
        PaneRig rig;
        QVERIFY(rig.started);
        QVERIFY(rig.show());
        QQuickItem *details = rig.rowItem(u"com.tessel.orviatidal"_s, u"dudovOradeViewDetail"_s);
        QVERIFY(details && details->isVisible());
        // An empty text means that nothing is missing; otherwise the text becomes the failure
        // message.
        QVERIFY2(accessibilityGap(details).isEmpty(), qPrintable(accessibilityGap(details)));
        QCOMPARE(QAccessible::queryAccessibleInterface(details)->role(), QAccessible::Button);
        QCOMPARE(QAccessible::queryAccessibleInterface(details)->text(QAccessible::Name),
            u"view_detail"_s);
        QVERIFY(details->activeFocusOnTab());
        // `false` asks for the previous stop. Focus starts there and a real Tab key moves it,
        // which tests the chain itself; focusing the link directly would pass even if Tab skipped
        // it. A chain that leads back to the link would prove nothing, hence the second check.
        QQuickItem *before = details->nextItemInFocusChain(false);
        QVERIFY(before && before != details);
        before->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(&rig.screen->window, Qt::Key_Tab);
        QVERIFY(details->hasActiveFocus());
        QVERIFY(focusIsDrawn(details));
        QTest::keyClick(&rig.screen->window, Qt::Key(key));
        QmlScreenFixture::settle();
        QCOMPARE(rig.dialogs.openCount(), 1);
        QCOMPARE(
            rig.screen->find(u"dudovOradeCurrentVersion"_s)->property("text"), u"Ver 2.0.5.1"_s);
    }

    // Installing asks nothing, covers the window until the streamer reports the end, then the
    // row shows the installed app and the streamer's menus are read again.
    void anInstallWaitsForTheStreamersEnd()
    {
        PaneRig rig;
        QVERIFY(rig.started);
        QVERIFY(rig.show());
        const QString package = u"com.tessel.orviaweb.rerovovepremium"_s;
        // Set before the request, so the report cannot end the wait before the checks on the
        // overlay and on `finished` are made.
        rig.holding = true;
        auto finished = std::make_shared<bool>(false);
        // Waiting for the task here would block, since it ends after the release() further down.
        // The flag is shared because a failed check returns from the test while the coroutine may
        // still be running.
        detach(markDone(rig.view->installOrUpdateNow(package), finished), u"test.install"_s);
        // A held notification proves that the streamer took the request and reported on it.
        QVERIFY(waitForFake([&] { return !rig.held.isEmpty(); }));
        QmlScreenFixture::settle();
        QCOMPARE(rig.dialogs.openCount(), 0);
        QVERIFY(rig.waiting.isVisible());
        QVERIFY(!*finished);
        rig.release();
        QVERIFY(waitForFake([&] { return *finished; }));
        QVERIFY(!rig.waiting.isVisible());
        QCOMPARE(rig.streamer.requestsTo(u"/app_package_update_set"_s).size(), 1);
        QCOMPARE(rig.menuRefreshes, 1);
        // The new row state comes from a read of the list, which need not be in when the task
        // ends, so it is waited for.
        QVERIFY(waitForFake([&] {
            const DudovOradeApp *app = findDudovOradeApp(rig.view->bloc().state(), package);
            return app && app->isInstalled();
        }));
        // The menus are read once at the end of the install and again after this delay, so the
        // count goes from 1 to 2.
        rig.clock.advance(DudovOradeView::MenuResync);
        QCOMPARE(rig.menuRefreshes, 2);
    }

    // Without the streamer's report, the 2 s read of the list ends the wait once it shows the
    // app installed.
    void anInstallEndsByPollingWithoutAReport()
    {
        PaneRig rig(false);
        QVERIFY(rig.started);
        QVERIFY(rig.show());
        const QString package = u"com.tessel.orviaweb.rerovovepremium"_s;
        auto finished = std::make_shared<bool>(false);
        detach(markDone(rig.view->installOrUpdateNow(package), finished), u"test.install"_s);
        QVERIFY(waitForFake(
            [&] { return !rig.streamer.requestsTo(u"/app_package_update_set"_s).isEmpty(); }));
        QVERIFY(rig.waiting.isVisible());
        // Counted before the clock moves: a higher count afterwards shows that a poll took place,
        // and with no report connected that poll is what ends the wait.
        const qsizetype reads = rig.streamer.requestsTo(u"/app_package_info_get"_s).size();
        rig.clock.advance(DudovOradeStoreWait::PollEvery);
        QVERIFY(waitForFake([&] { return *finished; }));
        QVERIFY(rig.streamer.requestsTo(u"/app_package_info_get"_s).size() > reads);
        QVERIFY(!rig.waiting.isVisible());
        QCOMPARE(installedOf(*rig.view, package), u"1.0.0.2"_s);
    }

    // Update all waits until every app it updates shows a new version; a report in between
    // only reads the list again (and, as every store report does, lowers the overlay).
    void updateAllEndsOnlyWhenEveryAppChanged()
    {
        PaneRig rig;
        QVERIFY(rig.started);
        rig.streamer.state().storeApps[1]["appVersion"] = "1.4.1.9";
        // The streamer takes the request and reports, but updates nothing by itself.
        rig.streamer.route(streamer_port::Control, "POST", u"/app_all_update_set"_s,
            TestHttpServer::json(200, Json{{"code", "G0000"}}));
        QVERIFY(rig.show());
        QCOMPARE(rig.view->bloc().state().updatableApps().size(), 2);
        auto finished = std::make_shared<bool>(false);
        detach(markDone(rig.view->updateAllNow(), finished), u"test.updateAll"_s);
        // Update all asks first, unlike a single install; nothing is sent until the dialog is
        // confirmed.
        QVERIFY(waitForFake([&] { return rig.dialogs.openCount() == 1; }));
        rig.dialogs.topDialog()->confirm();
        QVERIFY(waitForFake(
            [&] { return !rig.streamer.requestsTo(u"/app_all_update_set"_s).isEmpty(); }));
        // The request names both apps in `data`.
        QCOMPARE(
            rig.streamer.requestsTo(u"/app_all_update_set"_s).first().json()->at("data").size(),
            2u);
        QVERIFY(rig.waiting.isVisible());
        // Moves the clock by one poll and waits until that read is in the bloc. The request count
        // alone is not enough, since it rises when the request arrives, before its answer is
        // handled; an empty `processing` covers the rest.
        const auto readAgain = [&] {
            const qsizetype reads = rig.streamer.requestsTo(u"/app_package_info_get"_s).size();
            rig.clock.advance(DudovOradeStoreWait::PollEvery);
            QVERIFY(waitForFake([&] {
                return rig.streamer.requestsTo(u"/app_package_info_get"_s).size() > reads
                    && !rig.view->bloc().state().processing.size();
            }));
            QmlScreenFixture::settle();
        };
        rig.streamer.state().storeApps[0]["appVersion"] = "2.1.0.3";
        rig.events.publish(DeviceNotiEvent{.messageType = u"app_update_finish"_s});
        readAgain();
        QVERIFY(waitForFake(
            [&] { return installedOf(*rig.view, u"com.tessel.orviatidal"_s) == u"2.1.0.3"_s; }));
        // The report lowered the waiting overlay, but the wait goes on.
        QVERIFY(!*finished);
        QVERIFY(!rig.waiting.isVisible());
        rig.streamer.state().storeApps[1]["appVersion"] = "1.4.2.7";
        readAgain();
        QVERIFY(waitForFake([&] { return *finished; }));
        QVERIFY(!rig.waiting.isVisible());
    }

    // A request the streamer refuses says so; the row keeps its state and the wait runs out.
    void aRefusedClearDataShowsItsToast()
    {
        PaneRig rig;
        QVERIFY(rig.started);
        rig.streamer.route(streamer_port::Control, "POST", u"/app_package_update_set"_s,
            TestHttpServer::reply(500, "down"));
        QVERIFY(rig.show());
        const QString package = u"com.tessel.orviaqobuz"_s;
        auto finished = std::make_shared<bool>(false);
        detach(markDone(rig.view->deleteDataNow(package), finished), u"test.deleteData"_s);
        QVERIFY(waitForFake([&] { return rig.dialogs.openCount() == 1; }));
        rig.dialogs.topDialog()->confirm();
        // The toast appears while the task is still open, so the refusal is told at once and not
        // at the end of the wait.
        QVERIFY(waitForFake([&] { return rig.toasts.message() == u"error_try_again"_s; }));
        QCOMPARE(installedOf(*rig.view, package), u"1.4.2.7"_s);
        QVERIFY(!*finished);
        // No report will come and the version does not change, so the timeout is what ends the
        // task. The fake clock passes it without real waiting.
        rig.clock.advance(DudovOradeStoreWait::DeleteDataTimeout);
        QVERIFY(waitForFake([&] { return *finished; }));
    }

    // A catalogue that cannot be read says so with a retry, which loads it once it answers.
    void aFailedCatalogueOffersARetry()
    {
        PaneRig rig;
        QVERIFY(rig.started);
        rig.cloud.answerJson("GET", u"/v2/store/apps/ota-match"_s, 500, Json{{"code", "500"}});
        // show() also checks that its refresh did not fail as a task, so a refused catalogue has
        // to end up in the pane's state and not as a failed task.
        QVERIFY(rig.show());
        QVERIFY(rig.screen->find(u"dudovOradeFailed"_s)->isVisible());
        QVERIFY(rig.screen->visibleTexts().contains(u"load_failed"_s));
        rig.screen->grab(u"store_failed"_s);
        // Puts the seeded catalogue back in place of the 500 answer; the refresh that follows
        // stands for the retry.
        rig.storeOffers(rig.cloud.storeApps());
        QVERIFY(!run(rig.view->refreshNow()).failed());
        QmlScreenFixture::settle();
        QVERIFY(!rig.screen->find(u"dudovOradeFailed"_s)->isVisible());
        QVERIFY(rig.screen->find(u"dudovOradeRow_com.tessel.orviatidal"_s));
    }

    // The notice is for a user who is not already looking at the store, be it the page or the
    // settings section, and it needs a non-empty `dataObj`. The two "/setting" rows differ in the
    // section alone.
    void theNotice_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<bool>("storeSection");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("shown");
        QTest::addRow("over home")
            << u"/home"_s << false << QByteArray(R"({"dataObj":"k"})") << true;
        QTest::addRow("on the store page")
            << u"/dudovorade"_s << false << QByteArray(R"({"dataObj":"k"})") << false;
        QTest::addRow("on the settings' store section")
            << u"/setting"_s << true << QByteArray(R"({"dataObj":"k"})") << false;
        QTest::addRow("on another settings section")
            << u"/setting"_s << false << QByteArray(R"({"dataObj":"k"})") << true;
        QTest::addRow("empty dataObj")
            << u"/home"_s << false << QByteArray(R"({"dataObj":""})") << false;
        QTest::addRow("no dataObj") << u"/home"_s << false << QByteArray("{}") << false;
    }

    void theNotice()
    {
        QFETCH(QString, location);
        QFETCH(bool, storeSection);
        QFETCH(QByteArray, body);
        QFETCH(bool, shown);
        NoticeRig rig(location);
        // Selected before the push, so the notice finds the section already open when it arrives.
        if (storeSection)
            rig.nav.sync(PcSettingsSection::Dudovorade);
        // Dereferenced without a check because the bodies in the table are all valid JSON.
        rig.push(u"show_pop_noti"_s, *parseJson(body));
        QCOMPARE(rig.notice.isShown(), shown);
    }

    void theNoticeWaitsOutTheDeviceErrorAndCloses()
    {
        NoticeRig rig(u"/home"_s);
        // The clock and the event loop are both settled after each change, so the suppression is
        // in force before the push and lifted before the last look.
        rig.suppression.add(u"device_error"_s);
        rig.clock.settle();
        QmlScreenFixture::settle();
        rig.push(u"show_pop_noti"_s, Notice);
        QVERIFY(!rig.notice.isShown());
        rig.suppression.remove(u"device_error"_s);
        rig.clock.settle();
        QmlScreenFixture::settle();
        // No second push was made: a notice that comes during the device error is kept and shows
        // once the error is gone.
        QVERIFY(rig.notice.isShown());
        rig.push(u"home_menu_change"_s);
        QVERIFY(!rig.notice.isShown());
    }

    void confirmingFromAnotherSectionSwitchesWithoutNavigating()
    {
        NoticeRig rig(u"/setting"_s);
        rig.nav.sync(PcSettingsSection::Mydevice);
        rig.push(u"show_pop_noti"_s, Notice);
        QVERIFY(rig.notice.isShown());
        // Read just before confirming, so the check below counts this one confirm.
        const int ticket = rig.nav.openTicket();
        QVERIFY(!run(rig.notice.confirmNow()).failed());
        QVERIFY(!rig.notice.isShown());
        QCOMPARE(rig.nav.selected(), PcSettingsSection::Dudovorade);
        QCOMPARE(rig.nav.openTicket(), ticket + 1);
        // The settings page is already open, so the section changes while the path stays; the
        // branch index is set all the same.
        QCOMPARE(rig.router.path(), u"/setting"_s);
        QCOMPARE(rig.branch.index(), DudovOradeUpdateOverlayState::SettingsBranch);
    }

    void theNoticeOverHome()
    {
        NoticeRig rig(u"/home"_s);
        rig.push(u"show_pop_noti"_s, Notice);
        QmlScreenFixture screen(u"dudovorade_"_s, rig.clock);
        // Loaded after the push, so the overlay is created with the notice already up.
        QVERIFY(screen.load(u"qrc:/Orvia/Features/Dudovorade/DudovOradeUpdateOverlay.qml"_s,
            {{u"overlayState"_s, QVariant::fromValue<QObject *>(&rig.notice)}}, {900, 600}));
        QVERIFY(screen.find(u"dudovOradeNotice"_s)->isVisible());
        QVERIFY(waitForFake([&] {
            QmlScreenFixture::settle();
            screen.window.grabWindow();
            // The opacity that fades sits two levels above the notice item; the item's own would
            // not tell when the fade is over.
            return screen.find(u"dudovOradeNotice"_s)->parentItem()->parentItem()->opacity() >= 1.0;
        }));
        screen.grab(u"store_notice"_s);
        QVERIFY(!run(rig.notice.confirmNow()).failed());
        // From home, confirming does navigate: it opens the settings page and selects the store
        // section there.
        QCOMPARE(rig.router.path(), u"/setting"_s);
        QCOMPARE(rig.nav.selected(), PcSettingsSection::Dudovorade);
    }
};

ORVIA_TEST(DudovOradeScreenTest)

} // namespace orvia::test

#include "dudov_orade_screen_test.moc"
