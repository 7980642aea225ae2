/*
 * Turns the exceptions of service calls into ErrorValues and gives calls without a value, or with
 * a bool, their result form. command and flagCommand await through awaitCall, which catches the
 * exception and passes it to errorException, where its type picks the conversion. The login and
 * body helpers serve failedError, for answers that failed without throwing.
 */
#include "repositories/repository_mixin.h"

#include "core/lenient_json.h"
#include "services/http/http_exceptions.h"
#include "services/http/http_response.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

ErrorValue RepositoryMixin::errorException(std::exception_ptr error)
{
    try {
        // Rethrowing brings back the type behind the pointer. Handlers are tried in order, so the
        // specific types must stand before the catch-all.
        std::rethrow_exception(error);
    } catch (const UnauthorisedException &) {
        throw;
    } catch (const HttpFailure &failure) {
        return requestFailureError(failure);
    } catch (const HTTPException &exception) {
        return httpExceptionError(exception);
    } catch (...) {
        return ErrorValue::fromException(error);
    }
}

ErrorValue RepositoryMixin::requestFailureError(const HttpFailure &failure)
{
    ErrorValue value;
    const std::optional<HttpResponse> &answer = failure.response();
    if (answer) {
        value.statusCode = answer->statusCode.value_or(0);
        // A body that is not a JSON object leaves the code absent and the message empty; the
        // status is already kept.
        if (const Json *body = answer->data.json(); body && body->is_object()) {
            if (const Json *code = presentMember(*body, "code"))
                value.code = lenientTextForm(*code);
            // "error" stands in only for a missing "message": an empty message falls through
            // to the failure's own text below instead.
            if (const Json *message = presentMember(*body, "message"))
                value.message = lenientTextForm(*message);
            else if (const Json *reason = presentMember(*body, "error"))
                value.message = lenientTextForm(*reason);
        }
    }
    // Each fallback runs only while the message is still empty: a 500 answer with {"message": "",
    // "error": "busy"} gets the failure's own text, not "busy".
    if (value.message.isEmpty())
        value.message = failure.message();
    if (value.message.isEmpty())
        value.message = failure.errorText();
    if (value.message.isEmpty())
        value.message = u"Unknown DioErrorMessage"_s;
    return value;
}

ErrorValue RepositoryMixin::httpExceptionError(const HTTPException &exception)
{
    return ErrorValue{
        .message = exception.message(),
        .statusCode = exception.statusCode(),
        .code = QString(),
    };
}

ErrorValue RepositoryMixin::failedLoginError(
    const std::optional<QString> &message, const std::optional<QString> &code)
{
    const QString trimmed = message.value_or(QString()).trimmed();
    return ErrorValue{
        .message = trimmed.isEmpty() ? u"login_failed"_s : trimmed,
        .code = code,
    };
}

ErrorValue RepositoryMixin::failedBodyError(const std::optional<QString> &bodyText)
{
    // Only an absent text is replaced; an empty one stays empty.
    return ErrorValue{.message = bodyText.value_or(u"Unknown error"_s)};
}

QCoro::Task<std::optional<ErrorValue>> repository_detail::awaitCall(QCoro::Task<> call)
{
    std::exception_ptr failure;
    // std::logic_error derives from std::exception, so its handler must come first, or programming
    // errors would become error values.
    try {
        co_await std::move(call);
    } catch (const std::logic_error &) {
        throw;
    } catch (const std::exception &) {
        failure = std::current_exception();
    }
    // An UnauthorisedException is thrown again from here, outside the try, and so reaches the
    // awaiting caller.
    if (failure)
        co_return RepositoryMixin::errorException(failure);
    co_return std::nullopt;
}

QCoro::Task<ResultValue<bool>> RepositoryMixin::command(QCoro::Task<> call)
{
    std::optional<ErrorValue> error = co_await repository_detail::awaitCall(std::move(call));
    if (error)
        co_return ResultValue<bool>{false, std::move(error)};
    co_return ResultValue<bool>::fromSuccess(true);
}

QCoro::Task<ResultValue<bool>> RepositoryMixin::flagCommand(QCoro::Task<bool> call)
{
    auto outcome = co_await repository_detail::awaitCall(std::move(call));
    if (outcome.error)
        co_return ResultValue<bool>{false, std::move(outcome.error)};
    // Without an error the value is set, as awaitCall fills one or the other or throws. A false
    // flag is still a success.
    co_return ResultValue<bool>::fromSuccess(*outcome.value);
}

} // namespace orvia
