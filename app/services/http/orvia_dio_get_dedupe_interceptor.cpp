#include "services/http/orvia_dio_get_dedupe_interceptor.h"

#include "core/completer.h"

#include <QHash>
#include <QUrlQuery>

#include <algorithm>
#include <optional>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// What a follower is woken with: the leader's final outcome, or its own cancellation.
struct SharedOutcome
{
    std::optional<HttpResponse> answer = {};
    std::optional<HttpFailure> failure = {};
    bool followerCancelled = false;
};

struct Slot
{
    QList<Completer<SharedOutcome>> waiters;
};

bool takesPart(const RequestOptions &options)
{
    return options.lifetime && options.method.compare(u"GET"_s, Qt::CaseInsensitive) == 0
        && !options.extra.isTrue(u"_dedupeOwner"_s)
        && !options.extra.isTrue(u"allowWhenDeviceOffline"_s);
}

// Whether the request may change what later reads answer: any but a read.
bool changesSomething(const RequestOptions &options)
{
    static const QStringList Reads{u"GET"_s, u"HEAD"_s, u"OPTIONS"_s};
    return !Reads.contains(options.method.toUpper());
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

struct OrviaDioGetDedupeInterceptor::State
{
    QHash<QString, std::shared_ptr<Slot>> inFlight;
};

OrviaDioGetDedupeInterceptor::OrviaDioGetDedupeInterceptor() : m_state(std::make_shared<State>())
{ }

OrviaDioGetDedupeInterceptor::~OrviaDioGetDedupeInterceptor() = default;

int OrviaDioGetDedupeInterceptor::inFlightCount() const
{
    return int(m_state->inFlight.size());
}

namespace {
namespace ORVIA_UNIT {

// What a key takes from the URL: "scheme://host[:port]path" and the query written into it.
struct UrlKeyParts
{
    QString origin;
    QList<std::pair<QString, QString>> written;
};

// Every GET makes its key, and the app asks a few URLs over and over: the parts of the last
// URL are kept.
const UrlKeyParts &urlKeyParts(const QUrl &url)
{
    // A per-thread memo of a pure function of the URL: it changes no answer.
    thread_local std::optional<std::pair<QUrl, UrlKeyParts>> last;
    if (last && last->first == url)
        return last->second;
    UrlKeyParts parts;
    if (url.hasQuery()) {
        const auto written = QUrlQuery(url).queryItems(QUrl::FullyDecoded);
        for (const auto &[name, value] : written)
            parts.written.append({name, value});
    }
    parts.origin = url.scheme() + u"://"_s + url.host();
    if (url.port() != -1)
        parts.origin += u':' + QString::number(url.port());
    parts.origin += url.path(QUrl::FullyDecoded);
    last.emplace(url, std::move(parts));
    return last->second;
}

} // namespace ORVIA_UNIT
} // namespace

QString OrviaDioGetDedupeInterceptor::requestKey(const RequestOptions &options)
{
    const UrlKeyParts &parts = urlKeyParts(options.pathUri());
    QList<std::pair<QString, QString>> pairs = parts.written;
    pairs += options.queryPairs();
    std::stable_sort(
        pairs.begin(), pairs.end(), [](const auto &a, const auto &b) { return a.first < b.first; });

    // Built in one buffer: every GET makes its key.
    const std::optional<QString> authorization = options.headers.value(u"Authorization");
    QString key;
    key.reserve(options.method.size() + parts.origin.size() + 16
        + (authorization ? authorization->size() : 0));
    key += options.method.toUpper();
    key += u' ';
    key += parts.origin;
    key += u'?';
    bool first = true;
    for (const auto &[name, value] : std::as_const(pairs)) {
        if (!first)
            key += u'&';
        first = false;
        key += name;
        key += u'=';
        key += value;
    }
    key += u'|';
    if (authorization)
        key += *authorization;
    return key;
}

QCoro::Task<RequestStep> OrviaDioGetDedupeInterceptor::onRequest(RequestOptions options)
{
    // A read asked after a change never takes the answer of one asked before it, which may
    // not hold the change yet: the reads in flight keep their followers, and take no more.
    if (changesSomething(options))
        m_state->inFlight.clear();
    if (!takesPart(options))
        co_return RequestStep::next(std::move(options));

    const QString key = requestKey(options);
    const std::shared_ptr<State> state = m_state;
    if (const std::shared_ptr<Slot> slot = state->inFlight.value(key)) {
        const Completer<SharedOutcome> waiter;
        slot->waiters.append(waiter);
        QMetaObject::Connection cancelled;
        if (options.cancelToken) {
            cancelled = QObject::connect(options.cancelToken.get(), &CancelToken::cancelled,
                options.cancelToken.get(),
                [waiter] { waiter.safeComplete({.followerCancelled = true}); });
            if (options.cancelToken->isCancelled())
                waiter.safeComplete({.followerCancelled = true});
        }
        QCoro::Task<SharedOutcome> waiting = waiter.future();
        const SharedOutcome outcome = co_await std::move(waiting);
        QObject::disconnect(cancelled);

        // Cancelled while waiting: the client fails it as a cancellation.
        if (outcome.followerCancelled)
            co_return RequestStep::next(std::move(options));
        if (outcome.answer) {
            HttpResponse copy = *outcome.answer;
            copy.requestOptions = std::move(options);
            co_return RequestStep::answer(std::move(copy));
        }
        const HttpFailure &failure = *outcome.failure;
        if (failure.kind() == HttpFailureKind::Cancel && !options.isCancelled())
            co_return RequestStep::next(std::move(options));
        co_return RequestStep::fail(failure.reboundTo(std::move(options)));
    }

    lead(options, key);
    co_return RequestStep::next(std::move(options));
}

void OrviaDioGetDedupeInterceptor::lead(RequestOptions &options, const QString &key) const
{
    options.extra.set(u"_dedupeOwner"_s, true);
    options.extra.set(u"_dedupeKey"_s, key);
    auto slot = std::make_shared<Slot>();
    m_state->inFlight.insert(key, slot);
    options.lifetime->onFinished([weakState = std::weak_ptr<State>(m_state), key, slot](
                                     const HttpResponse *answer, const HttpFailure *failure) {
        if (const auto alive = weakState.lock(); alive && alive->inFlight.value(key) == slot)
            alive->inFlight.remove(key);
        // Most leaders have nobody waiting: no copy of their outcome then.
        if (slot->waiters.isEmpty())
            return;
        SharedOutcome outcome;
        if (answer)
            outcome.answer = *answer;
        else if (failure)
            outcome.failure = *failure;
        else
            return;
        for (const auto &waiter : std::as_const(slot->waiters))
            waiter.safeComplete(outcome);
    });
}

} // namespace orvia
