/*
 * Runs the app twice, once signed out and once signed in, and checks what the video service's
 * screen shows in each state. The first test reaches the screen by clicking its side navigation
 * entry, while the second goes to the route directly once the member is authenticated and the
 * start-up splash has finished. Both poll a condition while the window settles, since pages and
 * items appear some time after the action that causes them.
 */
#include "member_cloud_rig.h"
#include "orvia_one/features/orvia_tube/bloc/ziruz_iruz_screen.h"
#include "qml_screen_fixture.h"
#include "shown_app.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

// The video service in the running app: the side navigation's entry opens its screen, which
// shows only the login prompt while nobody is signed in to the maker's cloud.
class VideoServiceWiringTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theSideNavigationOpensTheVideoScreen()
    {
        ShownApp shown(u"wired_video_service_"_s,
            ShownApp::withMenu({u"MUSIC"_s, u"ZIRUZIRUZ"_s, u"RADIO"_s, u"SETTING"_s}));
        QVERIFY(shown.started);
        shown.announceMenu();
        const QString label = u"orvia_store_orvia_tube"_s;
        // Lists the tab names of the visible entries, so that a failed wait for the entry reports
        // what the navigation held instead.
        const auto names = [&] {
            QStringList all;
            for (QQuickItem *entry : shown.visibleNamed(u"sideNavItem"_s))
                all.append(entry->property("tabName").toString());
            return all;
        };
        QVERIFY2(shown.rig.settleUntil([&] {
            QmlScreenFixture::settle();
            return shown.sideNavEntry(label) != nullptr;
        }),
            qPrintable(names().join(u", "_s)));
        shown.click(shown.sideNavEntry(label));
        // Route and screen are tested in the same poll: the path alone could change before the
        // page is drawn.
        QVERIFY(shown.rig.settleUntil([&] {
            QmlScreenFixture::settle();
            return shown.router().path() == u"/orvia_tube"_s
                && shown.visibleNamed(u"ziruzIruzScreen"_s).size() == 1;
        }));
        // Signed out: the prompt, and no shell behind it.
        QVERIFY(shown.rig.settleUntil([&] {
            QmlScreenFixture::settle();
            return shown.visibleNamed(u"ziruzIruzSignIn"_s).size() == 1;
        }));
        QVERIFY(shown.visibleNamed(u"ziruzIruzShell"_s).isEmpty());
        shown.rig.clock.advance(500);
        QmlScreenFixture::settle();
        shown.screen->grab(u"signed_out"_s);
    }

    // Signed in, a member who has chosen no genres gets the onboarding with the cloud's
    // genres first.
    void aSignedInMemberGetsTheOnboarding()
    {
        member_cloud_rig::WiredRig w;
        w.streamerHolds(member_cloud_rig::Holder::Mina);
        // The check of `started` comes first, so the run is not attempted on a rig that failed to
        // start.
        QVERIFY(w.started && w.run(member_cloud_rig::Holder::Mina));
        QVERIFY(w.until([&] { return w.auth().isAuthenticated(); }));
        // The app object is declared after the rig and before the window, so destruction runs
        // window, app, rig, and neither outlives what it was built from.
        OrviaOneLiteApp app(w.rig.appInputs(&w.root()));
        QmlScreenFixture screen(u"wired_video_service_"_s, w.rig.clock);
        QVERIFY(screen.load(u"Main.qml"_s, app.rootProperties(), {1200, 760}));
        QObject *splash = app.rootProperties().value(u"deviceCheckingSplash"_s).value<QObject *>();
        // Each poll moves the rig's clock on by 50, so a splash timed by that clock can finish.
        QVERIFY(splash && w.until([&] {
            w.rig.clock.advance(50);
            return splash->property("finished").toBool();
        }));
        app.router().go(u"/orvia_tube"_s);
        const auto shown = [&](const QString &name) {
            return QmlScreenFixture::findIn(screen.window.contentItem(), [&](QQuickItem *item) {
                return item->isVisible() && item->objectName() == name;
            }) != nullptr;
        };
        QVERIFY(w.until([&] {
            QmlScreenFixture::settle();
            return shown(u"ziruzIruzShell"_s) && shown(u"genreGrid"_s);
        }));
        w.rig.clock.advance(500);
        QmlScreenFixture::settle();
        screen.grab(u"onboarding"_s);
    }
};

} // namespace orvia::test

using orvia::test::VideoServiceWiringTest;
ORVIA_TEST(VideoServiceWiringTest)
#include "video_service_wiring_test.moc"
