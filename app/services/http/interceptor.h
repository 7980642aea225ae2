#pragma once

#include "services/http/http_response.h"
#include "services/http/request_options.h"

#include <QCoroTask>

#include <optional>

namespace orvia {

// What one interceptor step decided.
enum class StepAction {
    Next,   // pass the (possibly changed) request, answer or failure on to the next step
    Answer, // end with this answer (see the chain rules on HttpClient)
    Fail,   // end with this failure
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
    enum Side { RequestSide = 1, ResponseSide = 2, ErrorSide = 4, AllSides = 7 };

    virtual ~Interceptor();

    // The sides this interceptor works on (a mask of Side); the client does not call the
    // others, which saves a coroutine per side on every request.
    [[nodiscard]] virtual int sides() const { return AllSides; }

    virtual QCoro::Task<RequestStep> onRequest(RequestOptions options);
    virtual QCoro::Task<ResponseStep> onResponse(HttpResponse response);
    virtual QCoro::Task<ErrorStep> onError(HttpFailure failure);

    // The sides (a mask of Side, within sides()) that never wait and always pass the value on,
    // looking at it or changing it in place. The client calls the in-place functions for them
    // instead of the coroutines, which saves a coroutine and two moves of the value per side.
    // The default coroutines call the in-place functions, so an interceptor overrides one or
    // the other for a side, not both.
    [[nodiscard]] virtual int inPlaceSides() const { return 0; }
    virtual void onRequestInPlace(RequestOptions &options);
    virtual void onResponseInPlace(HttpResponse &response);
    virtual void onErrorInPlace(HttpFailure &failure);

    // For a request side that is not in place but waits or ends the request only now and then:
    // handles a request that needs neither in place and returns true, or returns false without
    // having changed it, and the client runs onRequest() for it. Both must treat a request
    // alike. The default always declines.
    [[nodiscard]] virtual bool tryRequestInPlace(RequestOptions &options);
};

} // namespace orvia
