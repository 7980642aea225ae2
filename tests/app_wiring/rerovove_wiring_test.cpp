#include "qml_screen_fixture.h"
#include "rerovove_app_rig.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

// The classical-music web app in the running app: the services hub opens its premium screen,
// which shows the install gate while the streamer lacks the app. No page is made here: its
// start page is the service's own host. (RerovovePageWiringTest shows the page itself.)
class RerovoveWiringTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theHubOpensThePremiumScreensInstallGate()
    {
        ShownApp shown(u"wired_rerovove_"_s,
            ShownApp::withMenu({u"MUSIC"_s, u"DOVARUDE_VOZEZAV"_s, u"SETTING"_s}));
        QVERIFY(shown.started);
        QVERIFY(rerovove_app::openPremiumFromTheHub(shown));
        QVERIFY(shown.rig.settleUntil([&] {
            QmlScreenFixture::settle();
            return shown.visibleNamed(u"rerovoveInstallGate"_s).size() == 1;
        }));
        QVERIFY(!shown.streamer.requestsTo(u"/rerovove_install_get"_s).isEmpty());
        QCOMPARE(shown.visibleNamed(u"webViewSlot"_s).size(), 0);
        shown.rig.clock.advance(1500);
        QmlScreenFixture::settle();
        shown.screen->grab(u"install_gate"_s);
    }
};

} // namespace orvia::test

using orvia::test::RerovoveWiringTest;
ORVIA_TEST(RerovoveWiringTest)
#include "rerovove_wiring_test.moc"
