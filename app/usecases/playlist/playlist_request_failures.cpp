/*
 * Sorts a failed request by what it proves about the cloud, so that callers can decide whether
 * sending it again is harmless. Both public tests take a stored exception, rethrow it to find its
 * type, and reduce it to a status and whether the answer had a body. Anything they cannot classify
 * comes out as false.
 */
#include "usecases/playlist/playlist_request_failures.h"

#include "core/http_exception.h"
#include "services/http/http_response.h"

#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace orvia::playlist_failures {

namespace {
namespace ORVIA_UNIT {

// The status of an HTTP error and whether its answer had a body; none for other failures.
struct Answered
{
    int status = 0;
    bool hasBody = false;
};

// Blank text, blank bytes and a JSON null count as no body; an empty JSON object counts as one.
bool bodyPresent(const ResponseBody &body)
{
    switch (body.kind()) {
    case ResponseBody::Kind::None:
        return false;
    case ResponseBody::Kind::Text:
        return !body.text().trimmed().isEmpty();
    case ResponseBody::Kind::Bytes:
        return !body.bytes().trimmed().isEmpty();
    case ResponseBody::Kind::Json:
        return body.json() && !body.json()->is_null();
    }
    return false;
}

bool jsonPresent(const std::optional<Json> &value)
{
    if (!value || value->is_null())
        return false;
    return !value->is_string() || !fromStd(value->get<std::string>()).trimmed().isEmpty();
}

// The null test comes first because std::rethrow_exception needs a real exception. A failure
// without a response, or with a status of 0 or less, gives nullopt, so a lost connection is never
// read as a status.
std::optional<Answered> answerOf(const std::exception_ptr &error)
{
    if (!error)
        return std::nullopt;
    try {
        std::rethrow_exception(error);
    } catch (const HttpFailure &failure) {
        const auto &response = failure.response();
        if (!response || !response->statusCode)
            return std::nullopt;
        return Answered{.status = *response->statusCode, .hasBody = bodyPresent(response->data)};
    } catch (const HTTPException &exception) {
        if (exception.statusCode() <= 0)
            return std::nullopt;
        return Answered{
            .status = exception.statusCode(), .hasBody = jsonPresent(exception.value())};
    } catch (...) {
        return std::nullopt;
    }
}

bool wasRefused(const std::exception_ptr &error)
{
    if (!error)
        return false;
    try {
        std::rethrow_exception(error);
    } catch (const HttpFailure &failure) {
        // The connection errors share one kind; only the refusal is sure to have sent nothing
        // (a closed or reset connection may follow a request the cloud received).
        return failure.kind() == HttpFailureKind::ConnectionError && !failure.response()
            && failure.errorText().contains(u"refused"_s, Qt::CaseInsensitive);
    } catch (...) {
        return false;
    }
}

} // namespace ORVIA_UNIT
} // namespace

// 500 and 503 qualify, 499 does not. A refused connection has no status and is false here,
// although certainlyNotReceived() is true for it.
bool isServerError(const std::exception_ptr &error)
{
    const auto answered = ORVIA_UNIT::answerOf(error);
    return answered && answered->status >= 500;
}

// A 502 with a blank body gives true, a 502 with a JSON object gives false, and so does a 404 of
// either sort.
bool certainlyNotReceived(const std::exception_ptr &error)
{
    if (ORVIA_UNIT::wasRefused(error))
        return true;
    const auto answered = ORVIA_UNIT::answerOf(error);
    return answered && answered->status >= 500 && !answered->hasBody;
}

} // namespace orvia::playlist_failures
