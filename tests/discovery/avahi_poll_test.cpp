/*
 * Drives the AvahiPoll function table with real time-outs and a real pipe while the Qt event loop
 * runs. The tests pass a Fired record as userdata; the callbacks count wakes in it, note what they
 * were told, and may free their own handle through its api pointer. Each test then spins the loop,
 * with waitUntil for an expected wake and qWait to show that no further one comes. The poll object
 * has to exist before its table can be stored in the record.
 */
#include "fakes/test_http_server.h"
#include "platform/avahi_poll.h"
#include "test_registry.h"

#include <QElapsedTimer>
#include <QTest>

#include <avahi-common/watch.h>

#include <sys/time.h>
#include <unistd.h>

using namespace std::chrono_literals;

namespace orvia::test {

namespace avahi_poll_detail {

// Gives the wall time ms from now. Microseconds of 1,000,000 or more carry into the seconds:
// 950,000 plus 80 ms makes 1,030,000, so one second is added and 30,000 remain.
timeval inMs(int ms)
{
    timeval now = {};
    gettimeofday(&now, nullptr);
    const qint64 micros = qint64(now.tv_usec) + qint64(ms) * 1000;
    now.tv_sec += time_t(micros / 1'000'000);
    now.tv_usec = suseconds_t(micros % 1'000'000);
    return now;
}

struct Fired
{
    const AvahiPoll *api = nullptr;
    int count = 0;
    AvahiWatchEvent seen = AvahiWatchEvent(0);
    AvahiWatchEvent reported = AvahiWatchEvent(0);
    bool freeInCallback = false;
    bool readOne = false;
};

void onTimeout(AvahiTimeout *timeout, void *userdata)
{
    auto *fired = static_cast<Fired *>(userdata);
    ++fired->count;
    if (fired->freeInCallback)
        fired->api->timeout_free(timeout);
}

void onWatch(AvahiWatch *watch, int fd, AvahiWatchEvent event, void *userdata)
{
    auto *fired = static_cast<Fired *>(userdata);
    ++fired->count;
    fired->seen = event;
    // Has to come before the free below, since the handle is gone after it.
    fired->reported = fired->api->watch_get_events(watch);
    char byte = 0;
    // Taking the byte out empties the pipe, so one write can account for exactly one wake.
    fired->readOne = ::read(fd, &byte, 1) == 1;
    if (fired->freeInCallback)
        fired->api->watch_free(watch);
}

} // namespace avahi_poll_detail

// avahi's main loop on Qt's: time-outs wake at their wall time, once, and may be moved,
// turned off or freed from their own callback; a watch reports what its descriptor is ready
// for and may be freed from its own callback.
class AvahiPollTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void timeoutWakesOnceAtItsTime()
    {
        using namespace avahi_poll_detail;
        AvahiQtPoll poll;
        Fired fired{.api = poll.poll()};
        const timeval when = inMs(80);
        QElapsedTimer clock;
        clock.start();
        AvahiTimeout *timeout = poll.poll()->timeout_new(poll.poll(), &when, onTimeout, &fired);
        QVERIFY(waitUntil([&] { return fired.count > 0; }, scaledBudget(2s)));
        // The deadline was computed before the clock started, so a punctual wake may read slightly
        // under 80 ms; 5 ms are allowed for that.
        QVERIFY2(clock.elapsed() >= 75, qPrintable(QString::number(clock.elapsed())));
        // Longer than the 80 ms delay, so a timer that repeated would raise the count to 2.
        QTest::qWait(150);
        QCOMPARE(fired.count, 1);
        // Moved into the past: wakes at once; turned off: never.
        const timeval past = inMs(-1000);
        // The handle stays usable after it has fired: an update arms it again.
        poll.poll()->timeout_update(timeout, &past);
        QVERIFY(waitUntil([&] { return fired.count == 2; }, scaledBudget(1s)));
        const timeval later = inMs(50);
        poll.poll()->timeout_update(timeout, &later);
        poll.poll()->timeout_update(timeout, nullptr);
        QTest::qWait(150);
        QCOMPARE(fired.count, 2);
        poll.poll()->timeout_free(timeout);
    }

    void timeoutFreedInItsCallback()
    {
        using namespace avahi_poll_detail;
        AvahiQtPoll poll;
        Fired fired{.api = poll.poll(), .freeInCallback = true};
        const timeval now = inMs(0);
        // The returned handle is dropped because the callback frees it; a second free here would
        // be an error.
        poll.poll()->timeout_new(poll.poll(), &now, onTimeout, &fired);
        QVERIFY(waitUntil([&] { return fired.count > 0; }, scaledBudget(1s)));
        QTest::qWait(50);
        QCOMPARE(fired.count, 1);
    }

    void watchReportsReadableAndIsFreedInItsCallback_data()
    {
        QTest::addColumn<bool>("freeInCallback");
        QTest::addRow("kept") << false;
        QTest::addRow("freed in its callback") << true;
    }

    void watchReportsReadableAndIsFreedInItsCallback()
    {
        using namespace avahi_poll_detail;
        QFETCH(bool, freeInCallback);
        int fds[2] = {-1, -1};
        QCOMPARE(::pipe(fds), 0);
        AvahiQtPoll poll;
        Fired fired{.api = poll.poll(), .freeInCallback = freeInCallback};
        AvahiWatch *watch
            = poll.poll()->watch_new(poll.poll(), fds[0], AVAHI_WATCH_IN, onWatch, &fired);
        // An open but empty pipe is not readable, so the watch must stay silent.
        QTest::qWait(30);
        QCOMPARE(fired.count, 0);
        QCOMPARE(::write(fds[1], "x", 1), ssize_t(1));
        QVERIFY(waitUntil([&] { return fired.count == 1; }, scaledBudget(1s)));
        QCOMPARE(fired.seen, AVAHI_WATCH_IN);
        QCOMPARE(fired.reported, AVAHI_WATCH_IN);
        QVERIFY(fired.readOne);
        if (!freeInCallback) {
            // Events are reported during the callback; outside it the same call answers 0.
            QCOMPARE(poll.poll()->watch_get_events(watch), AvahiWatchEvent(0));
            // Not asked for: a ready descriptor does not wake it.
            poll.poll()->watch_update(watch, AvahiWatchEvent(0));
            QCOMPARE(::write(fds[1], "y", 1), ssize_t(1));
            QTest::qWait(50);
            QCOMPARE(fired.count, 1);
            poll.poll()->watch_free(watch);
        } else {
            // The read end is still open and becomes readable again, so a notifier that outlived
            // its watch would raise the count to 2.
            QCOMPARE(::write(fds[1], "y", 1), ssize_t(1));
            QTest::qWait(50);
            QCOMPARE(fired.count, 1);
        }
        ::close(fds[0]);
        ::close(fds[1]);
    }
};

ORVIA_TEST(AvahiPollTest)

} // namespace orvia::test

#include "avahi_poll_test.moc"
