#pragma once

#include "core/error_value.h"
#include "core/http_exception.h"
#include "core/json.h"
#include "core/result_value.h"
#include "services/http/orvia_dio_response.h"
#include "services/records/wire_record.h"
#include "services/web_service_paths.h"

#include <QCoroTask>
#include <QString>

#include <concepts>
#include <exception>
#include <optional>
#include <stdexcept>
#include <variant>

namespace orvia {

class HttpFailure;

// The error body of the login request: repositories report its "message" instead of the
// record's text. A record opts in with `static constexpr bool IsLoginReply = true;` and
// optional-text fields `message` and `code`.
template<class T>
concept LoginReplyRecord = requires(const T &record)
{
    requires T::IsLoginReply;
    {
        record.message
        } -> std::convertible_to<std::optional<QString>>;
    {
        record.code
        } -> std::convertible_to<std::optional<QString>>;
};

// The one way every repository turns a failure into an ErrorValue, and the four result shapes
// that every repository method follows:
//
// | shape           | success                                | failure                          |
// | command         | data true (or the call's own bool)     | data false, errorException       |
// | converted reply | status 2xx with a readable body: data  | failedError of the error object, |
// |                 |                                        | with the answer's status; a 2xx  |
// |                 |                                        | body that did not read:          |
// |                 |                                        | "load_failed" with the status    |
// | optional value  | the value                              | nothing: "Unknown error"         |
// | plain value     | the value, also when it is empty       | (exceptions only)                |
//
// In every shape a thrown exception becomes a result without data (false for a command) whose
// error is errorException of it. Two kinds pass through unchanged: UnauthorisedException, which
// the caller's own sign-in handling deals with, and programming errors (std::logic_error: an
// unregistered service, a store used before it was opened, …). Repositories log nothing.
class RepositoryMixin
{
public:
    // The error value of a caught exception:
    // - UnauthorisedException is thrown again;
    // - a failed request of the HTTP client: the answer's JSON object gives "code" (absent when
    //   missing) and the message ("message", or "error" when "message" is missing); an empty
    //   message falls back to the failure's own message, then its underlying error, then
    //   "Unknown DioErrorMessage". Status of the answer, 0 without one; no exception kept;
    // - an HTTPException: its message and status, code "";
    // - anything else: ErrorValue::fromException, the exception kept, status 0.
    [[nodiscard]] static ErrorValue errorException(std::exception_ptr error);
    [[nodiscard]] static ErrorValue requestFailureError(const HttpFailure &failure);
    [[nodiscard]] static ErrorValue httpExceptionError(const HTTPException &exception);

    // The error value of the error object of a failed typed answer: the wrapped HTTPException
    // as httpExceptionError; a login reply's trimmed message ("login_failed" when blank) with its
    // code; any other body its text form; no body at all "Unknown error". Status 0 except for
    // the wrapped exception: fromResponse gives it the answer's.
    template<class T>
    [[nodiscard]] static ErrorValue failedError(
        const std::optional<std::variant<T, OrviaHttpExceptionObject>> &body);
    [[nodiscard]] static ErrorValue failedLoginError(
        const std::optional<QString> &message, const std::optional<QString> &code);
    // `bodyText` absent gives "Unknown error".
    [[nodiscard]] static ErrorValue failedBodyError(const std::optional<QString> &bodyText);

    // The command shape, for a call whose answer is not read: true once it completes, even
    // when a 2xx answer reports an error in its body.
    [[nodiscard]] static QCoro::Task<ResultValue<bool>> command(QCoro::Task<> call);
    // The command shape for a call that yields its own flag.
    [[nodiscard]] static QCoro::Task<ResultValue<bool>> flagCommand(QCoro::Task<bool> call);

    template<class T>
    [[nodiscard]] static QCoro::Task<ResultValue<T>> convertedReply(
        QCoro::Task<OrviaDioResponse<T>> call);
    template<class T>
    [[nodiscard]] static QCoro::Task<ResultValue<T>> optionalValue(
        QCoro::Task<std::optional<T>> call);
    template<class T>
    [[nodiscard]] static QCoro::Task<ResultValue<T>> plainValue(QCoro::Task<T> call);

    // The converted-reply rule for an answer already in hand.
    template<class T>
    [[nodiscard]] static ResultValue<T> fromResponse(OrviaDioResponse<T> response);

