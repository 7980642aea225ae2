/*
 * Turns a failed request to a streaming service into one of three outcomes: not the owner, not
 * found, or merely failed. HTTP failures and ServiceRefusal are both reduced to a JSON body and an
 * optional status, which are then compared with what the named service is known to answer.
 */
#include "usecases/playlist/playlist_service_failures.h"

#include "core/lenient_json.h"
#include "services/http/http_response.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia::playlist_failures {

// m_what is built from the members, since the parameters have been moved from by then; the members
// must therefore stay declared before it.
ServiceRefusal::ServiceRefusal(QString service, Json body, std::optional<int> status)
    : m_service(std::move(service))
    , m_body(std::move(body))
    , m_status(status)
    , m_what((m_service + u' ' + fromStd(m_body.dump())).toStdString())
{ }

// `failure` must hold an exception, as a null pointer cannot be rethrown.
QString describe(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception &error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
        return u"unknown error"_s;
    }
}

RemoteFault remoteFault(std::exception_ptr failure, const QString &service)
{
    Json body = Json::object();
    std::optional<int> status;
    try {
        std::rethrow_exception(failure);
    } catch (const HttpFailure &http) {
        if (http.response()) {
            const Json answer = http.response()->data.toJson();
            if (answer.is_object())
                body = answer;
            status = http.response()->statusCode;
        }
    } catch (const ServiceRefusal &refusal) {
        if (refusal.body().is_object())
            body = refusal.body();
        status = refusal.status();
    } catch (...) {
        return RemoteFault::Failed;
    }
    // Ownership is tested before the status, so a 404 carrying the owner message is still
    // NotOwner. A 404 without a known message is NotFound for Tidal and Qobuz, but Failed for
    // Bugs, whose status is not looked at. The tag is compared as it stands: "tidal" in lower case
    // ends as Failed.
    if (service == u"TIDAL"_s) {
        const QString message = memberText(body, "userMessage");
        if (message == u"Cant modify playlist, user is not owner."_s)
            return RemoteFault::NotOwner;
        if (message == u"Playlist not found"_s || status == 404)
            return RemoteFault::NotFound;
    } else if (service == u"QOBUZ"_s) {
        const QString message = memberText(body, "message");
        if (message == u"Current authenticated user is not authorized to perform this request"_s)
            return RemoteFault::NotOwner;
        if (message == u"No result matching given argument"_s || status == 404)
            return RemoteFault::NotFound;
    } else if (service == u"BUGS"_s) {
        if (memberText(body, "ret_code") == u"2"_s)
            return RemoteFault::NotFound;
    }
    return RemoteFault::Failed;
}

} // namespace orvia::playlist_failures
