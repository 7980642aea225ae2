#pragma once

#include "core/app_error.h"

#include <QString>

#include <exception>

namespace orvia::test {

// The translation key of an `AppError`; "(other)" for any other failure, empty for none.
[[nodiscard]] inline QString appErrorKey(const std::exception_ptr &error)
{
    try {
        if (error)
            std::rethrow_exception(error);
    } catch (const AppError &appError) {
        return appError.key();
    } catch (...) {
        return QStringLiteral("(other)");
    }
    return {};
}

} // namespace orvia::test