    // The message of a readable 2xx answer whose body did not read as the expected record: the
    // one the services' JSON and map reads throw for a body that is not JSON.
    static inline const QString LoadFailedMessage = UnreadableAnswerMessage;
};

namespace repository_detail {

// The body's text form for failedError.
template<class T>
QString bodyText(const T &record)
{
    if constexpr (WireRecord<T>)
        return toDebugText(record);
    else if constexpr (std::is_same_v<T, Json>)
        return toJsonText(record);
    else if constexpr (std::is_convertible_v<T, QString>)
        return QString(record);
    else
        static_assert(sizeof(T) == 0, "an error body needs a text form");
}

} // namespace repository_detail

template<class T>
ErrorValue RepositoryMixin::failedError(
    const std::optional<std::variant<T, OrviaHttpExceptionObject>> &body)
{
    if (!body)
        return failedBodyError(std::nullopt);
    if (const auto *object = std::get_if<OrviaHttpExceptionObject>(&*body)) {
        if (object->exception)
            return httpExceptionError(*object->exception);
        return failedBodyError(std::nullopt);
    }
    const T &record = std::get<T>(*body);
    if constexpr (LoginReplyRecord<T>)
        return failedLoginError(record.message, record.code);
    else
        return failedBodyError(repository_detail::bodyText(record));
}

template<class T>
ResultValue<T> RepositoryMixin::fromResponse(OrviaDioResponse<T> response)
{
    if (response.isSuccess()) {
        if (response.data)
            return ResultValue<T>::fromSuccess(std::move(*response.data));
        // A 2xx answer that could not be read is not a success with nothing in it: the caller
        // would show an empty screen as if the streamer had nothing to say.
        return ResultValue<T>::fromError(ErrorValue{
            .message = LoadFailedMessage, .statusCode = response.statusCode.value_or(0)});
    }
    ErrorValue error = failedError<T>(response.error);
    // The error object keeps no status of its own; the answer's says what failed.
    if (error.statusCode == 0)
        error.statusCode = response.statusCode.value_or(0);
    return ResultValue<T>::fromError(std::move(error));
}

namespace repository_detail {

// What a service call gave: its value, or the error value of the failure it threw.
template<class T>
struct CallOutcome
{
    std::optional<T> value = {};
    std::optional<ErrorValue> error = {};
};

// Awaits `call` inside the one catch that every shape shares. Programming errors and the
// unauthorised exception leave it unchanged.
template<class T>
QCoro::Task<CallOutcome<T>> awaitCall(QCoro::Task<T> call)
{
    CallOutcome<T> outcome;
    std::exception_ptr failure;
    try {
        outcome.value.emplace(co_await std::move(call));
    } catch (const std::logic_error &) {
        throw;
    } catch (const std::exception &) {
        failure = std::current_exception();
    }
    if (failure)
        outcome.error = RepositoryMixin::errorException(failure);
    co_return outcome;
}

// The same for a call without a value: the error value of its failure, if any.
QCoro::Task<std::optional<ErrorValue>> awaitCall(QCoro::Task<> call);

} // namespace repository_detail

// The three shapes repeat awaitCall's catch rather than awaiting it: one coroutine per answer
// type instead of two, and coroutines are what these layers spend their compile time on.
template<class T>
QCoro::Task<ResultValue<T>> RepositoryMixin::convertedReply(QCoro::Task<OrviaDioResponse<T>> call)
{
    std::optional<OrviaDioResponse<T>> response;
    std::exception_ptr failure;
    try {
        response.emplace(co_await std::move(call));
    } catch (const std::logic_error &) {
        throw;
    } catch (const std::exception &) {
        failure = std::current_exception();
    }
    if (failure)
        co_return ResultValue<T>::fromError(errorException(failure));
    co_return fromResponse<T>(std::move(*response));
}

template<class T>
QCoro::Task<ResultValue<T>> RepositoryMixin::optionalValue(QCoro::Task<std::optional<T>> call)
{
    std::optional<T> value;
    std::exception_ptr failure;
    try {
        value = co_await std::move(call);
    } catch (const std::logic_error &) {
        throw;
    } catch (const std::exception &) {
        failure = std::current_exception();
    }
    if (failure)
        co_return ResultValue<T>::fromError(errorException(failure));
    if (!value)
        co_return ResultValue<T>::fromError(failedBodyError(std::nullopt));
    co_return ResultValue<T>::fromSuccess(std::move(*value));
}

template<class T>
QCoro::Task<ResultValue<T>> RepositoryMixin::plainValue(QCoro::Task<T> call)
{
    std::optional<T> value;
    std::exception_ptr failure;
    try {
        value.emplace(co_await std::move(call));
    } catch (const std::logic_error &) {
        throw;
    } catch (const std::exception &) {
        failure = std::current_exception();
    }
    if (failure)
        co_return ResultValue<T>::fromError(errorException(failure));
    co_return ResultValue<T>::fromSuccess(std::move(*value));
}

} // namespace orvia
