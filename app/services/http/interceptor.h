#pragma once

#include "services/http/http_response.h"
#include "services/http/request_options.h"

#include <QCoroTask>

#include <optional>

namespace orvia {

// What one interceptor step decided.
enum class StepAction {
    Next, // pass the (possibly changed) request, answer or failure on to the next step
    Answer, // end with this answer (see the chain rules on HttpClient)
    Fail, // end with this failure
};

// What one interceptor step decided, with what it carries on: the request (request side,
// Next), an answer (Answer, and Next on the response side) or a failure (Fail, and Next on the
// error side). The three sides share the type; the names say which side a step belongs to.
struct InterceptorStep
{
    StepAction action = StepAction::Next;
    std::optional<RequestOptions> options;
    std::optional<HttpResponse> response;
    std::optional<HttpFailure> failure;

    [[nodiscard]] static InterceptorStep next(RequestOptions options);
    [[nodiscard]] static InterceptorStep next(HttpResponse response);
    [[nodiscard]] static InterceptorStep next(HttpFailure failure);
    [[nodiscard]] static InterceptorStep answer(HttpResponse response);
    [[nodiscard]] static InterceptorStep fail(HttpFailure failure);
};

using RequestStep = InterceptorStep;
using ResponseStep = InterceptorStep;
using ErrorStep = InterceptorStep;

// One member of the client's chain. Each side is a coroutine that receives its value by value
// and returns a step; the defaults pass everything on. The chain rules are on HttpClient.
//
// An interceptor that throws fails the request as an unknown-kind failure carrying what it
// threw: thrown on the request or response side, that failure passes the whole error side;
// thrown on the error side, it goes on to the next member.
class Interceptor
{
public:
    virtual ~Interceptor();

    virtual QCoro::Task<RequestStep> onRequest(RequestOptions options);
    virtual QCoro::Task<ResponseStep> onResponse(HttpResponse response);
    virtual QCoro::Task<ErrorStep> onError(HttpFailure failure);
};

} // namespace orvia
