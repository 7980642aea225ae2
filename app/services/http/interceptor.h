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

struct RequestStep
{
    StepAction action = StepAction::Next;
    std::optional<RequestOptions> options; // Next
    std::optional<HttpResponse> response;  // Answer
    std::optional<HttpFailure> failure;    // Fail

    [[nodiscard]] static RequestStep next(RequestOptions options);
    [[nodiscard]] static RequestStep answer(HttpResponse response);
    [[nodiscard]] static RequestStep fail(HttpFailure failure);
};

struct ResponseStep
{
    StepAction action = StepAction::Next;
    std::optional<HttpResponse> response; // Next, Answer
    std::optional<HttpFailure> failure;   // Fail

    [[nodiscard]] static ResponseStep next(HttpResponse response);
    [[nodiscard]] static ResponseStep answer(HttpResponse response);
    [[nodiscard]] static ResponseStep fail(HttpFailure failure);
};

struct ErrorStep
{
    StepAction action = StepAction::Next;
    std::optional<HttpFailure> failure;   // Next, Fail
    std::optional<HttpResponse> response; // Answer

    [[nodiscard]] static ErrorStep next(HttpFailure failure);
    [[nodiscard]] static ErrorStep answer(HttpResponse response);
    [[nodiscard]] static ErrorStep fail(HttpFailure failure);
};

// One member of the client's chain. Each side is a coroutine that receives its value by value
// and returns a step; the defaults pass everything on. The chain rules are on HttpClient.
//
// An interceptor that throws fails the request as an unknown-kind failure carrying what it
// threw; that failure passes the error side from its first member.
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
};

} // namespace orvia
