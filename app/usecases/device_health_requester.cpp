/*
 * Sends the health check and the wake request and turns their outcomes into results.
 * requestHealth() arms a time limit, fetches through the current client and has readAnswer() judge
 * the body; requestWake() sets no such timer and ignores the body. Standard exceptions from a
 * fetch become the error of the result instead of reaching the caller.
 */
#include "usecases/device_health_requester.h"

#include "core/clock.h"
#include "core/error_value.h"
#include "core/lenient_json.h"
#include "services/http/http_client.h"
#include "services/http/request_options.h"
#include "services/streamer/orvia_health_dio_service.h"

#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace device_health_detail {

// Certificate errors, not a handshake that failed for other reasons (a streamer that now
// speaks plain http fails the handshake without any).
bool isTlsRejection(const HttpFailure &failure)
{
    return !failure.sslErrors().isEmpty();
}

} // namespace device_health_detail

using namespace device_health_detail;

DeviceHealthRequester::DeviceHealthRequester(ClientGetter client, Clock &clock)
    : m_client(std::move(client)), m_clock(clock)
{ }

DeviceHealthRequester::~DeviceHealthRequester() = default;

std::optional<DeviceHealthAnswer> DeviceHealthRequester::readAnswer(const Json &body)
{
    if (!body.is_object())
        return std::nullopt;
    std::optional<QString> code;
    // A text field: streamers that send the code as a number or a boolean mean its text.
    if (const Json *value = presentMember(body, "code")) {
        if (!value->is_string() && !value->is_number() && !value->is_boolean())
            return std::nullopt;
        code = lenientTextForm(*value);
    }
    bool isSleep = false;
    if (const Json *value = member(body, "isSleep"); value && !value->is_null()) {
        if (!value->is_boolean())
            return std::nullopt;
        isSleep = value->get<bool>();
    }
    DeviceHealthAnswer answer;
    // A missing code counts as online, and the comparison is exact, so "ERROR" is online too.
    // Offline overrules sleep: {"code": "error", "isSleep": true} gives (false, false), while
    // {"code": " sleep "} gives (true, true).
    answer.online = code != u"error"_s;
    answer.sleep = answer.online && (isSleep || (code && code->trimmed().toUpper() == u"SLEEP"_s));
    return answer;
}

QCoro::Task<ResultValue<DeviceHealthAnswer>> DeviceHealthRequester::requestHealth(QString base,
    QString connectIp, QString clientName, int clientType, QString clientVersion,
    std::chrono::milliseconds limit)
{
    RequestOptions options = OrviaHealthDioService::checkServerRequest(std::move(base),
        std::move(connectIp), std::move(clientName), clientType, std::move(clientVersion));
    // The caller's limit covers the whole exchange, connection included.
    auto cancel = std::make_shared<CancelToken>();
    options.cancelToken = cancel;
    // The timer works with a raw pointer to the token; the local shared_ptr keeps the token alive
    // until this coroutine ends, even after the options have been moved into the fetch.
    const TimerHandle bound = m_clock.singleShot(limit, cancel.get(),
        [token = cancel.get()] { token->cancel(u"health check time limit"_s); });

    // Holding the shared_ptr across the await keeps this client alive if the getter's owner
    // switches to a new one meanwhile.
    const auto client = m_client ? m_client() : nullptr;
    if (!client)
        co_return ResultValue<DeviceHealthAnswer>::fromValue(
            ErrorValue{.message = u"health check: no HTTP client"_s}, DeviceHealthAnswer{});
    std::optional<Json> answerBody;
    std::optional<ErrorValue> error;
    bool tlsRejected = false;
    try {
        const HttpResponse answer = co_await client->fetch(std::move(options));
        // Converted inside the try, so a standard exception thrown by the conversion also ends as
        // an error result.
        answerBody = answer.data.toJson();
    } catch (const HttpFailure &failure) {
        // Noted here because the ErrorValue goes out separately from the answer data, where
        // callers look for the TLS verdict.
        tlsRejected = isTlsRejection(failure);
        error = ErrorValue::fromException(failure);
    } catch (const std::exception &failure) {
        error = ErrorValue::fromException(failure);
    }
    if (error)
        co_return ResultValue<DeviceHealthAnswer>::fromValue(
            std::move(error), DeviceHealthAnswer{.tlsRejected = tlsRejected});
    // Without an error the fetch has filled answerBody, so it can be dereferenced.
    const auto read = readAnswer(*answerBody);
    if (!read)
        co_return ResultValue<DeviceHealthAnswer>::fromValue(
            ErrorValue{.message = u"health check: unreadable answer"_s}, DeviceHealthAnswer{});
    co_return ResultValue<DeviceHealthAnswer>::fromSuccess(*read);
}

QCoro::Task<ResultValue<>> DeviceHealthRequester::requestWake(
    QString base, std::optional<QString> orviaToken)
{
    RequestOptions options;
    std::optional<ErrorValue> refused;
    try {
        // Building the request may refuse its arguments, as with an empty base; that ends the wake
        // before a client is asked for.
        options = OrviaHealthDioService::wakeRequest(std::move(base), std::move(orviaToken));
    } catch (const std::invalid_argument &failure) {
        refused = ErrorValue::fromException(failure);
    }
    if (refused)
        co_return ResultValue<>::fromValue(std::move(refused), false);
    const auto client = m_client ? m_client() : nullptr;
    if (!client)
        co_return ResultValue<>::fromValue(ErrorValue{.message = u"wake: no HTTP client"_s}, false);
    std::optional<ErrorValue> error;
    try {
        // The answer is dropped: a fetch that does not throw counts as a wake that went through,
        // whatever the body says.
        co_await client->fetch(std::move(options));
    } catch (const std::exception &failure) {
        error = ErrorValue::fromException(failure);
    }
    if (error)
        co_return ResultValue<>::fromValue(std::move(error), false);
    co_return ResultValue<>::fromSuccess(true);
}

} // namespace orvia
