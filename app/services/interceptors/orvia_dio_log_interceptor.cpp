/*
 * Writes one log line per request, answer and failure of the cloud API and hands each on
 * untouched. Every hook first asks isOrviaCloudV1 about the request's URL, so traffic to other
 * hosts leaves no line here. There is no state between the hooks, so a request and its answer can
 * be matched only by the URL in their lines.
 */
#include "services/interceptors/orvia_dio_log_interceptor.h"

#include "core/env.h"
#include "core/logging.h"
#include "core/redaction.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

bool OrviaDioLogInterceptor::isOrviaCloudV1(const QUrl &url)
{
    // Both hosts are worked out once, on the first call, and kept for the life of the process.
    static const QString productionHost = QUrl(Env(BuildType::Production).orviaApiBase()).host();
    static const QString developmentHost = QUrl(Env(BuildType::Development).orviaApiBase()).host();
    const QString host = url.host();
    if (host != productionHost && host != developmentHost)
        return false;
    const QString path = url.path();
    // The slash keeps the match on a whole segment: "/v1/users" passes, "/v10/users" does not.
    return path == u"/v1" || path.startsWith(u"/v1/"_s);
}

QCoro::Task<RequestStep> OrviaDioLogInterceptor::onRequest(RequestOptions options)
{
    const QUrl url = options.uri();
    if (isOrviaCloudV1(url))
        Logging::d(u"\u2192 "_s + options.method + u' ' + redaction::urlForLog(url));
    co_return RequestStep::next(std::move(options));
}

QCoro::Task<ResponseStep> OrviaDioLogInterceptor::onResponse(HttpResponse response)
{
    const QUrl url = response.requestOptions.uri();
    if (isOrviaCloudV1(url)) {
        const QString status = response.statusCode ? QString::number(*response.statusCode) : u"-"_s;
        Logging::d(u"\u2190 "_s + status + u' ' + redaction::urlForLog(url));
    }
    co_return ResponseStep::next(std::move(response));
}

QCoro::Task<ErrorStep> OrviaDioLogInterceptor::onError(HttpFailure failure)
{
    const QUrl url = failure.requestOptions().uri();
    if (isOrviaCloudV1(url)) {
        const std::optional<HttpResponse> &answer = failure.response();
        // Two things can be absent, the answer and its status; either gives "-".
        const QString status
            = answer && answer->statusCode ? QString::number(*answer->statusCode) : u"-"_s;
        const QString line = u"\u2717 "_s + httpFailureKindName(failure.kind()) + u' ' + status
            + u' ' + redaction::urlForLog(url) + u" :: "_s + failure.message();
        if (failure.requestOptions().extra.isTrue(u"silent"_s))
            Logging::d(line);
        else
            Logging::w(line);
    }
    co_return ErrorStep::next(std::move(failure));
}

} // namespace orvia
