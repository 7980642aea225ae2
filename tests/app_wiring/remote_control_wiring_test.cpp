#include "qml_screen_fixture.h"
#include "shown_app.h"
#include "test_registry.h"
#include "window_clicks.h"

#include <QQuickItem>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// The item named `name` the window draws now, visible all the way up.
QQuickItem *shownItem(QQuickWindow &window, const QString &name)
{
    return QmlScreenFixture::findShownIn(window.contentItem(), name);
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The remote control as the running app opens it: the header's remote button floats the panel
// over the page shown, a click beside it changes nothing, a key reaches the streamer and
// Escape takes the panel away again.
class RemoteControlWiringTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theHeadersRemoteButtonOpensTheFloatingPanel()
    {
        ShownApp shown(u"remote_"_s);
        QVERIFY(shown.started);
        QQuickWindow &window = shown.screen->window;
        const auto until = [&](auto condition) {
            return shown.rig.settleUntil([&] {
                shown.rig.clock.advance(20);
                QmlScreenFixture::settle();
                return condition();
            });
        };
        const auto waitFor = [&](const QString &name) {
            QQuickItem *found = nullptr;
            until([&] { return (found = shownItem(window, name)) != nullptr; });
            return found;
        };

        QQuickItem *button = waitFor(u"headerRemote"_s);
        QVERIFY(button);
        clickWhenStill(window, button, until);
        QVERIFY(until([&] { return shown.router().location() == u"/remote"_s; }));
        QQuickItem *panel = waitFor(u"remotePanel"_s);
        QVERIFY(panel);
        QVERIFY(waitFor(u"remoteHome"_s));
        // The page it was opened from stays painted under it.
        QVERIFY(shownItem(window, u"headerRemote"_s));
        // Wide: the columns side by side, the panel as wide as they are.
        QQuickItem *right = waitFor(u"remoteRightColumn"_s);
        QVERIFY(right);
        QVERIFY(right->x() > 0);
        QVERIFY(panel->width() <= 950);
        QVERIFY(waitFor(u"ampPowerOffStatus"_s));
        shown.screen->grab(u"panel_wide_no_amp"_s);

        // A click beside the panel neither closes it nor reaches the page below.
        QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(40, 600));
        for (int step = 0; step < 25; ++step) { // half a second of the app's time
            shown.rig.clock.advance(20);
            QmlScreenFixture::settle();
        }
        QCOMPARE(shown.router().location(), u"/remote"_s);

        // A key goes to the streamer as its remote bar order.
        const auto orders = [&] {
            QStringList all;
            for (const FakeStreamerRequest &request :
                shown.streamer.requestsTo(u"/remote_bar_order"_s))
                all.append(QString::fromStdString(
                    request.json().value_or(Json()).value("barControl", std::string())));
            return all;
        };
        clickWhenStill(window, waitFor(u"remoteHome"_s), until);
        QVERIFY(until([&] { return orders().contains(u"remote_bar_order.home"_s); }));

        // Narrow: the right column goes under the left one.
        window.resize(900, 760);
        QVERIFY(until([&] {
            QQuickItem *column = shownItem(window, u"remoteRightColumn"_s);
            return column && column->x() == 0 && column->y() > 0;
        }));
        shown.screen->grab(u"panel_narrow_no_amp"_s);
        window.resize(1200, 760);

        // Escape takes it away; the page below is back.
        QTest::keyClick(&window, Qt::Key_Escape);
        QVERIFY(until([&] { return shown.router().location() == u"/home"_s; }));
        QVERIFY(until([&] { return shownItem(window, u"remotePanel"_s) == nullptr; }));

        // The inputs and outputs tile leaves the remote for the streamer's in/out settings.
        clickWhenStill(window, waitFor(u"headerRemote"_s), until);
        QQuickItem *ioTile = waitFor(u"remoteIoSetting"_s);
        QVERIFY(ioTile);
        clickWhenStill(window, ioTile, until);
        QVERIFY(until([&] { return shown.router().location() == u"/setting/inout"_s; }));
        QVERIFY(until([&] { return shownItem(window, u"remotePanel"_s) == nullptr; }));
    }
};

} // namespace orvia::test

using orvia::test::RemoteControlWiringTest;
ORVIA_TEST(RemoteControlWiringTest)
#include "remote_control_wiring_test.moc"
