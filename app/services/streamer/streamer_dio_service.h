#pragma once

#include "core/json.h"
#include "services/http/dio_service.h"
#include "services/http/http_response.h"
#include "services/http/request_options.h"

#include <QCoroTask>
#include <QString>

namespace orvia {

// The sending steps that the small device-settings services share. Each sends through the
// one client; failures of the client propagate unchanged.
class StreamerDioService : public DioService
{
public:
    using DioService::DioService;

protected:
    // POSTs `body` (nothing, an object or one bare JSON value) and ignores the answer.
    QCoro::Task<> post(QString url, RequestBody body = {});
    // POSTs `body` and gives the answer's body as one JSON value: null when it had none, a
    // text body as a JSON string.
    QCoro::Task<Json> postReading(QString url, RequestBody body = {});
    // GETs `url` and gives the answer's body as postReading does.
    QCoro::Task<Json> getReading(QString url);
    // The answer's body by the same rule.
    [[nodiscard]] static Json bodyOf(const HttpResponse &answer);
};

} // namespace orvia
