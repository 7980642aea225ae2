#pragma once

#include <QString>

#include <exception>
#include <optional>

namespace orvia {

// One failure of a request, as repositories report it and screens show it.
//
// `message` is often a translation key, else an exception's text. `statusCode` is the HTTP
// status of the failed answer, 0 when there was none. `code` is the service's own error code
// when its answer carried one. `exception` is the cause, kept when the failure was neither an
// HTTP nor a transport failure.
struct ErrorValue
{
    QString message = {};
    std::exception_ptr exception = {};
    int statusCode = 0;
    std::optional<QString> code = {};

    // From the exception being handled (call it inside a catch block, or pass any stored
    // exception_ptr). An AppError gives its key as message, any other std::exception its
    // what(), anything else "Unknown exception". statusCode 0, code absent.
    [[nodiscard]] static ErrorValue fromException(std::exception_ptr error);

    // The same from a caught reference. The exception is kept only when `error` is the one
    // currently being handled (the usual `catch (const std::exception &e)` case); outside a
    // catch block only its message is kept.
    [[nodiscard]] static ErrorValue fromException(const std::exception &error);

    // The stored exception, else a new std::runtime_error whose what() is `message`.
    // Rethrow it with std::rethrow_exception.
    [[nodiscard]] std::exception_ptr toException() const;

    // The stored exception takes no part in equality.
    friend bool operator==(const ErrorValue &a, const ErrorValue &b)
    {
        return a.message == b.message && a.statusCode == b.statusCode && a.code == b.code;
    }
};

} // namespace orvia
