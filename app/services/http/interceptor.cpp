/*
 * Builds the steps interceptors hand back, and the default handlers, which pass on what they
 * receive unchanged. Each factory fills the one optional that matches its argument and leaves the
 * others empty, so a reader needs both the action and the side to know which field to take.
 */
#include "services/http/interceptor.h"

namespace orvia {

// Sets no action, because a new step already starts as Next; the argument's type selects the
// overload and so the field filled.
InterceptorStep InterceptorStep::next(RequestOptions options)
{
    InterceptorStep step;
    step.options.emplace(std::move(options));
    return step;
}

InterceptorStep InterceptorStep::next(HttpResponse response)
{
    InterceptorStep step;
    step.response.emplace(std::move(response));
    return step;
}

InterceptorStep InterceptorStep::next(HttpFailure failure)
{
    InterceptorStep step;
    step.failure.emplace(std::move(failure));
    return step;
}

InterceptorStep InterceptorStep::answer(HttpResponse response)
{
    InterceptorStep step;
    step.action = StepAction::Answer;
    step.response.emplace(std::move(response));
    return step;
}

InterceptorStep InterceptorStep::fail(HttpFailure failure)
{
    InterceptorStep step;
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
