#include "services/http/interceptor.h"

namespace orvia {

RequestStep RequestStep::next(RequestOptions options)
{
    RequestStep step;
    step.options.emplace(std::move(options));
    return step;
}

RequestStep RequestStep::answer(HttpResponse response)
{
    RequestStep step;
    step.action = StepAction::Answer;
    step.response.emplace(std::move(response));
    return step;
}

RequestStep RequestStep::fail(HttpFailure failure)
{
    RequestStep step;
    step.action = StepAction::Fail;
    step.failure.emplace(std::move(failure));
    return step;
}

ResponseStep ResponseStep::next(HttpResponse response)
{
    ResponseStep step;
    step.response.emplace(std::move(response));
    return step;
}

ResponseStep ResponseStep::answer(HttpResponse response)
{
    ResponseStep step;
    step.action = StepAction::Answer;
    step.response.emplace(std::move(response));
    return step;
}

ResponseStep ResponseStep::fail(HttpFailure failure)
{
    ResponseStep step;
    step.action = StepAction::Fail;
    step.failure.emplace(std::move(failure));
    return step;
}

ErrorStep ErrorStep::next(HttpFailure failure)
{
    ErrorStep step;
    step.failure.emplace(std::move(failure));
    return step;
}

ErrorStep ErrorStep::answer(HttpResponse response)
{
    ErrorStep step;
    step.action = StepAction::Answer;
    step.response.emplace(std::move(response));
    return step;
}

ErrorStep ErrorStep::fail(HttpFailure failure)
{
    ErrorStep step;
    step.action = StepAction::Fail;
    step.failure.emplace(std::move(failure));
    return step;
}

Interceptor::~Interceptor() = default;

QCoro::Task<RequestStep> Interceptor::onRequest(RequestOptions options)
{
    co_return RequestStep::next(std::move(options));
}

QCoro::Task<ResponseStep> Interceptor::onResponse(HttpResponse response)
{
    co_return ResponseStep::next(std::move(response));
}

QCoro::Task<ErrorStep> Interceptor::onError(HttpFailure failure)
{
    co_return ErrorStep::next(std::move(failure));
}

} // namespace orvia
