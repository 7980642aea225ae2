/*
 * Turns a caught C++ exception into a plain failure record and back again. Both fromException
 * overloads take their text from one helper but differ in how they come by the exception to store:
 * one is handed the pointer, the other looks for it in the exception being handled.
 */
#include "core/error_value.h"

#include "core/app_error.h"

#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

QString errorValueMessageOf(const std::exception &error)
{
    // Every std::exception has a what(), so the AppError test comes first for its key to be used.
    if (const auto *appError = dynamic_cast<const AppError *>(&error))
        return appError->key();
    return QString::fromUtf8(error.what());
}

// The exception being handled when it is `error` itself, else none. Rethrowing an
// exception_ptr hands out the very object it holds, so the addresses can be compared.
std::exception_ptr handledExceptionIfSame(const std::exception &error)
{
    const std::exception_ptr current = std::current_exception();
    if (!current)
        return {};
    try {
        std::rethrow_exception(current);
    } catch (const std::exception &handled) {
        // A copy, as from catching by value, has another address and does not match.
        if (&handled == &error)
            return current;
    } catch (...) { }
    return {};
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

ErrorValue ErrorValue::fromException(std::exception_ptr error)
{
    ErrorValue value;
    value.exception = error;
    // std::rethrow_exception needs a non-null pointer, so null is answered before the try.
    if (!error) {
        value.message = u"Unknown exception"_s;
        return value;
    }
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &caught) {
        value.message = errorValueMessageOf(caught);
    } catch (...) {
        value.message = u"Unknown exception"_s;
    }
    return value;
}

ErrorValue ErrorValue::fromException(const std::exception &error)
{
    ErrorValue value;
    value.message = errorValueMessageOf(error);
    value.exception = handledExceptionIfSame(error);
    return value;
}

std::exception_ptr ErrorValue::toException() const
{
    // The fallback exception carries the message alone; statusCode and code are not in it.
    if (exception)
        return exception;
    return std::make_exception_ptr(std::runtime_error(message.toStdString()));
}

} // namespace orvia
