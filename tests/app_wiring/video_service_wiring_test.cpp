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
        const auto names = [&] {
            QStringList all;
            for (QQuickItem *entry : shown.visibleNamed(u"sideNavItem"_s))
                all.append(entry->property("tabName").toString());
            return all;
        };
        QVERIFY2(shown.rig.settleUntil([&] {
            QmlScreenFixture::settle();
            return shown.sideNavEntry(label) != nullptr;
        }), qPrintable(names().join(u", "_s)));
        shown.click(shown.sideNavEntry(label));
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
};

} // namespace orvia::test

using orvia::test::VideoServiceWiringTest;
ORVIA_TEST(VideoServiceWiringTest)
#include "video_service_wiring_test.moc"
