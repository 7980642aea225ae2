#pragma once

#include "core/http_exception.h"
#include "services/http/http_response.h"

#include <memory>
#include <optional>
#include <variant>

namespace orvia {

// The exception built from a failed answer, as the error converter hands it over.
struct OrviaHttpExceptionObject
{
    std::shared_ptr<const HTTPException> exception;
};

// The typed answer of a service method: the client's answer with its body read as T.
// Status 200 to 299: `data` holds the record (absent when the body did not read as T).
// Otherwise `error` holds the body read as T, or the exception object.
template<class T>
struct OrviaDioResponse : ResponseMeta
{
    std::optional<T> data;
    std::optional<std::variant<T, OrviaHttpExceptionObject>> error;

    // Every field of `answer` but its body.
    [[nodiscard]] static OrviaDioResponse from(const HttpResponse &answer)
    {
        OrviaDioResponse response;
        static_cast<ResponseMeta &>(response) = answer;
        return response;
    }

    [[nodiscard]] bool isSuccess() const
    {
        return statusCode && *statusCode >= 200 && *statusCode <= 299;
    }
    // The error body read as T, or nullptr.
    [[nodiscard]] const T *errorRecord() const { return error ? std::get_if<T>(&*error) : nullptr; }
    // The exception of a failure whose body did not read as T, or nullptr.
    [[nodiscard]] const HTTPException *errorException() const
    {
        const auto *object = error ? std::get_if<OrviaHttpExceptionObject>(&*error) : nullptr;
        return object ? object->exception.get() : nullptr;
    }
};

} // namespace orvia
