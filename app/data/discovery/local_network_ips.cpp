/*
 * Serves list() from a 3 s cache, from the last good list during a cooldown, or from one native
 * call that concurrent callers share. list() picks the road, while fetch() makes the call, updates
 * the shared State and then wakes the waiting callers. callWithLimit() bounds the wait by racing
 * the reply against a timer. A call that fails with a std::exception ends as the last good list,
 * or as an empty one.
 */
#include "data/discovery/local_network_ips.h"

#include "core/clock.h"
#include "core/completer.h"
#include "core/detach.h"
#include "core/logging.h"
#include "data/discovery/shared_result.h"

#include <QVariantMap>

#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

struct LocalNetworkIps::State
{
    explicit State(Clock &clock) : clock(clock) { }

    Clock &clock;
    std::optional<QList<LocalNetworkIps::Entry>> cached;
    std::chrono::milliseconds fetchedAt{0};
    std::optional<std::chrono::milliseconds> cooldownUntil;
    std::optional<discovery::SharedResult<QList<LocalNetworkIps::Entry>>> pending;
    bool failureLogged = false;
    LocalNetworkIps::Channel channel;
};

namespace {
namespace ORVIA_UNIT {

constexpr std::chrono::milliseconds CacheLifetime{3'000};
constexpr std::chrono::milliseconds CallLimit{300};
constexpr std::chrono::seconds Cooldown{30};

class ChannelTimeout : public std::runtime_error
{
public:
    ChannelTimeout() : std::runtime_error("timed out after 300 ms") { }
};

// An invalid or null reply gives an empty list, and fetch() still counts that as a success: it is
// cached and ends a cooldown.
QList<LocalNetworkIps::Entry> entriesOf(const QVariant &reply)
{
    QList<LocalNetworkIps::Entry> entries;
    if (!reply.isValid() || reply.isNull())
        return entries;
    const QVariantList items = reply.toList();
    for (const QVariant &item : items) {
        if (item.metaType() != QMetaType::fromType<QVariantMap>())
            continue;
        const QVariantMap map = item.toMap();
        const QString ip = map.value(u"ip"_s).toString();
        const QString name = map.value(u"name"_s).toString();
        if (!ip.isEmpty() && !ip.contains(u':'))
            entries.append({name, ip});
    }
    return entries;
}

// `call` is taken by value, so the coroutine frame keeps the callable alive even after a timeout
// has let callWithLimit() go.
QCoro::Task<> forwardReply(LocalNetworkIps::Channel call, Completer<QVariant> done)
{
    try {
        QVariant reply = co_await call();
        done.safeComplete(std::move(reply));
    } catch (const std::exception &) {
        if (!done.isCompleted())
            done.completeError(std::current_exception());
    }
}

// Races the channel against its 300 ms limit; the loser's outcome is dropped.
QCoro::Task<QVariant> callWithLimit(LocalNetworkIps::Channel channel, Clock &clock)
{
    if (!channel)
        throw std::runtime_error("no handler for orvia/local_network");
    const Completer<QVariant> outcome;
    QObject guard;
    // Armed before the call starts, so the limit covers all of it.
    const TimerHandle timer = clock.singleShot(CallLimit, &guard, [outcome] {
        if (!outcome.isCompleted())
            outcome.completeError(std::make_exception_ptr(ChannelTimeout()));
    });
    detach(forwardReply(std::move(channel), outcome), u"discovery.listLocalIpv4"_s);
    co_return co_await outcome.future();
}

// Holds the state, so a call outlives the lookup it was started by.
QCoro::Task<> fetch(std::shared_ptr<LocalNetworkIps::State> state,
    discovery::SharedResult<QList<LocalNetworkIps::Entry>> done)
{
    LocalNetworkIps::State &s = *state;
    Clock &clock = s.clock;
    QString failure;
    bool ok = false;
    QList<LocalNetworkIps::Entry> entries;
    try {
        const QVariant reply = co_await callWithLimit(s.channel, clock);
        entries = entriesOf(reply);
        ok = true;
    } catch (const std::exception &error) {
        failure = QString::fromUtf8(error.what());
    }
    if (ok) {
        s.cached = entries;
        // Read after the reply, so the lifetime counts from the arrival of the list.
        s.fetchedAt = clock.monotonicNow();
        s.cooldownUntil.reset();
        s.failureLogged = false;
    } else {
        s.cooldownUntil = clock.monotonicNow() + Cooldown;
        if (!s.failureLogged) {
            s.failureLogged = true;
            Logging::e(u"[discovery] native listLocalIpv4 failed (cooldown "_s
                + QString::number(Cooldown.count()) + u"s): "_s + failure);
        }
        // A failure does not clear the cache, so a list past its lifetime can still be returned
        // here.
        entries = s.cached.value_or(QList<LocalNetworkIps::Entry>());
    }
    // The slot is freed before set(), so a caller it wakes does not find this finished call when
    // it asks again.
    if (s.pending && *s.pending == done)
        s.pending.reset();
    done.set(entries);
}

} // namespace ORVIA_UNIT
} // namespace

LocalNetworkIps::LocalNetworkIps(Clock &clock) : m_state(std::make_shared<State>(clock))
{ }

LocalNetworkIps::~LocalNetworkIps() = default;

QCoro::Task<QList<LocalNetworkIps::Entry>> LocalNetworkIps::list()
{
    using namespace ORVIA_UNIT;
    // Keeps the State alive if this object is destroyed while the coroutine waits; members are not
    // used past this line.
    const std::shared_ptr<State> state = m_state;
    State &s = *state;
    const auto now = s.clock.monotonicNow();
    // A list fetched at 5,000 ms is served up to 7,999 ms and asked for again at 8,000 ms.
    if (s.cached && now - s.fetchedAt < CacheLifetime) {
        QList<Entry> copy = *s.cached;
        co_return copy;
    }
    if (s.cooldownUntil && now < *s.cooldownUntil)
        co_return s.cached.value_or(QList<Entry>());
    if (s.pending) {
        // A copy, because fetch() resets s.pending before it delivers the result.
        const discovery::SharedResult<QList<Entry>> waiting = *s.pending;
        co_return co_await waiting.wait();
    }
    // The call may end before detach returns (a channel that answers at once).
    const discovery::SharedResult<QList<Entry>> waiting;
    // Stored before fetch() starts: a call that ends at once clears the slot, and storing it
    // afterwards would leave a finished call there.
    s.pending = waiting;
    detach(fetch(state, waiting), u"discovery.listLocalIpv4"_s);
    co_return co_await waiting.wait();
}

void LocalNetworkIps::setChannel(Channel channel)
{
    // Install the channel before the first list(): a call without one counts as a failure and
    // starts the cooldown, which a new channel does not lift.
    m_state->channel = std::move(channel);
}

} // namespace orvia
