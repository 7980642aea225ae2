#pragma once

#include "core/http_exception.h"

#include <memory>

namespace orvia {

// The exceptions that stand for a failing status; they add nothing to HTTPException.
class BadRequestException : public HTTPException
{
public:
    using HTTPException::HTTPException;
};

// Thrown by the error converter for a 401 whose body does not read as the expected record;
// repositories let it pass up instead of turning it into an error value.
class UnauthorisedException : public HTTPException
{
public:
    using HTTPException::HTTPException;
};

class NotFoundException : public HTTPException
{
public:
    using HTTPException::HTTPException;
};

class TimeoutRequestException : public HTTPException
{
public:
    using HTTPException::HTTPException;
};

class InternalServerException : public HTTPException
{
public:
    using HTTPException::HTTPException;
};

class ServiceUnavailableException : public HTTPException
{
public:
    using HTTPException::HTTPException;
};

// The exception for `statusCode`: 400, 401, 404, 408, 500 and 503 have their own class, every
// other status (0 for an answer without one) is a plain HTTPException.
[[nodiscard]] std::shared_ptr<const HTTPException> makeHttpException(
    int statusCode, const QString &message, const std::optional<Json> &value);

} // namespace orvia
