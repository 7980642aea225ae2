#pragma once

#include "services/http/interceptor.h"

#include <optional>

namespace orvia {

class Clock;
class NetworkLog;

// Feeds the network log: stamps each request with its start and a text snapshot, and records
// one entry when the exchange ends. Never changes a request, an answer or a failure.
//
// Exchanges marked "networkLogExclude", health checks ("/check_server") and requests whose
// query carries a credential parameter are never recorded. Captured texts have their secrets
// replaced and are at most 16384 characters.
class NetworkLogInterceptor final : public Interceptor
{
public:
    static constexpr qsizetype MaxTextLength = 16384;

    // Records into `log`, stamped by `clock`; both must outlive the interceptor.
    NetworkLogInterceptor(NetworkLog &log, Clock &clock);

    QCoro::Task<RequestStep> onRequest(RequestOptions options) override;
    QCoro::Task<ResponseStep> onResponse(HttpResponse response) override;
    QCoro::Task<ErrorStep> onError(HttpFailure failure) override;

    // The texts the log captures. std::nullopt stands for "no text".
    // "bytes(N)" for bytes, a text as it stands, "FormData(name=value, …)" for a form's text
    // fields, the JSON of anything else; shortened past MaxTextLength.
    [[nodiscard]] static std::optional<QString> stringifyBody(const RequestBody &body);
    [[nodiscard]] static std::optional<QString> stringifyBody(const ResponseBody &body);
    // The query members that have a value, as one JSON object; nothing when none has one.
    [[nodiscard]] static std::optional<QString> stringifyQuery(const Json &query);
    // The body text, then the query text (after "query:" and a line break when a body came
    // first), joined by a line break.
    [[nodiscard]] static std::optional<QString> stringifyRequest(const RequestOptions &options);
    [[nodiscard]] static bool isExcluded(const RequestOptions &options);

private:
    void record(const RequestOptions &options, const ResponseBody *body,
        std::optional<int> statusCode, std::optional<QString> errorType);

    NetworkLog &m_log;
    Clock &m_clock;
};

} // namespace orvia
