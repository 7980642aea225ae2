/*
 * Drives the shown app through one long scenario against a fake cloud and a fake streamer,
 * checking both the screen and the request the streamer received. The steps build on each other:
 * the announced menu gives the side navigation, the settings tab opened from it leads to the
 * section, and the install made there changes the navigation counted earlier. Clicks go to items
 * found by object name, and their outcomes are polled for, since requests and screen updates
 * finish later than the click that causes them.
 */
#include "core/env.h"
#include "core/event_controller.h"
#include "core/lenient_json.h"
#include "fakes/fake_cloud.h"
#include "fakes/test_ca.h"
#include "member_cloud_rig.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/shared/settings/pc_settings_section.h"
#include "qml_screen_fixture.h"
#include "shown_app.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

// The streamer's app store in the running app: the settings tab's "orvia_store" section lists
// the fake cloud's catalogue with the fake streamer's installed versions; installing the app
// the streamer lacks sends it the catalogue entry, the window waits until the streamer reports
// the end, then the row shows the installed version and the side navigation gains the app's
// entry. The store notice the streamer pushes shows over home and its confirm opens the store.
class AppStoreWiringTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theStoreSectionInstallsAndTheNoticeOpensIt()
    {
        TestCa ca;
        // The cloud is handed a pointer to ca, so ca is declared first and is destroyed after it.
        FakeCloud cloud{&ca};
        QVERIFY(cloud.start());
        const Env env(BuildType::Production, cloud.origin());
        ShownApp shown(
            u"wired_store_"_s,
            [](FakeStreamerState &state) {
                // withMenu returns a function over the state; it is called at once so that the
                // same setup can go on to fill storeApps.
                ShownApp::withMenu({u"MUSIC"_s, u"TIDAL"_s, u"QOBUZ"_s, u"SETTING"_s})(state);
                state.storeApps = {Json{{"packageNm", "com.tessel.orviatidal"},
                                       {"appVersion", "2.0.5.1"}, {"isRemoveUpdate", true}},
                    Json{{"packageNm", "com.tessel.orviaqobuz"}, {"appVersion", "1.4.2.7"},
                        {"isRemoveUpdate", true}},
                    Json{{"packageNm", "com.tessel.orviaweb.rerovovepremium"},
                        {"appVersion", "0.0.0.0"}, {"menu", "DOVARUDE_VOZEZAV"}}};
            },
            [&cloud, &env](AppStartUp::Steps &steps, const FakeStreamer &streamer) {
                // The steps keep only a pointer, so env has to outlive the shown app; being
                // declared before it ensures that.
                steps.bootstrap.env = &env;
                // The certificates are captured by value, so the loader does not depend on the
                // streamer reference still being valid when it runs.
                steps.loadSecurityContext = [roots = QList<QSslCertificate>{cloud.caCertificate(),
                                                 streamer.caCertificate()},
                                                root = streamer.caCertificate()] {
                    return member_cloud_rig::trustOf(roots, root);
                };
            });
        QVERIFY(shown.started);
        EventController &events = shown.rig.serviceLocator.get<EventController>();
        // The notification coordinator republishes what the streamer pushes.
        QObject::connect(
            &shown.streamer, &FakeStreamer::storeNotified, &events, [&events](const Json &body) {
                events.publish(
                    DeviceNotiEvent{.messageType = memberText(body, "messageType"), .body = body});
            });
        shown.announceMenu();
        QVERIFY(shown.rig.settleUntil([&] {
            QmlScreenFixture::settle();
            return shown.sideNavEntry(u"tab_setting"_s) != nullptr;
        }));
        // The baseline for the check after the install: with 5 entries here, at least 6 must be
        // visible then.
        const int navEntries = int(shown.visibleNamed(u"sideNavItem"_s).size());
        shown.click(shown.sideNavEntry(u"tab_setting"_s));
        QVERIFY(shown.rig.settleUntil([&] {
            QmlScreenFixture::settle();
            // All 14 entries have to be there before one is picked by index, or a half-built
            // sidebar could give the wrong entry or none.
            return shown.visibleNamed(u"settingsSidebarEntry"_s).size() == 14;
        }));
        shown.click(shown.visibleNamed(u"settingsSidebarEntry"_s)
                        .at(indexOf(PcSettingsSection::Dudovorade)));
        const QString missing = u"com.tessel.orviaweb.rerovovepremium"_s;
        QVERIFY(shown.rig.settleUntil([&] {
            QmlScreenFixture::settle();
            return shown.visibleNamed(u"dudovOradeRow_"_s + missing).size() == 1
                && shown.visibleNamed(u"dudovOradeRow_com.tessel.orviatidal"_s).size() == 1;
        }));
        shown.rig.clock.advance(500);
        QmlScreenFixture::settle();
        shown.screen->grab(u"section"_s);

        // Looks the row up anew on each call instead of keeping a pointer, as the list may be
        // rebuilt while the install runs. It gives null while no such row is visible, so the polls
        // below test the result first.
        const auto rowPart = [&](const QString &package, const QString &part) -> QQuickItem * {
            const QList<QQuickItem *> rows = shown.visibleNamed(u"dudovOradeRow_"_s + package);
            return rows.isEmpty()
                ? nullptr
                : QmlScreenFixture::findIn(
                    rows.first(), [&part](QQuickItem *item) { return item->objectName() == part; });
        };
        shown.click(rowPart(missing, u"dudovOradeInstall"_s));
        // Waiting for the request to arrive also makes the first() below valid, which must not be
        // called on an empty list.
        QVERIFY(shown.rig.settleUntil(
            [&] { return !shown.streamer.requestsTo(u"/app_package_update_set"_s).isEmpty(); }));
        const Json sent = *shown.streamer.requestsTo(u"/app_package_update_set"_s).first().json();
        QCOMPARE(memberText(sent["data"], "packageName"), missing);
        // The end reported, the row shows the installed app and the menu read again has its
        // entry.
        QVERIFY(shown.rig.settleUntil([&] {
            QmlScreenFixture::settle();
            // The part can exist while hidden, so finding it is not enough and its visibility is
            // checked as well.
            QQuickItem *uninstallOrData = rowPart(missing, u"dudovOradeDeleteData"_s);
            return uninstallOrData && uninstallOrData->isVisible()
                && shown.visibleNamed(u"dudovOradeWaitingDialog"_s).isEmpty();
        }));
        QVERIFY(shown.rig.settleUntil([&] {
            QmlScreenFixture::settle();
            return shown.visibleNamed(u"sideNavItem"_s).size() > navEntries;
        }));

        // The store notice over home; its confirm opens the store section.
        shown.router().go(u"/home"_s);
        // Home must be reached before the notice is pushed: the final check expects /setting,
        // which would prove nothing if the app had never left it.
        QVERIFY(shown.rig.settleUntil([&] { return shown.router().path() == u"/home"_s; }));
        shown.streamer.pushStoreNotice(u"orvia_store_update_notice"_s);
        QVERIFY(shown.rig.settleUntil([&] {
            QmlScreenFixture::settle();
            return !shown.visibleNamed(u"dudovOradeNotice"_s).isEmpty();
        }));
        shown.rig.clock.advance(500);
        QmlScreenFixture::settle();
        shown.screen->grab(u"notice_home"_s);
        QQuickItem *notice = shown.visibleNamed(u"dudovOradeNotice"_s).first();
        // The search is limited to the notice, so a confirmButton elsewhere on the screen cannot
        // be clicked by mistake.
        shown.click(QmlScreenFixture::findIn(
            notice, [](QQuickItem *item) { return item->objectName() == u"confirmButton"_s; }));
        // The path alone does not tell which settings section is open, so the store screen itself
        // must be visible too.
        QVERIFY(shown.rig.settleUntil([&] {
            QmlScreenFixture::settle();
            return shown.router().path() == u"/setting"_s
                && shown.visibleNamed(u"dudovOradeNotice"_s).isEmpty()
                && !shown.visibleNamed(u"dudovOradeScreen"_s).isEmpty();
        }));
    }
};

} // namespace orvia::test

using orvia::test::AppStoreWiringTest;
ORVIA_TEST(AppStoreWiringTest)
#include "app_store_wiring_test.moc"
