#include "orvia_one/router/player_aware_go_router.h"
#include "shown_app.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

// The video web app's pages in the running app: "/orvia_tube/web" names the web page screen,
// which the root gives its page with the video screens' holder. (This area loads no web engine:
// the page itself is shown by the links area's web-view tests.)
class VideoWebWiringTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theWebRouteOpensTheWebPageScreen()
    {
        ShownApp shown(u"app_video_web_"_s);
        QVERIFY(shown.started);
        PlayerAwareGoRouter &router = shown.router();
        const UrlRouter::ScreenPage page = router.screenPage(u"ZiruzIruzWebScreen"_s);
        QCOMPARE(page.file, u"qrc:/Orvia/Features/OrviaTube/ZiruzIruzWebScreenPage.qml"_s);
        QVERIFY(page.properties.value(u"orviaTubeScreens"_s).value<QObject *>());
    }
};

ORVIA_TEST(VideoWebWiringTest)

} // namespace orvia::test

#include "video_web_wiring_test.moc"
