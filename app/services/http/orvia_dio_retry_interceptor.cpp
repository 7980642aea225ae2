#include "services/http/orvia_dio_retry_interceptor.h"

#include "core/clock.h"
#include "services/http/http_client.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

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

    RequestOptions again = options;
    again.extra.set(u"retryCount"_s, made + 1);
    QCoro::Task<> pausing = m_clock.delay(pauseBefore(made, m_basePause));
    co_await std::move(pausing);

    const std::shared_ptr<HttpClient> client = m_client.lock();
    if (again.isCancelled() || !client)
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
