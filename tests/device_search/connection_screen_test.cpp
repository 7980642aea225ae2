/*
 * Checks the screen on which a streamer's address is typed, saved or forgotten, from its
 * controller down to the ConnectionBloc and the route. The rig stores an optional connection
 * first, lets the bloc load it, and only then opens the route and builds the controller, so the
 * screen starts out with the saved address. Saving and disconnecting return tasks that move on
 * while the rig drains its clock and preferences. Two tests also load the QML view on the same
 * controller to compare the field and the disconnect button.
 */
#include "core/device_connection_store.h"
#include "fake_clock.h"
#include "orvia_one/core/connection/connection_bloc.h"
#include "orvia_one/core/overlay/overlay_suppression_registry.h"
#include "orvia_one/features/device_search/bloc/connection_screen_controller.h"
#include "orvia_one/features/device_search/bloc/device_screens.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "screen_fixture.h"
#include "temp_preferences.h"
#include "test_registry.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace connection_screen_test_detail {

// Stands in for asking a streamer about itself: it finishes at once with no record, so a
// connection has to work from the address alone.
QCoro::Task<std::optional<DeviceInfoRecord>> noStreamerInfo(QString)
{
    co_return std::nullopt;
}

} // namespace connection_screen_test_detail

// A connection screen on "/connection" over a ConnectionBloc of the test's own preferences.
struct ConnectionRig
{
    explicit ConnectionRig(std::optional<DeviceConnection> saved = std::nullopt)
    {
        // Has to be written before the bloc gets its fetch event, or the bloc would start without
        // a streamer.
        if (saved)
            QCoro::waitFor(DeviceConnectionStore(*prefs).save(*saved));
        connection = std::make_unique<ConnectionBloc>(
            connection_screen_test_detail::noStreamerInfo, DeviceConnectionStore(*prefs));
        connection->add(ConnectionFetchEvent{});
        drain();
        router = createAppRouter(u"/home"_s, {}, clock);
        page.emplace(router->push(u"/connection"_s));
        clock.settle();
        // Built after the route has settled, so the key belongs to the "/connection" page, the one
        // that saving has to close.
        controller = std::make_unique<ConnectionScreenController>(
            ConnectionScreenInputs{.connection = connection.get(),
                .router = router.get(),
                .suppression = &suppression},
            router->currentPage().key);
    }

    // Settling the clock can lead to a preference write, and a finished write can wake further
    // work, so the two take turns for three rounds.
    void drain()
    {
        for (int round = 0; round < 3; ++round) {
            clock.settle();
            prefs.flush();
        }
    }

    // The clock and the preferences come first because later members refer to them; the controller
    // comes last, so it is destroyed before the bloc and router it points to.
    FakeClock clock;
    TempPreferences prefs;
    OverlaySuppressionRegistry suppression{clock};
    std::unique_ptr<ConnectionBloc> connection;
    std::unique_ptr<PlayerAwareGoRouter> router;
    std::optional<QCoro::Task<QVariant>> page;
    std::unique_ptr<ConnectionScreenController> controller;
};

class ConnectionScreenTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void withoutStreamerTheFieldIsEmptyAndThereIsNoDisconnect()
    {
        ConnectionRig rig;
        auto &screen = *rig.controller;
        QCOMPARE(screen.address(), QString());
        QVERIFY(!screen.isConnected());
        QVERIFY(rig.suppression.contains(u"connection"_s));

        {
            // The view gets a plain pointer to the controller, so the inner block ends the view
            // before the controller is reset below.
            DeviceScreenFixture view;
            QVERIFY2(view.load(u"qrc:/Orvia/Features/DeviceSearch/ConnectionView.qml"_s,
                         {{u"controller"_s, QVariant::fromValue<QObject *>(&screen)}}),
                qPrintable(view.errors));
            // The button is still found in the view; it is hidden, not left out.
            QVERIFY(!view.find(u"disconnectButton"_s)->isVisible());
            QCOMPARE(view.find(u"addressField"_s)->property("text").toString(), QString());
            QVERIFY(view.visibleTexts().contains(qtTrId("connection_title")));
            view.grab(u"connection_empty"_s);
        }

        rig.controller.reset();
        QVERIFY(!rig.suppression.contains(u"connection"_s));
    }

    void savingNothingDoesNothing_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addRow("empty") << QString();
        // Blanks alone count as no address, since the text is trimmed before it is used.
        QTest::addRow("blanks") << u"   "_s;
    }

    void savingNothingDoesNothing()
    {
        QFETCH(QString, typed);
        ConnectionRig rig;
        // Watches the bloc and not the controller, so that it catches any change to the connection
        // itself.
        QSignalSpy changes(rig.connection.get(), &ConnectionBloc::stateChanged);
        rig.controller->addressEdited(typed);
        // The task is kept but not awaited; the drain carries it forward.
        auto save = rig.controller->save();
        rig.drain();
        QCOMPARE(changes.count(), 0);
        QCOMPARE(rig.router->path(), u"/connection"_s);
    }

    void savingConnectsTheTrimmedAddressAndCloses()
    {
        ConnectionRig rig;
        rig.controller->addressEdited(u" 10.0.0.7 "_s);
        auto save = rig.controller->save();
        rig.drain();
        QCOMPARE(rig.connection->connection().ip, std::optional(u"10.0.0.7"_s));
        // A successful save pops "/connection" and uncovers the page it was pushed over.
        QCOMPARE(rig.router->path(), u"/home"_s);
    }

    void disconnectForgetsTheStreamerAndClearsTheField()
    {
        ConnectionRig rig(DeviceConnection{.ip = u"192.168.7.30"_s, .name = u"Living Room"_s});
        auto &screen = *rig.controller;
        QCOMPARE(screen.address(), u"192.168.7.30"_s);
        QVERIFY(screen.isConnected());

        DeviceScreenFixture view;
        QVERIFY2(view.load(u"qrc:/Orvia/Features/DeviceSearch/ConnectionView.qml"_s,
                     {{u"controller"_s, QVariant::fromValue<QObject *>(&screen)}}),
            qPrintable(view.errors));
        QVERIFY(view.find(u"disconnectButton"_s)->isVisible());
        QCOMPARE(view.find(u"addressField"_s)->property("text").toString(), u"192.168.7.30"_s);
        view.grab(u"connection"_s);

        // Set up right before disconnecting, so the count of one means that the field is cleared
        // in a single step.
        QSignalSpy cleared(&screen, &ConnectionScreenController::addressChanged);
        auto disconnect = screen.disconnectStreamer();
        rig.drain();
        // Lets the view catch up with the controller before its items are read.
        view.settle();
        QCOMPARE(cleared.count(), 1);
        QCOMPARE(screen.address(), QString());
        QVERIFY(!rig.connection->connection().isConnected());
        QVERIFY(!view.find(u"disconnectButton"_s)->isVisible());
        QCOMPARE(view.find(u"addressField"_s)->property("text").toString(), QString());
        // Unlike saving, disconnecting leaves the screen open, ready for another address.
        QCOMPARE(rig.router->path(), u"/connection"_s);
    }
};

} // namespace orvia::test

using orvia::test::ConnectionScreenTest;
// Used outside the namespace, so the using declaration above supplies the plain class name.
ORVIA_TEST(ConnectionScreenTest)
#include "connection_screen_test.moc"
