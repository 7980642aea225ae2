#include "services/http/orvia_dio_retry_interceptor.h"

#include "core/clock.h"
#include "services/http/http_client.h"

#include <algorithm>
#include <array>
#include <coroutine>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

// The type is a member of the coroutine frame of onError, which has external linkage.
namespace {
namespace ORVIA_UNIT {

// A retry's pause: `pause` on `clock`, or less, until the client ends (closed or retired) or
// the request is cancelled, so that a request whose owner went does not wait out its pause on a
// clock that may never reach it. The timer and the connections live in the awaiter, in the
// frame, and go with it.
struct RetryPause
{
    Clock &clock;
    std::chrono::milliseconds pause;
    // The client's ending, and the request's own cancel token if it has one.
    std::array<const CancelToken *, 2> ends;
    TimerHandle timer = {};
    std::array<QMetaObject::Connection, 2> connections = {};
    std::coroutine_handle<> waiting = {};

    RetryPause(Clock &clock, std::chrono::milliseconds pause, const CancelToken &clientEnding,
        const CancelToken *request)
        : clock(clock), pause(pause), ends{&clientEnding, request}
    { }
    RetryPause(const RetryPause &) = delete;
    RetryPause &operator=(const RetryPause &) = delete;
    ~RetryPause() { stop(); }

    bool await_ready() const noexcept
    {
        return std::any_of(ends.cbegin(), ends.cend(),
            [](const CancelToken *end) { return end && end->isCancelled(); });
    }
    void await_suspend(std::coroutine_handle<> handle)
    {
        waiting = handle;
        timer = clock.singleShot(pause, nullptr, [this] { wake(); });
        for (std::size_t at = 0; at < ends.size(); ++at) {
            if (ends.at(at)) {
                connections.at(at) = QObject::connect(
                    ends.at(at), &CancelToken::cancelled, ends.at(at), [this] { wake(); });
            }
        }
    }
    void await_resume() noexcept { stop(); }

    // What the coroutine awaits: the pause itself stays in the frame, where its timer and
    // connections point. (GCC's coroutines would copy an awaited lvalue.)
    struct Waiting
    {
        RetryPause *pause;
        [[nodiscard]] bool await_ready() const noexcept { return pause->await_ready(); }
        void await_suspend(std::coroutine_handle<> handle) { pause->await_suspend(handle); }
        void await_resume() noexcept { pause->await_resume(); }
    };
    [[nodiscard]] Waiting wait() { return Waiting{this}; }

    // Nothing of `this` is touched after the resume: the frame may end there.
    void wake()
    {
        const std::coroutine_handle<> handle = std::exchange(waiting, {});
        if (!handle)
            return;
        stop();
        handle.resume();
    }
    void stop()
    {
        timer.cancel();
        for (QMetaObject::Connection &connection : connections)
            QObject::disconnect(connection);
    }
};

} // namespace ORVIA_UNIT
} // namespace

OrviaDioRetryInterceptor::OrviaDioRetryInterceptor(
    std::weak_ptr<HttpClient> client, Clock &clock, std::chrono::milliseconds basePause)
    : m_client(std::move(client)), m_clock(clock), m_basePause(basePause)
{ }

bool OrviaDioRetryInterceptor::isTransient(const HttpFailure &failure)
{
    if (failure.kind() == HttpFailureKind::Cancel)
        return false;
    if (const auto &response = failure.response()) {
        const int status = response->statusCode.value_or(0);
        if (status >= 400 && status <= 499)
            return false;
    }
    switch (failure.kind()) {
    case HttpFailureKind::ConnectionError:
    case HttpFailureKind::ConnectionTimeout:
    case HttpFailureKind::ReceiveTimeout:
        return true;
    default:
        break;
    }
    const QString text = failure.message() + u' ' + failure.errorText();
    return text.contains(u"Connection closed"_s) || text.contains(u"Connection reset by peer"_s);
}

std::chrono::milliseconds OrviaDioRetryInterceptor::pauseBefore(
    int retriesMade, std::chrono::milliseconds basePause)
{
    const std::chrono::milliseconds base
        = std::clamp(basePause, std::chrono::milliseconds(0), MaxPause);
    const std::chrono::milliseconds::rep factor = 1 << std::clamp(retriesMade, 0, 16);
    return std::clamp(std::chrono::milliseconds(base.count() * factor), base, MaxPause);
}

QCoro::Task<ErrorStep> OrviaDioRetryInterceptor::onError(HttpFailure failure)
{
    const RequestOptions &options = failure.requestOptions();
    if (options.extra.isTrue(u"noRetry"_s) || !isTransient(failure))
        co_return ErrorStep::next(std::move(failure));
    const int made = int(options.extra.integer(u"retryCount"_s).value_or(0));
    if (made >= MaxRetries || options.isCancelled())
        co_return ErrorStep::next(std::move(failure));

    const std::shared_ptr<HttpClient> client = m_client.lock();
    if (!client)
        co_return ErrorStep::next(std::move(failure));
    RequestOptions again = options;
    again.extra.set(u"retryCount"_s, made + 1);
    ORVIA_UNIT::RetryPause pausing(
        m_clock, pauseBefore(made, m_basePause), client->ending(), again.cancelToken.get());
    co_await pausing.wait();

    if (again.isCancelled() || client->ending().isCancelled())
        co_return ErrorStep::next(std::move(failure));
    std::optional<HttpResponse> answer;
    try {
        QCoro::Task<HttpResponse> resending = client->fetch(std::move(again));
        answer.emplace(co_await std::move(resending));
    } catch (const std::exception &) {
        // The caller hears about the first attempt, not about the retry.
    }
    if (answer)
        co_return ErrorStep::answer(std::move(*answer));
    co_return ErrorStep::next(std::move(failure));
}

} // namespace orvia
