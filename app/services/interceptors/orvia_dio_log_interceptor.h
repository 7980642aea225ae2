#pragma once

#include "services/http/interceptor.h"

namespace orvia {

// Logs the requests to the maker's cloud API (version 1). Debug lines for requests and
// answers are dropped by the logger, so in effect a failed cloud request gives one warning
// ("✗ <kind> <status or -> <url> :: <message>"), or a debug line when the request's extras hold
// "silent". URLs are logged without their query. Never changes a request, an answer or a
// failure.
class OrviaDioLogInterceptor final : public Interceptor
{
public:
    QCoro::Task<RequestStep> onRequest(RequestOptions options) override;
    QCoro::Task<ResponseStep> onResponse(HttpResponse response) override;
    QCoro::Task<ErrorStep> onError(HttpFailure failure) override;

    // The host of the production or development cloud API, and the path "/v1" or below it.
    [[nodiscard]] static bool isOrviaCloudV1(const QUrl &url);
};

} // namespace orvia
