/*
 * Walks through two settings sections of the whole running app with window clicks, against a fake
 * cloud and a fake streamer. The cloud gets its events and coupon first, then the app starts
 * trusting both fakes' certificates, and from there each click waits for its target and each
 * result is awaited before the next step. Items are looked up again by object name at every check,
 * because pages come and go between steps.
 */
#include "core/env.h"
#include "fakes/fake_cloud.h"
#include "fakes/test_ca.h"
#include "member_cloud_rig.h"
#include "orvia_one/shared/settings/pc_settings_section.h"
#include "qml_screen_fixture.h"
#include "shown_app.h"
#include "test_registry.h"
#include "ui_kit/dialog_service.h"
#include "window_clicks.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

// The customer support and event sections in the running app: the settings tab's
// "customerSupport" section opens the connection history dialog, and its "event" section lists
// the fake cloud's events, whose page has a coupon issued for the connected streamer.
class SupportEventsWiringTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theSupportAndEventSectionsOpenFromTheSettings()
    {
        TestCa ca;
        FakeCloud cloud{&ca};
        QVERIFY(cloud.start());
        // Two events, one with a web address and one with an empty one. Their number and order
        // matter below: two banners are awaited, and the first is clicked.
        cloud.events()
            = Json::array({Json{{"eventKey", "QOBUZ"}, {"contentAlias", "Three months of Qobuz"},
                               {"eventUrl", "https://offer.example/qobuz"},
                               {"listFile", toStd(cloud.origin() + u"/images/qobuz.png"_s)},
                               {"detailFile", Json::array()}},
                Json{{"eventKey", "WINTER"}, {"contentAlias", "Winter listening"}, {"eventUrl", ""},
                    {"listFile", toStd(cloud.origin() + u"/images/winter.png"_s)},
                    {"detailFile", Json::array()}}});
        // The key matches the first event, the one whose page the test opens.
        cloud.setCouponCode(u"QOBUZ"_s, u"200"_s);
        const Env env(BuildType::Production, cloud.origin());
        ShownApp shown(u"wired_support_"_s, ShownApp::withMenu({u"MUSIC"_s, u"SETTING"_s}),
            [&cloud, &env](AppStartUp::Steps &steps, const FakeStreamer &streamer) {
                // `env` is declared before `shown`, so the pointer stays valid for as long as the
                // app runs.
                steps.bootstrap.env = &env;
                // The app talks to two servers with separate authorities, so both certificates go
                // into the roots. They are copied into the lambda, which then needs neither the
                // cloud nor the `streamer` reference when it is called.
                steps.loadSecurityContext = [roots = QList<QSslCertificate>{cloud.caCertificate(),
                                                 streamer.caCertificate()},
                                                root = streamer.caCertificate()] {
                    return member_cloud_rig::trustOf(roots, root);
                };
            });
        QVERIFY(shown.started);
        // Each check first moves the rig's clock on by 50, so that waits timed by it can run out,
        // and then settles the scene before asking `done`.
        const auto until = [&](auto &&done) {
            return shown.rig.settleUntil([&] {
                shown.rig.clock.advance(50);
                QmlScreenFixture::settle();
                return done();
            });
        };
        // Null when nothing of that name is visible, which the waits read as "not yet".
        const auto first = [&](const QString &name) -> QQuickItem * {
            return shown.visibleNamed(name).value(0);
        };
        // Finds a section by its place in the sidebar, so it holds only while the visible entries
        // stand in the order of indexOf(). An entry missing above would shift the rest; one out of
        // range gives null.
        const auto section = [&](PcSettingsSection which) -> QQuickItem * {
            return shown.visibleNamed(u"settingsSidebarEntry"_s).value(indexOf(which));
        };
        // Tall enough for the whole section list.
        shown.screen->window.resize(1200, 1100);
        shown.announceMenu();
        QVERIFY(clickFoundWhenStill(
            shown.screen->window, [&] { return shown.sideNavEntry(u"tab_setting"_s); }, until));
        // With all 14 entries in place, an index can't land on the wrong section of a half-built
        // list.
        QVERIFY(until([&] { return shown.visibleNamed(u"settingsSidebarEntry"_s).size() == 14; }));

        // Customer support and its connection history.
        QVERIFY(clickFoundWhenStill(
            shown.screen->window, [&] { return section(PcSettingsSection::CustomerSupport); },
            until));
        QVERIFY(until([&] { return first(u"supportHistoryRow"_s) != nullptr; }));
        QVERIFY(clickFoundWhenStill(
            shown.screen->window, [&] { return first(u"supportHistoryRow"_s); }, until));
        auto *dialogs
            = shown.app->rootProperties().value(u"dialogService"_s).value<DialogService *>();
        QVERIFY(dialogs);
        QVERIFY(until([&] { return first(u"connectionHistoryContent"_s) != nullptr; }));
        shown.screen->grab(u"history"_s);
        // The content was found just before, so a dialog is open to confirm. The test waits for
        // the count to reach zero so that no dialog is left over the sidebar for the next click.
        dialogs->topDialog()->confirm();
        QVERIFY(until([&] { return dialogs->openCount() == 0; }));

        // The events, and a coupon from the first one's page.
        QVERIFY(clickFoundWhenStill(
            shown.screen->window, [&] { return section(PcSettingsSection::Event); }, until));
        QVERIFY(until([&] { return shown.visibleNamed(u"eventBanner"_s).size() == 2; }));
        QVERIFY(clickFoundWhenStill(
            shown.screen->window, [&] { return first(u"eventBanner"_s); }, until));
        // The location can change before the new page's items exist, so both are awaited before
        // the click.
        QVERIFY(until([&] {
            return shown.router().location() == u"/setting/event/detail"_s
                && first(u"couponButton"_s) != nullptr;
        }));
        QVERIFY(clickFoundWhenStill(
            shown.screen->window, [&] { return first(u"couponButton"_s); }, until));
        // The text is compared within the wait, since the code has to come back from the cloud
        // after the click.
        QVERIFY(until([&] {
            QQuickItem *coupon = first(u"couponText"_s);
            return coupon && coupon->property("text").toString() == u"COUPON-QOBUZ-1"_s;
        }));
        shown.screen->grab(u"event_coupon"_s);
    }
};

} // namespace orvia::test

using orvia::test::SupportEventsWiringTest;
ORVIA_TEST(SupportEventsWiringTest)
#include "support_events_wiring_test.moc"
