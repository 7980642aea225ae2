/*
 * Maps a failing status code to its exception class, so that a catch site can select by type while
 * code that knows only HTTPException still handles them.
 */
#include "services/http/http_exceptions.h"

namespace orvia {

std::shared_ptr<const HTTPException> makeHttpException(
    int statusCode, const QString &message, const std::optional<Json> &value)
{
    switch (statusCode) {
    case 400:
        return std::make_shared<BadRequestException>(statusCode, message, value);
    case 401:
        return std::make_shared<UnauthorisedException>(statusCode, message, value);
    case 404:
        return std::make_shared<NotFoundException>(statusCode, message, value);
    case 408:
        return std::make_shared<TimeoutRequestException>(statusCode, message, value);
    case 500:
        return std::make_shared<InternalServerException>(statusCode, message, value);
    case 503:
        return std::make_shared<ServiceUnavailableException>(statusCode, message, value);
    default:
        // A 403 or a 502, for example, lands here and is told apart only by its code.
        return std::make_shared<HTTPException>(statusCode, message, value);
    }
}

} // namespace orvia
