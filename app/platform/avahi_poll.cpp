/*
 * Gives avahi a table of C callbacks that create, change and free its watches and time-outs as Qt
 * objects. The constructor fills the table; avahi then calls watchNew or timeoutNew, and Qt's
 * event loop later runs the stored callback with the stored userdata. The functions share no state
 * beyond the handles they return, so they ignore the poll argument. A handle lives until avahi
 * passes it to watchFree or timeoutFree.
 */
#include "platform/avahi_poll.h"

#include <QSocketNotifier>
#include <QTimer>

#include <avahi-common/watch.h>

#include <sys/time.h>

#include <algorithm>
#include <limits>
#include <memory>

// avahi declares these two and leaves them to the poll to define. Each may be freed from inside
// its own callback, while a notifier or timer of it is still emitting: the Qt objects are then
// deleted later, and a watch's `alive` tells the running dispatch not to touch the freed rest.
struct AvahiWatch
{
    int fd = -1;
    AvahiWatchEvent wanted = AvahiWatchEvent(0);
    // What watchGetEvents answers while the callback runs; zero outside a dispatch.
    AvahiWatchEvent happened = AvahiWatchEvent(0);
    AvahiWatchCallback callback = nullptr;
    void *userdata = nullptr;
    std::unique_ptr<QSocketNotifier> reading;
    std::unique_ptr<QSocketNotifier> writing;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

struct AvahiTimeout
{
    AvahiTimeoutCallback callback = nullptr;
    void *userdata = nullptr;
    std::unique_ptr<QTimer> timer;
};

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Holds its own reference to the alive flag, because the callback may free the watch; after that
// only the local copy may be read. The event is stored first, since avahi can ask for it from
// inside the callback.
void dispatchWatch(AvahiWatch *watch, AvahiWatchEvent event)
{
    const std::shared_ptr<bool> alive = watch->alive;
    watch->happened = event;
    watch->callback(watch, watch->fd, event, watch->userdata);
    if (*alive)
        watch->happened = AvahiWatchEvent(0);
}

void applyWatchEvents(AvahiWatch *watch, AvahiWatchEvent events)
{
    watch->wanted = events;
    watch->reading->setEnabled((events & AVAHI_WATCH_IN) != 0);
    watch->writing->setEnabled((events & AVAHI_WATCH_OUT) != 0);
}

AvahiWatch *watchNew(
    const AvahiPoll *, int fd, AvahiWatchEvent events, AvahiWatchCallback callback, void *userdata)
{
    auto *watch = new AvahiWatch;
    watch->fd = fd;
    watch->callback = callback;
    watch->userdata = userdata;
    watch->reading = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    watch->writing = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Write);
    // A hang-up or an error shows as readable: reading then tells which it was.
    QObject::connect(watch->reading.get(), &QSocketNotifier::activated, watch->reading.get(),
        [watch] { dispatchWatch(watch, AVAHI_WATCH_IN); });
    QObject::connect(watch->writing.get(), &QSocketNotifier::activated, watch->writing.get(),
        [watch] { dispatchWatch(watch, AVAHI_WATCH_OUT); });
    // New notifiers start enabled, so this turns off those not asked for; a writing one left on
    // would keep firing on a writable socket.
    applyWatchEvents(watch, events);
    return watch;
}

void watchUpdate(AvahiWatch *watch, AvahiWatchEvent events)
{
    applyWatchEvents(watch, events);
}

AvahiWatchEvent watchGetEvents(AvahiWatch *watch)
{
    return watch->happened;
}

void watchFree(AvahiWatch *watch)
{
    *watch->alive = false;
    for (auto *notifier : {&watch->reading, &watch->writing}) {
        (*notifier)->setEnabled(false);
        (*notifier)->disconnect();
        // release() keeps the delete below from destroying a notifier that may be emitting right
        // now.
        notifier->release()->deleteLater();
    }
    delete watch;
}

void armTimeout(AvahiTimeout *timeout, const struct timeval *when)
{
    // A null time leaves the timeout disarmed but alive, to be armed again by an update.
    timeout->timer->stop();
    if (!when)
        return;
    // avahi gives the time to wake as a wall time.
    struct timeval now = {};
    gettimeofday(&now, nullptr);
    // Rounds up rather than waking early: 300 microseconds ahead gives (300 + 999) / 1000 = 1 ms,
    // not 0. A time well past comes out negative and is clamped to 0, which fires on the next pass
    // of the event loop.
    const qint64 ms = (qint64(when->tv_sec) - now.tv_sec) * 1000
        + (qint64(when->tv_usec) - now.tv_usec + 999) / 1000;
    timeout->timer->start(int(std::clamp<qint64>(ms, 0, std::numeric_limits<int>::max())));
}

AvahiTimeout *timeoutNew(
    const AvahiPoll *, const struct timeval *when, AvahiTimeoutCallback callback, void *userdata)
{
    auto *timeout = new AvahiTimeout;
    timeout->callback = callback;
    timeout->userdata = userdata;
    timeout->timer = std::make_unique<QTimer>();
    timeout->timer->setSingleShot(true);
    timeout->timer->setTimerType(Qt::PreciseTimer);
    // Nothing touches the timeout after its callback returns, as it may have been freed there; so
    // it needs no alive flag.
    QObject::connect(timeout->timer.get(), &QTimer::timeout, timeout->timer.get(),
        [timeout] { timeout->callback(timeout, timeout->userdata); });
    armTimeout(timeout, when);
    return timeout;
}

void timeoutUpdate(AvahiTimeout *timeout, const struct timeval *when)
{
    armTimeout(timeout, when);
}

void timeoutFree(AvahiTimeout *timeout)
{
    timeout->timer->stop();
    timeout->timer->disconnect();
    timeout->timer.release()->deleteLater();
    delete timeout;
}

} // namespace ORVIA_UNIT
} // namespace

AvahiQtPoll::AvahiQtPoll() : m_poll(std::make_unique<AvahiPoll>())
{
    using namespace ORVIA_UNIT;
    m_poll->userdata = this;
    m_poll->watch_new = watchNew;
    m_poll->watch_update = watchUpdate;
    m_poll->watch_get_events = watchGetEvents;
    m_poll->watch_free = watchFree;
    m_poll->timeout_new = timeoutNew;
    m_poll->timeout_update = timeoutUpdate;
    m_poll->timeout_free = timeoutFree;
}

AvahiQtPoll::~AvahiQtPoll() = default;

const AvahiPoll *AvahiQtPoll::poll() const
{
    return m_poll.get();
}

} // namespace orvia
