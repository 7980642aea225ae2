#pragma once

#include "services/http/http_client.h"

#include <QCoroTask>
#include <QStringList>

#include <memory>
#include <optional>

namespace orvia::test::http_test_support {

using namespace Qt::Literals::StringLiterals;

// Records which side of which member ran ("a.request", "a.error"...) and acts as told on one
// side, answering with status 299, 298 or 297 on the request, response or error side.
class Probe final : public Interceptor
{
public:
    Probe(QString name, QStringList *trail) : m_name(std::move(name)), m_trail(trail) { }

    std::optional<StepAction> onRequestDo;
    std::optional<StepAction> onResponseDo;
    std::optional<StepAction> onErrorDo;

    QCoro::Task<RequestStep> onRequest(RequestOptions options) override
    {
        m_trail->append(m_name + u".request"_s);
        options.extra.set(m_name, true);
        if (onRequestDo == StepAction::Answer)
            co_return RequestStep::answer(made(options, 299));
        if (onRequestDo == StepAction::Fail)
            co_return RequestStep::fail(HttpFailure(options, HttpFailureKind::Unknown, m_name));
        co_return RequestStep::next(std::move(options));
    }
    QCoro::Task<ResponseStep> onResponse(HttpResponse response) override
    {
        m_trail->append(m_name + u".response"_s);
        if (onResponseDo == StepAction::Answer)
            co_return ResponseStep::answer(made(response.requestOptions, 298));
        if (onResponseDo == StepAction::Fail) {
            co_return ResponseStep::fail(
                HttpFailure(response.requestOptions, HttpFailureKind::BadResponse, m_name));
        }
        co_return ResponseStep::next(std::move(response));
    }
    QCoro::Task<ErrorStep> onError(HttpFailure failure) override
    {
        m_trail->append(m_name + u".error"_s);
        if (onErrorDo == StepAction::Answer)
            co_return ErrorStep::answer(made(failure.requestOptions(), 297));
        if (onErrorDo == StepAction::Fail) {
            co_return ErrorStep::fail(
                HttpFailure(failure.requestOptions(), HttpFailureKind::Unknown, m_name));
        }
        co_return ErrorStep::next(std::move(failure));
    }

private:
    static HttpResponse made(const RequestOptions &options, int status)
    {
        HttpResponse response;
        response.requestOptions = options;
        response.statusCode = status;
        return response;
    }

    QString m_name;
    QStringList *m_trail;
};

struct Outcome
{
    std::optional<HttpResponse> response;
    std::optional<HttpFailure> failure;
};

// Sends and catches, so a test can wait for the outcome either way.
inline QCoro::Task<Outcome> attempt(std::shared_ptr<HttpClient> client, RequestOptions options)
{
    Outcome outcome;
    try {
        QCoro::Task<HttpResponse> fetching = client->fetch(std::move(options));
        outcome.response.emplace(co_await std::move(fetching));
    } catch (const HttpFailure &failure) {
        outcome.failure.emplace(failure);
    }
    co_return outcome;
}

} // namespace orvia::test::http_test_support
