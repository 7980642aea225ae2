/*
 * Drives a real EventController with the app's own event types and records what the listeners
 * receive. Publishing only queues an event; delivery happens when the Qt event loop runs, so the
 * tests publish, spin the loop with processEvents() and then compare. Subscription handles are
 * kept in locals for the length of a test. They are declared after the bus and the lists their
 * lambdas capture by reference, so they are destroyed before them.
 */
#include "core/event_controller.h"
#include "orvia_one/app_state/events/app_events.h"
#include "test_registry.h"

#include <QCoreApplication>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

// The delivery rules the app's listeners rely on beyond the basic ones: chains of events
// published from inside listeners, subscriptions made while an event is being delivered, and
// events that look alike.
class EventBusTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void eventsPublishedByListenersComeAfterTheCurrentOneInOrder()
    {
        EventController bus;
        QStringList seen;
        auto switches
            = bus.subscribe<DeviceSwitchStartedEvent>([&](const DeviceSwitchStartedEvent &) {
                  seen << u"started"_s;
                  bus.publish(DeviceChangedEvent{.switched = true});
                  bus.publish(DevicePollingResumeEvent{});
                  QVERIFY(!seen.contains(u"changed"_s)); // never inside the publishing call
              });
        // Writes "?" if `switched` is lost on the way, so the final comparison also checks that
        // the event's fields survive queueing.
        auto changes = bus.subscribe<DeviceChangedEvent>(
            [&](const DeviceChangedEvent &e) { seen << (e.switched ? u"changed"_s : u"?"_s); });
        auto resumes = bus.subscribe<DevicePollingResumeEvent>(
            [&](const DevicePollingResumeEvent &) { seen << u"resumed"_s; });

        bus.publish(DeviceSwitchStartedEvent{});
        bus.publish(DevicePollingPauseEvent{}); // nobody listens: dropped
        // This second start is queued before the loop has run, so it stands ahead of everything
        // the first start's listener publishes. That is why both "started" entries come first,
        // followed by changed, resumed, changed, resumed.
        bus.publish(DeviceSwitchStartedEvent{.sameDevice = true});
        QCoreApplication::processEvents();
        // The second pass lets events queued during the first one arrive, so the test does not
        // rely on a single pass draining them.
        QCoreApplication::processEvents();

        QCOMPARE(seen,
            (QStringList{u"started"_s, u"started"_s, u"changed"_s, u"resumed"_s, u"changed"_s,
                u"resumed"_s}));
    }

    void subscriberAddedDuringDeliveryHearsOnlyLaterEvents()
    {
        EventController bus;
        QList<int> lateSeen;
        EventSubscription late;
        auto opener = bus.subscribe<BottomTabChangedEvent>([&](const BottomTabChangedEvent &e) {
            // Event 2 reaches this listener too; without the guard it would replace the late
            // subscription with another one.
            if (late.isActive())
                return;
            late = bus.subscribe<BottomTabChangedEvent>(
                [&](const BottomTabChangedEvent &tab) { lateSeen << tab.index; });
            Q_UNUSED(e)
        });

        bus.publish(BottomTabChangedEvent{.index = 1});
        bus.publish(BottomTabChangedEvent{.index = 2}); // published before the late one came
        QCoreApplication::processEvents();
        QVERIFY(late.isActive());
        QVERIFY(lateSeen.isEmpty());

        // Shows that the late listener works at all; otherwise the empty list above would prove
        // nothing.
        bus.publish(BottomTabChangedEvent{.index = 3});
        QCoreApplication::processEvents();
        QCOMPARE(lateSeen, QList<int>{3});
    }

    void alikeEventsAreEachDelivered()
    {
        EventController bus;
        QList<DeviceChangedEvent> seen;
        auto changes
            = bus.subscribe<DeviceChangedEvent>([&](const DeviceChangedEvent &e) { seen << e; });

        // The same object is published twice and then a separately built one with identical
        // fields. Equality holds between copies but not between two builds, so dropping duplicates
        // by comparing fields would lose the third delivery.
        const DeviceChangedEvent resync{.sameDevice = true, .resync = true};
        bus.publish(resync);
        bus.publish(resync);
        bus.publish(DeviceChangedEvent{.sameDevice = true, .resync = true});
        QCoreApplication::processEvents();

        QCOMPARE(seen.size(), 3);
        QCOMPARE(seen.at(0), seen.at(1)); // copies of one event
        QVERIFY(!(seen.at(1) == seen.at(2))); // two events that look alike are still two
    }

    void listenerMayCompleteTheEventsReply()
    {
        EventController bus;
        auto sync = bus.subscribe<HomeAccountSyncRequestedEvent>(
            [](const HomeAccountSyncRequestedEvent &e) { safeComplete(e.completer); });
        // The event carries a copy of this completer, and completing that copy shows on `done`,
        // because the two share their state.
        const Completer<> done;
        bus.publish(HomeAccountSyncRequestedEvent{
            .forceDeviceChanged = true, .completer = done, .prefetchedMenu = Json::array()});
        QVERIFY(!done.isCompleted());
        QCoreApplication::processEvents();
        QVERIFY(done.isCompleted());
    }
};

} // namespace orvia::test

using orvia::test::EventBusTest;
ORVIA_TEST(EventBusTest)
#include "event_bus_test.moc"
