/*
 * Limits how many requests hold a place on one device, counted per host and port. onRequest takes
 * a free place or waits in line until one is granted, the wait times out or the request is
 * cancelled; onResponse and onError give it back. State keeps the counts, queues and leases, while
 * a Place travels in the request's extra map and gives itself back once, on whichever comes first:
 * response, failure, end of lifetime, end of lease or destruction.
 */
#include "services/http/orvia_dio_device_concurrency_interceptor.h"

#include "core/clamped_number.h"
#include "core/clock.h"
#include "core/completer.h"

#include <QHash>
#include <QStringMatcher>

#include <deque>
#include <optional>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Entries in RequestOptions::extra: GatedKey is a plain mark, LeaseKey holds the Place object
// itself, through which giveBack finds it.
const QString GatedKey = u"deviceConcurrencyGated"_s;
const QString LeaseKey = u"deviceConcurrencyLeaseTimer"_s;

enum class WaitResult { Granted, TimedOut, Cancelled };

// The defaults 80 and 443 are not in this list, so a URL without an explicit port is not gated.
bool isDevicePort(int port)
{
    return port == 8000 || port == 9283 || port == 8080 || port == 9285 || port == 9999;
}

// Accepts a number or a string holding a whole one: " 22 " gives 22, while "22.5", a boolean or
// null gives nullopt.
std::optional<qint64> integerOf(const Json &value)
{
    if (value.is_number())
        return clampedInteger(value);
    if (value.is_string()) {
        bool ok = false;
        const qint64 number
            = fromStd(value.get_ref<const std::string &>()).trimmed().toLongLong(&ok);
        if (ok)
            return number;
    }
    return std::nullopt;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// Owned through a shared_ptr so that places and the lease timer can refer to it weakly and do
// nothing once it is gone.
struct OrviaDioDeviceConcurrencyInterceptor::State
{
    // Places taken per key, including those handed straight to a waiter; a key whose count reaches
    // zero is removed.
    QHash<QString, int> counts;
    // Waiters in order of arrival. An entry may already be completed by its timeout or
    // cancellation and not yet forgotten.
    QHash<QString, std::deque<Completer<WaitResult>>> waiters;
    // Places in the order they were taken, which is the order their leases end (all leases
    // are equally long). One timer watches the oldest: a timer per request would cost more than
    // the request.
    std::deque<std::weak_ptr<Place>> leases;
    TimerHandle leaseTimer;
    Clock &clock;

    explicit State(Clock &source) : clock(source) { }
    void addLease(const std::shared_ptr<Place> &place, const std::shared_ptr<State> &self);
    void endLeases(const std::weak_ptr<State> &self);
    void armLeaseTimer(const std::weak_ptr<State> &self);

    void release(const QString &key)
    {
        auto queue = waiters.find(key);
        while (queue != waiters.end() && !queue->empty()) {
            // Copied before the pop destroys the queue's entry; the copy still completes the same
            // waiter. One that has already timed out or been cancelled refuses the grant, and the
            // loop tries the next.
            const Completer<WaitResult> next = queue->front();
            queue->pop_front();
            // The place passes straight to the first live waiter; the count stays.
            if (next.safeComplete(WaitResult::Granted))
                return;
        }
        if (queue != waiters.end() && queue->empty())
            waiters.erase(queue);
        // Reached only when no waiter took the place: a count of 3 becomes 2. Because the count
        // drops only then, a newcomer cannot overtake a live waiter.
        auto count = counts.find(key);
        if (count == counts.end())
            return;
        if (--*count <= 0)
            counts.erase(count);
    }

    // Takes a waiter that was not granted out of the line, so that waiting() stops counting it;
    // does nothing if release has already popped it.
    void forget(const QString &key, const Completer<WaitResult> &waiter)
    {
        auto queue = waiters.find(key);
        if (queue == waiters.end())
            return;
        std::erase(*queue, waiter);
        if (queue->empty())
            waiters.erase(queue);
    }
};

// One place taken by one attempt.
struct OrviaDioDeviceConcurrencyInterceptor::Place
{
    std::weak_ptr<State> state;
    QString key;
    std::chrono::milliseconds leaseEnd{0};
    bool held = true;

    // Not copyable: a copy would carry its own held flag and give the same place back a second
    // time.
    Place() = default;
    Place(const Place &) = delete;
    Place &operator=(const Place &) = delete;
    // A place nobody refers to any more is given back, whatever became of its request.
    ~Place() { release(); }

    void release()
    {
        if (!held)
            return;
        // Cleared before the hand-over, so a repeated or nested call finds nothing left to give.
        held = false;
        if (const auto alive = state.lock())
            alive->release(key);
    }
};

void OrviaDioDeviceConcurrencyInterceptor::State::addLease(
    const std::shared_ptr<Place> &place, const std::shared_ptr<State> &self)
{
    // Places already given back need no watching.
    while (!leases.empty()) {
        const auto oldest = leases.front().lock();
        if (oldest && oldest->held)
            break;
        leases.pop_front();
    }
    leases.push_back(place);
    // An active timer watches an older lease, which ends no later than this one, so it can stay as
    // it is.
    if (!leaseTimer.isActive())
        armLeaseTimer(self);
}

// Drops leases at the front that are already given back, then sets the timer for the first one
// still held. With a lease ending at 30000 ms and the clock at 12000 ms it waits 18000 ms.
void OrviaDioDeviceConcurrencyInterceptor::State::armLeaseTimer(const std::weak_ptr<State> &self)
{
    while (!leases.empty()) {
        const auto oldest = leases.front().lock();
        if (!oldest || !oldest->held) {
            leases.pop_front();
            continue;
        }
        const auto wait = oldest->leaseEnd - clock.monotonicNow();
        // Captures State weakly: State owns this timer, and a strong reference would keep both
        // alive.
        leaseTimer = clock.singleShot(wait, nullptr, [self] {
            if (const auto alive = self.lock())
                alive->endLeases(self);
        });
        return;
    }
    leaseTimer.cancel();
}

// Ends each lease that is due, a leaseEnd equal to now included. The timer may fire for a lease
// given back long before; then this only drops dead entries and arms for the next.
void OrviaDioDeviceConcurrencyInterceptor::State::endLeases(const std::weak_ptr<State> &self)
{
    const auto now = clock.monotonicNow();
    while (!leases.empty()) {
        const auto oldest = leases.front().lock();
        if (oldest && oldest->held && oldest->leaseEnd > now)
            break;
        // Popped before the release, so the deque is already consistent if handing the place on
        // leads back into addLease.
        leases.pop_front();
        // The request goes on running without a place.
        if (oldest)
            oldest->release();
    }
    armLeaseTimer(self);
}

OrviaDioDeviceConcurrencyInterceptor::OrviaDioDeviceConcurrencyInterceptor(Clock &clock)
    : m_state(std::make_shared<State>(clock))
{ }

OrviaDioDeviceConcurrencyInterceptor::~OrviaDioDeviceConcurrencyInterceptor() = default;

bool OrviaDioDeviceConcurrencyInterceptor::bypasses(const RequestOptions &options)
{
    // Every gated request is checked against all of these: matchers skip through the path
    // instead of trying each position.
    static const QStringMatcher Passing[] = {QStringMatcher(u"check_server"),
        QStringMatcher(u"_session_info"), QStringMatcher(u"get_orvia_user_info"),
        QStringMatcher(u"set_queue"), QStringMatcher(u"music_network_play"),
        QStringMatcher(u"cd.iso.play"), QStringMatcher(u"music.folder.all.play")};
    static const QStringMatcher ExternalUsb(u"external_usb");
    const QString &path = options.path;
    for (const QStringMatcher &token : Passing) {
        if (token.indexIn(path) >= 0)
            return true;
    }
    // Such a path passes only when its body has musicType 22, as a number or a string; with no
    // body map or no musicType the request is gated.
    if (ExternalUsb.indexIn(path) >= 0
        && !path.contains(QLatin1StringView("external_usb_get_mount"))) {
        if (const Json *body = bodyMap(options.data)) {
            if (const Json *type = member(*body, "musicType"))
                return integerOf(*type) == 22;
        }
    }
    return false;
}

// Returns "host:port" for a device port and an empty string otherwise, which means "not gated":
// host "streamer" with port 9283 gives "streamer:9283", with port 80 nothing. Empty answers are
// remembered too.
QString OrviaDioDeviceConcurrencyInterceptor::gateKey(const RequestOptions &options)
{
    // Host and port do not depend on the query map. Every request asks, mostly for the URL
    // the one before asked for: the last answer is kept.
    // A per-thread memo of a pure function of the URL: it changes no answer.
    thread_local std::optional<std::pair<QUrl, QString>> last;
    const QUrl url = options.pathUri();
    if (last && last->first == url)
        return last->second;
    const int port = url.port(url.scheme() == u"https"_s ? 443 : 80);
    QString key = isDevicePort(port) ? url.host() + u':' + QString::number(port) : QString();
    last.emplace(url, key);
    return key;
}

int OrviaDioDeviceConcurrencyInterceptor::inFlight(const QString &key) const
{
    return m_state->counts.value(key);
}

int OrviaDioDeviceConcurrencyInterceptor::waiting(const QString &key) const
{
    const auto queue = m_state->waiters.constFind(key);
    return queue == m_state->waiters.cend() ? 0 : int(queue->size());
}

// Does nothing for a request that holds no place, so each handler can call it without checking.
// Both entries are removed so a re-sent request starts clean.
void OrviaDioDeviceConcurrencyInterceptor::giveBack(RequestOptions &options) const
{
    if (const auto place = options.extra.object<Place>(LeaseKey))
        place->release();
    options.extra.remove(LeaseKey);
    options.extra.remove(GatedKey);
}

QCoro::Task<RequestStep> OrviaDioDeviceConcurrencyInterceptor::onRequest(RequestOptions options)
{
    // A re-sent attempt: the earlier one has ended, so its place goes back first.
    giveBack(options);
    const QString key = gateKey(options);
    if (key.isEmpty() || bypasses(options))
        co_return RequestStep::next(std::move(options));

    const std::shared_ptr<State> state = m_state;
    // Checked and counted with no suspension in between, so two requests cannot both take the last
    // place.
    if (state->counts.value(key) < maxPerHost) {
        ++state->counts[key];
    } else {
        const Completer<WaitResult> waiter;
        state->waiters[key].push_back(waiter);
        // Timeout, cancellation and grant compete for the same waiter; the first to complete it
        // decides the result.
        const TimerHandle timeout = state->clock.singleShot(
            acquireTimeout, nullptr, [waiter] { waiter.safeComplete(WaitResult::TimedOut); });
        QMetaObject::Connection cancelled;
        if (options.cancelToken) {
            cancelled = QObject::connect(options.cancelToken.get(), &CancelToken::cancelled,
                options.cancelToken.get(),
                [waiter] { waiter.safeComplete(WaitResult::Cancelled); });
        }
        WaitResult result = WaitResult::TimedOut;
        std::exception_ptr error;
        try {
            QCoro::Task<WaitResult> waiting = waiter.future();
            result = co_await std::move(waiting);
        } catch (...) {
            error = std::current_exception();
        }
        // The wait is over, so a later cancellation of the running request must not reach this
        // waiter.
        QObject::disconnect(cancelled);
        if (error || result != WaitResult::Granted)
            state->forget(key, waiter);
        if (error) {
            co_return RequestStep::fail(HttpFailure(std::move(options), HttpFailureKind::Unknown,
                u"device concurrency wait failed"_s, std::nullopt, QString(), error));
        }
        if (result == WaitResult::TimedOut) {
            co_return RequestStep::fail(HttpFailure(std::move(options),
                HttpFailureKind::ReceiveTimeout, u"device concurrency acquire timeout"_s));
        }
        if (result == WaitResult::Cancelled)
            co_return RequestStep::next(std::move(options)); // the client fails it as cancelled
        // The cancellation arrived between the grant and this resumption. The place is already
        // counted for this request but no Place exists to return it, so it goes back directly, to
        // the next waiter if there is one.
        if (options.isCancelled()) {
            state->release(key);
            co_return RequestStep::next(std::move(options));
        }
    }

    // Both ways here arrive with the place already counted: incremented above, or inherited from
    // the request that released it.
    hold(options, key);
    co_return RequestStep::next(std::move(options));
}

// Wraps a place the caller has already counted; it does not touch the counts itself, so calling it
// without one would let release lower the count too far.
void OrviaDioDeviceConcurrencyInterceptor::hold(RequestOptions &options, const QString &key) const
{
    auto place = std::make_shared<Place>();
    place->state = m_state;
    place->key = key;
    place->leaseEnd = m_state->clock.monotonicNow() + leaseTimeout;
    // The lease list keeps only a weak reference; the lifetime callback and the extra entry below
    // are what keep the place alive.
    m_state->addLease(place, m_state);
    // Whatever path the request's end takes, its places do not outlive it.
    if (options.lifetime)
        options.lifetime->onFinished(
            [place](const HttpResponse *, const HttpFailure *) { place->release(); });
    options.extra.set(GatedKey, true);
    options.extra.setObject(LeaseKey, std::move(place));
}

// Giving a place back never waits.
QCoro::Task<ResponseStep> OrviaDioDeviceConcurrencyInterceptor::onResponse(HttpResponse response)
{
    // Given back before the step is returned, so the next waiter need not wait for the rest of the
    // response chain.
    giveBack(response.requestOptions);
    co_return ResponseStep::next(std::move(response));
}

// Failures include those of requests that never got a place, such as an acquire timeout; giveBack
// finds no entry for them.
QCoro::Task<ErrorStep> OrviaDioDeviceConcurrencyInterceptor::onError(HttpFailure failure)
{
    giveBack(failure.requestOptions());
    co_return ErrorStep::next(std::move(failure));
}

} // namespace orvia
