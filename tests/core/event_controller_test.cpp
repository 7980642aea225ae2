/*
 * Checks the event bus that queues published events and hands them to listeners of the same event
 * type from the Qt event loop. A test subscribes, publishes, then runs processEvents(), and only
 * there do listeners get called. Each subscription lives as long as its handle, so the handles are
 * kept in variables even where they are not used again. The tests also end subscriptions, or the
 * bus itself, between publishing and delivery.
 */
#include "captured_log.h"
#include "core/event_controller.h"
#include "test_registry.h"

#include <QCoreApplication>
#include <QTest>

#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

// One of two unrelated event types, so the tests can show that a listener hears only its own type.
struct TrackChangedTestEvent
{
    int track = 0;
};

struct VolumeChangedTestEvent
{
    int volume = 0;
};

class EventControllerTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void deliversLaterInOrderToWhoListenedAtPublishTime()
    {
        EventController bus;
        QStringList seen;
        auto first = bus.subscribe<TrackChangedTestEvent>(
            nullptr, [&](const TrackChangedTestEvent &e) { seen << u"a%1"_s.arg(e.track); });
        auto volume = bus.subscribe<VolumeChangedTestEvent>(
            nullptr, [&](const VolumeChangedTestEvent &e) { seen << u"v%1"_s.arg(e.volume); });

        bus.publish(TrackChangedTestEvent{.track = 1});
        // Joins after track 1 was published but before it is delivered. It must hear track 2 only.
        auto late = bus.subscribe<TrackChangedTestEvent>(
            nullptr, [&](const TrackChangedTestEvent &e) { seen << u"b%1"_s.arg(e.track); });
        bus.publish(VolumeChangedTestEvent{.volume = 30});
        bus.publish(TrackChangedTestEvent{.track = 2});
        QVERIFY(seen.isEmpty());

        QCoreApplication::processEvents();
        // There is no b1, and v30 stays between the two tracks: the order of publishing holds
        // across event types. For track 2 the listeners run in the order they subscribed.
        QCOMPARE(seen, (QStringList{u"a1"_s, u"v30"_s, u"a2"_s, u"b2"_s}));
    }

    void skipsListenersGoneBeforeDelivery()
    {
        EventController bus;
        int calls = 0;
        auto context = std::make_unique<QObject>();
        auto ofDeadContext = bus.subscribe<TrackChangedTestEvent>(
            context.get(), [&](const TrackChangedTestEvent &) { ++calls; });
        auto dropped = bus.subscribe<TrackChangedTestEvent>(
            nullptr, [&](const TrackChangedTestEvent &) { ++calls; });
        // Adds 10 where the others add 1, so a total of 10 proves that this one ran once and
        // neither of the others did.
        auto kept = bus.subscribe<TrackChangedTestEvent>(
            nullptr, [&](const TrackChangedTestEvent &) { calls += 10; });

        bus.publish(TrackChangedTestEvent{});
        // Both endings happen while the event is already queued, so being subscribed at publish
        // time is not enough to be called.
        context.reset();
        dropped = EventSubscription();
        QCoreApplication::processEvents();
        QCOMPARE(calls, 10);
        QVERIFY(!dropped.isActive());
        QVERIFY(kept.isActive());
    }

    void throwingListenerIsLoggedAndOthersStillHear()
    {
        EventController bus;
        CapturedLog log;
        bool laterHeard = false;
        auto broken = bus.subscribe<TrackChangedTestEvent>(
            nullptr, [](const TrackChangedTestEvent &) { throw std::runtime_error("boom"); });
        // Throws an int, which a handler for std::exception alone would let through.
        auto odd = bus.subscribe<TrackChangedTestEvent>(
            nullptr, [](const TrackChangedTestEvent &) { throw 7; });
        auto later = bus.subscribe<TrackChangedTestEvent>(
            nullptr, [&](const TrackChangedTestEvent &) { laterHeard = true; });

        bus.publish(TrackChangedTestEvent{});
        QCoreApplication::processEvents();
        QVERIFY(laterHeard);
        // One line per failing listener, so the int is logged too.
        QCOMPARE(log.lines().size(), 2);
        QVERIFY(log.lines().at(0).contains(u"[caught] [event] listener failed | boom"_s));
    }

    void listenerMayEndItsOwnSubscription()
    {
        EventController bus;
        int calls = 0;
        // Declared before the subscription because the listener captures it by reference and
        // assigns to it.
        EventSubscription self;
        self = bus.subscribe<TrackChangedTestEvent>(nullptr, [&](const TrackChangedTestEvent &) {
            ++calls;
            // Ends the subscription whose listener is still running. The second event is already
            // queued by then and must be skipped, hence one call and not two.
            self = EventSubscription();
        });
        bus.publish(TrackChangedTestEvent{});
        bus.publish(TrackChangedTestEvent{});
        QCoreApplication::processEvents();
        QCOMPARE(calls, 1);
    }

    void nothingIsDeliveredOnceTheBusIsGone()
    {
        int calls = 0;
        // Declared outside the block, so the handle outlives the bus and is destroyed after it.
        EventSubscription handle;
        {
            EventController bus;
            handle = bus.subscribe<TrackChangedTestEvent>(
                nullptr, [&](const TrackChangedTestEvent &) { ++calls; });
            bus.publish(TrackChangedTestEvent{});
        }
        // The event was published while the bus still existed, so its queued delivery has to lapse
        // along with the bus.
        QCoreApplication::processEvents();
        QCOMPARE(calls, 0);
    }
};

} // namespace orvia::test

using orvia::test::EventControllerTest;
ORVIA_TEST(EventControllerTest)
#include "event_controller_test.moc"
