#include "core/preference_keys.h"
#include "engine/channel_hub.h"
#include "engine/method_channel.h"
#include "fake_clock.h"
#include "orvia_one/features/shell/bloc/desktop_zoom.h"
#include "orvia_one/features/shell/bloc/pc_window_channel.h"
#include "qml_screen_fixture.h"
#include "temp_preferences.h"
#include "test_registry.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {

// Steps `zoom` from `start` by the commands of `moves` ('+', '-', '0').
void stepFrom(DesktopZoom &zoom, double start, const QString &moves)
{
    zoom.reset();
    while (zoom.level() < start - 0.0001)
        zoom.zoomIn();
    while (zoom.level() > start + 0.0001)
        zoom.zoomOut();
    for (QChar move : moves) {
        if (move == u'+')
            zoom.zoomIn();
        else if (move == u'-')
            zoom.zoomOut();
        else
            zoom.reset();
    }
}

} // namespace

class DesktopZoomTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { PcWindowChannel::resetForTest(); }
    void cleanup() { PcWindowChannel::resetForTest(); }

    void stepsAndBounds_data()
    {
        QTest::addColumn<double>("start");
        QTest::addColumn<QString>("moves");
        QTest::addColumn<double>("level");

        QTest::newRow("in from 1") << 1.0 << u"+"_s << 1.1;
        QTest::newRow("out from 1") << 1.0 << u"-"_s << 0.9;
        QTest::newRow("in at the top") << 5.0 << u"+"_s << 5.0;
        QTest::newRow("out at the bottom") << 0.25 << u"-"_s << 0.25;
        QTest::newRow("in from a third") << 0.3333333333333333 << u"+"_s << 0.5;
        QTest::newRow("out from a third") << 0.3333333333333333 << u"-"_s << 0.25;
        QTest::newRow("reset") << 2.5 << u"0"_s << 1.0;
        QTest::newRow("all the way in") << 1.0 << u"++++++++++++"_s << 5.0;
    }

    void stepsAndBounds()
    {
        QFETCH(double, start);
        QFETCH(QString, moves);
        QFETCH(double, level);
        DesktopZoom zoom(nullptr);
        stepFrom(zoom, start, moves);
        QCOMPARE(zoom.level(), level);
    }

    void everyChangeIsSavedAndTheTopWritesNothing()
    {
        FakeClock clock;
        TempPreferences prefs;
        DesktopZoom zoom(&*prefs);
        QSignalSpy changes(&zoom, &DesktopZoom::levelChanged);
        zoom.zoomIn();
        clock.settle();
        QCOMPARE(prefs->getString(PreferenceKeys::DesktopContentZoom), u"1.1"_s);
        zoom.reset();
        clock.settle();
        QCOMPARE(prefs->getString(PreferenceKeys::DesktopContentZoom), u"1.0"_s);
        stepFrom(zoom, 5.0, {});
        clock.settle();
        QCOMPARE(prefs->getString(PreferenceKeys::DesktopContentZoom), u"5.0"_s);
        const qsizetype before = changes.size();
        zoom.zoomIn();
        clock.settle();
        QCOMPARE(changes.size(), before);
        zoom.zoomOut();
        zoom.zoomOut();
        clock.settle();
        QCOMPARE(prefs->getString(PreferenceKeys::DesktopContentZoom), u"3.0"_s);
        stepFrom(zoom, 0.6666666666666666, {});
        clock.settle();
        QCOMPARE(prefs->getString(PreferenceKeys::DesktopContentZoom), u"0.6666666666666666"_s);
    }

    void savedLevelSnapsToAStep_data()
    {
        QTest::addColumn<QString>("saved");
        QTest::addColumn<double>("level");

        QTest::newRow("1.3") << u"1.3"_s << 1.25;
        QTest::newRow("7") << u"7"_s << 5.0;
        QTest::newRow("0.1") << u"0.1"_s << 0.25;
        QTest::newRow("a tie takes the smaller step") << u"1.375"_s << 1.25;
        QTest::newRow("unreadable") << u"large"_s << 1.0;
        QTest::newRow("empty") << QString() << 1.0;
    }

    void savedLevelSnapsToAStep()
    {
        QFETCH(QString, saved);
        QFETCH(double, level);
        FakeClock clock;
        TempPreferences prefs;
        prefs->setString(PreferenceKeys::DesktopContentZoom, saved);
        clock.settle();
        DesktopZoom zoom(&*prefs);
        zoom.loadPersisted();
        clock.settle();
        QCOMPARE(zoom.level(), level);
        // Loading never writes back.
        QCOMPARE(prefs->getString(PreferenceKeys::DesktopContentZoom), saved);
    }

    void aStoreThatIsNotReadyOnlyForgets()
    {
        FakeClock clock;
        TempPreferences prefs(TempPreferences::Start::NotInitialised);
        DesktopZoom zoom(&*prefs);
        zoom.loadPersisted();
        zoom.zoomIn();
        clock.settle();
        QCOMPARE(zoom.level(), 1.1);
    }

    void webViewsKeepTheirOwnScale_data()
    {
        QTest::addColumn<int>("zoomSteps");
        QTest::addColumn<double>("level");

        QTest::newRow("twice") << 5 << 2.0;
        QTest::newRow("a tenth more") << 1 << 1.1;
        QTest::newRow("a half") << -5 << 0.5;
        QTest::newRow("no zoom") << 0 << 1.0;
    }

    // A web view's slot of 300 x 200 in the zoomed content: the view is laid out at the slot's
    // size on screen, drawn unscaled over the slot, and a click reaches it where it lands.
    void webViewsKeepTheirOwnScale()
    {
        QFETCH(int, zoomSteps);
        QFETCH(double, level);
        DesktopZoom zoom(nullptr);
        for (int i = 0; i < zoomSteps; ++i)
            zoom.zoomIn();
        for (int i = 0; i > zoomSteps; --i)
            zoom.zoomOut();
        QCOMPARE(zoom.level(), level);
        QCOMPARE(zoom.unzoom(), level);

        QmlScreenFixture screen(u"zoom_"_s);
        QQuickItem *root = screen.loadText(R"(
import QtQuick
import Orvia.App
DesktopContentZoom {
    id: root
    DesktopUnzoomPlatformView {
        objectName: "slot"
        x: 50
        y: 40
        width: 300
        height: 200
        zoom: root.zoom
        Rectangle {
            objectName: "view"
            anchors.fill: parent
            color: "#4060a0"
            property point clicked
            MouseArea {
                anchors.fill: parent
                onClicked: mouse => parent.clicked = Qt.point(mouse.x, mouse.y)
            }
        }
    }
}
)"_ba,
            QUrl(u"qrc:/test/UnzoomScene.qml"_s),
            {{u"zoom"_s, QVariant::fromValue<QObject *>(&zoom)}}, QSize(1600, 900));
        QVERIFY2(root, qPrintable(screen.errors));
        QQuickItem *slot = screen.find(u"slot"_s);
        QQuickItem *view = screen.find(u"view"_s);
        QVERIFY(slot && view);
        QCOMPARE(view->width(), 300 * level);
        QCOMPARE(view->height(), 200 * level);
        const QRectF onScreen = slot->mapRectToScene(QRectF(0, 0, 300, 200));
        QCOMPARE(view->mapRectToScene(QRectF(0, 0, view->width(), view->height())), onScreen);
        QCOMPARE(onScreen, QRectF(50 * level, 40 * level, 300 * level, 200 * level));
        // The holder scales by the inverse of the level: by nothing where there is no zoom.
        QCOMPARE(screen.find(u"unzoomedView"_s)->scale(), 1 / level);

        const QPointF inView(100, 60);
        QTest::mouseClick(&screen.window, Qt::LeftButton, {}, view->mapToScene(inView).toPoint());
        QCOMPARE(view->property("clicked").toPointF(), inView);
        screen.grab(u"unzoom_"_s + QString::number(level));
    }

    void windowChannelStepsTheZoomAndHandsOnLinks()
    {
        FakeClock clock;
        engine::ChannelHub hub;
        DesktopZoom zoom(nullptr);
        PcWindowChannel::ensureListening(hub.appEnd(), &zoom);
        PcWindowChannel::ensureListening(hub.appEnd(), nullptr);
        QStringList drops;
        int entered = 0;
        PcWindowChannel::onLinkDrop = [&drops](const QString &link) { drops.append(link); };
        PcWindowChannel::onLinkDragEntered = [&entered] { ++entered; };

        QList<engine::MethodReply> replies;
        const auto call = [&](const QString &method, const QVariant &argument = {}) {
            hub.runnerEnd().invokeMethod(u"orvia/window"_s, engine::MethodCall{method, argument},
                [&replies](const engine::MethodReply &reply) { replies.append(reply); });
        };
        call(u"contentZoomIn"_s);
        call(u"contentZoomIn"_s);
        call(u"contentZoomOut"_s);
        call(u"linkDrop"_s, u"  https://example.test/a \n"_s);
        call(u"linkDrop"_s, u" \n "_s);
        call(u"linkDrop"_s);
        call(u"linkDragEntered"_s);
        call(u"linkDragExited"_s); // no slot
        call(u"ContentZoomReset"_s); // names are compared exactly
        call(u"somethingElse"_s, 5);
        clock.settle();

        QCOMPARE(zoom.level(), 1.1);
        QCOMPARE(drops, QStringList{u"https://example.test/a"_s});
        QCOMPARE(entered, 1);
        QCOMPARE(replies.size(), 10);
        for (const engine::MethodReply &reply : std::as_const(replies)) {
            QVERIFY(reply.isSuccess());
            QVERIFY(!reply.value.isValid());
        }
        call(u"contentZoomReset"_s);
        clock.settle();
        QCOMPARE(zoom.level(), 1.0);
    }

    void placingTheHelpWindowNeverFails()
    {
        FakeClock clock;
        // No channel at all.
        bool done = false;
        PcWindowChannel::positionHelpBesideMain().then([&done] { done = true; });
        clock.settle();
        QVERIFY(done);

        // A runner without a handler answers not-implemented.
        engine::ChannelHub hub;
        PcWindowChannel::ensureListening(hub.appEnd(), nullptr);
        done = false;
        PcWindowChannel::positionHelpBesideMain().then([&done] { done = true; });
        clock.settle();
        QVERIFY(done);

        // A runner that answers with an error.
        int asked = 0;
        engine::MethodChannel runner(hub.runnerEnd(), u"orvia/window"_s);
        runner.setMethodCallHandler(
            [&asked](const engine::MethodCall &call, const engine::MethodResponder &responder) {
                asked += call.method == u"positionHelpBesideMain"_s;
                responder.error(u"boom"_s);
            });
        done = false;
        PcWindowChannel::positionHelpBesideMain().then([&done] { done = true; });
        clock.settle();
        QVERIFY(done);
        QCOMPARE(asked, 1);
    }
};

} // namespace orvia::test

using orvia::test::DesktopZoomTest;
ORVIA_TEST(DesktopZoomTest)
#include "desktop_zoom_test.moc"
