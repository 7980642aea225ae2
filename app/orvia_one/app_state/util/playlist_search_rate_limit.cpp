/*
 * Picks the server's own message out of one kind of failed request and answers nothing for every
 * other error.
 */
#include "orvia_one/app_state/util/playlist_search_rate_limit.h"

#include "core/lenient_json.h"
#include "services/http/http_response.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

std::optional<QString> playlistSearchRateLimitMessage(std::exception_ptr error)
{
    if (!error)
        return std::nullopt;
    // Rethrowing is how the stored exception's type is found; the last handler absorbs other
    // types, so callers may pass any error.
    try {
        std::rethrow_exception(error);
    } catch (const HttpFailure &failure) {
        const auto &response = failure.response();
        if (!response || response->statusCode != 429)
            return std::nullopt;
        const Json *body = response->data.json();
        if (!body || !body->is_object())
            return std::nullopt;
        const Json *code = presentMember(*body, "code");
        // Status 429 alone is not enough: the body's code must also read "429.1".
        if (!code || lenientTextForm(*code) != u"429.1"_s)
            return std::nullopt;
        const QString message = memberText(*body, "message").trimmed();
        if (message.isEmpty())
            return std::nullopt;
        return message;
    } catch (...) {
        return std::nullopt;
    }
}

} // namespace orvia
